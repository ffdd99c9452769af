#include "window_system.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace pondermill {
namespace {

TEST(ChooseWindowSystem, PrefersNativeWaylandThenX11AndSaysWhatIsMissing)
{
    struct Case {
        const char* qpaPlatform;
        const char* waylandDisplay;
        const char* display;
        bool waylandPlugin;
        WindowSystemChoice expected;
    };
    const Case cases[] = {
        {nullptr,
         "wayland-0",
         ":0",
         true,
         {"wayland;xcb", "cannot connect to the Wayland display wayland-0 or the X display :0", ""}},
        {nullptr, "wayland-0", nullptr, true, {"wayland", "cannot connect to the Wayland display wayland-0", ""}},
        {nullptr, nullptr, ":99", true, {"xcb", "cannot connect to the X display :99", ""}},
        {nullptr, "", ":99", true, {"xcb", "cannot connect to the X display :99", ""}},
        {nullptr, "wayland-0", ":0", false, {"xcb", "cannot connect to the X display :0", ""}},
        {nullptr, nullptr, nullptr, true, {"", "", "no display (DISPLAY and WAYLAND_DISPLAY are unset)"}},
        {"", "", "", true, {"", "", "no display (DISPLAY and WAYLAND_DISPLAY are unset)"}},
        {nullptr,
         "wayland-0",
         nullptr,
         false,
         {"", "", "no Wayland platform plugin (install qt6-wayland) and no X display (DISPLAY is unset)"}},
        {"offscreen",
         nullptr,
         nullptr,
         true,
         {"offscreen", "the Qt platform plugin \"offscreen\" (QT_QPA_PLATFORM) did not start", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.qpaPlatform ? c.qpaPlatform : "-") << " " << (c.waylandDisplay ? c.waylandDisplay : "-")
                     << " " << (c.display ? c.display : "-") << " plugin " << c.waylandPlugin);
        const WindowSystemChoice choice =
            ChooseWindowSystem(c.qpaPlatform, c.waylandDisplay, c.display, c.waylandPlugin);
        EXPECT_EQ(choice.platforms, c.expected.platforms);
        EXPECT_EQ(choice.tried, c.expected.tried);
        EXPECT_EQ(choice.problem, c.expected.problem);
    }
}

TEST(PlatformFailureReport, TurnsQtsFatalFailureIntoOneLineAndStatusOne)
{
    EXPECT_EXIT(
        {
            const CPlatformFailureReport report("cannot connect to the X display :99");
            qWarning("qt.qpa.xcb: could not connect to display :99");
            qFatal("This application failed to start because no Qt platform plugin could be initialized.");
        },
        ::testing::ExitedWithCode(1), "^pondermill: cannot open a window: cannot connect to the X display :99\n$");
}

TEST(PlatformFailureReport, PassesQtsOtherMessagesOnAfterwards)
{
    ::testing::internal::CaptureStderr();
    {
        const CPlatformFailureReport report("unused");
        qWarning("held back");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ::testing::internal::CaptureStderr();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "held back\n");
}

}  // namespace
}  // namespace pondermill
