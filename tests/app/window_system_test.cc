#include "window_system.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pondermill {
namespace {

TEST(ChooseWindowSystem, PrefersNativeWaylandThenX11AndSaysWhatIsMissing)
{
    struct Case {
        const char* qpaPlatform;
        const char* waylandDisplay;
        const char* display;
        WaylandState wayland;
        WindowSystemChoice expected;
    };
    const WaylandState answers;
    const WaylandState noPlugin{.pluginInstalled = false};
    const WaylandState silent{.answers = false};
    const Case cases[] = {
        {nullptr,
         "wayland-0",
         ":0",
         answers,
         {"wayland;xcb", "cannot connect to the Wayland display wayland-0 or the X display :0", ""}},
        {nullptr, "wayland-0", nullptr, answers, {"wayland", "cannot connect to the Wayland display wayland-0", ""}},
        {nullptr, nullptr, ":99", answers, {"xcb", "cannot connect to the X display :99", ""}},
        {nullptr, "", ":99", answers, {"xcb", "cannot connect to the X display :99", ""}},
        {nullptr, "wayland-0", ":0", noPlugin, {"xcb", "cannot connect to the X display :0", ""}},
        // A Wayland display that is gone: X11 where there is one, else the failure is told.
        {nullptr, "wayland-9", ":0", silent, {"xcb", "cannot connect to the X display :0", ""}},
        {nullptr, "wayland-9", nullptr, silent, {"wayland", "cannot connect to the Wayland display wayland-9", ""}},
        {nullptr, nullptr, nullptr, answers, {"", "", "no display (DISPLAY and WAYLAND_DISPLAY are unset)"}},
        {"", "", "", answers, {"", "", "no display (DISPLAY and WAYLAND_DISPLAY are unset)"}},
        {nullptr,
         "wayland-0",
         nullptr,
         noPlugin,
         {"", "", "no Wayland platform plugin (install qt6-wayland) and no X display (DISPLAY is unset)"}},
        {"offscreen",
         nullptr,
         nullptr,
         answers,
         {"offscreen", "the Qt platform plugin \"offscreen\" (QT_QPA_PLATFORM) did not start", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.qpaPlatform ? c.qpaPlatform : "-") << " " << (c.waylandDisplay ? c.waylandDisplay : "-")
                     << " " << (c.display ? c.display : "-") << " plugin " << c.wayland.pluginInstalled << " answers "
                     << c.wayland.answers);
        const WindowSystemChoice choice = ChooseWindowSystem(c.qpaPlatform, c.waylandDisplay, c.display, c.wayland);
        EXPECT_EQ(choice.platforms, c.expected.platforms);
        EXPECT_EQ(choice.tried, c.expected.tried);
        EXPECT_EQ(choice.problem, c.expected.problem);
    }
}

TEST(WaylandDisplayAnswers, OnlyWhenSomethingListensOnTheDisplaysSocket)
{
    char folderTemplate[] = "/tmp/wayland-answers-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    const std::string socketPath = folder + "/wayland-test";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 4), 0);

    EXPECT_TRUE(WaylandDisplayAnswers("wayland-test", folder.c_str()));
    EXPECT_TRUE(WaylandDisplayAnswers(socketPath.c_str(), nullptr));
    EXPECT_FALSE(WaylandDisplayAnswers("wayland-test", nullptr));
    EXPECT_FALSE(WaylandDisplayAnswers("wayland-gone", folder.c_str()));
    EXPECT_FALSE(WaylandDisplayAnswers("", folder.c_str()));
    // A socket left behind by a compositor that has gone.
    close(listener);
    EXPECT_FALSE(WaylandDisplayAnswers("wayland-test", folder.c_str()));

    unlink(socketPath.c_str());
    rmdir(folder.c_str());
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
