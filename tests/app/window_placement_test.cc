#include "window_placement.h"

#include <gtest/gtest.h>

namespace pondermill {
namespace {

TEST(CentredFramePosition, CentresTheFrameInTheAvailableArea)
{
    struct Case {
        QRect available;
        QSize frame;
        QPoint expected;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {735, 74}, {272, 475}},
        {{0, 0, 1280, 1024}, {734, 75}, {273, 474}},     // odd leftovers: halves round down
        {{0, 32, 1920, 1048}, {735, 74}, {592, 519}},    // below a top panel
        {{1280, 0, 1024, 768}, {735, 74}, {1424, 347}},  // on the second screen
        {{0, 0, 640, 480}, {735, 74}, {-47, 203}},       // wider than the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentredFramePosition(c.available, c.frame), c.expected) << c.frame.width() << "x" << c.frame.height();
    }
}

}  // namespace
}  // namespace pondermill
