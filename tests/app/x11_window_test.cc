#include "x11_window.h"

#include <gtest/gtest.h>

#include <utility>

namespace pondermill::x11 {
namespace {

TEST(TimestampOfStartupId, IsTheNumberAfterTheLastTimeMarker)
{
    const std::pair<const char*, quint32> cases[] = {
        {"launcher-1234-host-pondermill-0_TIME4023518", 4023518},
        {"a_TIME1_TIME77", 77},
        {"_TIME4294967295", 4294967295U},
        {"no-timestamp", 0},
        {"bad_TIME12x", 0},
        {"empty_TIME", 0},
        {"", 0},
    };
    for (const auto& [startupId, timestamp] : cases) {
        EXPECT_EQ(TimestampOfStartupId(startupId), timestamp) << startupId;
    }
}

}  // namespace
}  // namespace pondermill::x11
