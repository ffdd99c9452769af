#include "lost_display.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtGlobal>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace pondermill {
namespace {

// The exit status of a child that carried on after its message.
constexpr int kCarriedOn = 3;

// A message a library logs, in a child process with the guard alive or already gone.
struct LoggedMessage {
    const char* name;
    void (*log)();
    const char* text;  // as it must still reach stderr
    bool guardAlive;
    bool endsAsClosed;
};

void PrintTo(const LoggedMessage& message, std::ostream* out) { *out << message.name; }

struct ChildOutcome {
    int exitStatus = -1;
    std::string stderrText;
};

ChildOutcome LogInAChild(const LoggedMessage& message)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::optional<CLostDisplayEndsAsClosing> guard(std::in_place);
        if (!message.guardAlive) {
            guard.reset();
        }
        message.log();
        _exit(kCarriedOn);
    }
    close(pipeFds[1]);
    ChildOutcome outcome;
    char buffer[256];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        outcome.stderrText.append(buffer, got);
    }
    close(pipeFds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        outcome.exitStatus = WEXITSTATUS(status);
    }
    return outcome;
}

class LostDisplayTest : public ::testing::TestWithParam<LoggedMessage> {};

TEST_P(LostDisplayTest, EndsWithStatusZeroOnALostDisplaysLineOnceItIsWritten)
{
    const ChildOutcome outcome = LogInAChild(GetParam());

    EXPECT_EQ(outcome.exitStatus, GetParam().endsAsClosed ? EXIT_SUCCESS : kCarriedOn);
    EXPECT_NE(outcome.stderrText.find(GetParam().text), std::string::npos) << outcome.stderrText;
}

INSTANTIATE_TEST_SUITE_P(
    LostDisplay, LostDisplayTest,
    ::testing::Values(
        LoggedMessage{"QtWaylandCompositorGone",
                      [] { qWarning("The Wayland connection broke. Did the Wayland compositor die?"); },
                      "The Wayland connection broke", true, true},
        LoggedMessage{"QtWaylandProtocolError",
                      [] { qWarning("The Wayland connection experienced a fatal error: Protocol error"); },
                      "experienced a fatal error", true, false},
        LoggedMessage{"QtWaylandWordsNotAsAWarning",
                      [] { qCritical("The Wayland connection broke. Did the Wayland compositor die?"); },
                      "The Wayland connection broke", true, false},
        LoggedMessage{"QtWaylandWordsAfterTheGuard",
                      [] { qWarning("The Wayland connection broke. Did the Wayland compositor die?"); },
                      "The Wayland connection broke", false, false},
        LoggedMessage{"GdkWaylandCompositorGone",
                      [] { g_log("Gdk", G_LOG_LEVEL_WARNING, "Lost connection to Wayland compositor."); },
                      "Lost connection to Wayland compositor", true, true},
        LoggedMessage{"GdkX11ServerGone",
                      [] {
                          g_log("Gdk", G_LOG_LEVEL_MESSAGE,
                                "pondermill: Fatal IO error 11 (Resource temporarily unavailable) on X server :1.");
                      },
                      "Fatal IO error 11", true, true},
        LoggedMessage{"GdkWordsFromAnotherDomain",
                      [] { g_log("Gtk", G_LOG_LEVEL_MESSAGE, "Error flushing display: Broken pipe"); },
                      "Error flushing display", true, false},
        LoggedMessage{"GdkWordsAfterTheGuard",
                      [] { g_log("Gdk", G_LOG_LEVEL_MESSAGE, "Error reading events from display: Broken pipe"); },
                      "Error reading events from display", false, false}),
    [](const ::testing::TestParamInfo<LoggedMessage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pondermill
