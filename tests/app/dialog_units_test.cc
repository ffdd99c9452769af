#include "dialog_units.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, ConvertWithAQuarterOfTheCharWidthAndAnEighthOfTheHeight)
{
    struct Case {
        DialogBaseUnits base;
        QRect units;
        QRect pixels;
    };
    // 6 x 13 are the base units of the classic 8-point dialog font; 7 x 14 those of 9-point DejaVu Sans.
    const Case cases[] = {
        {{6, 13}, {0, 0, 419, 30}, {0, 0, 629, 49}},     // 628.5 x 48.75 round up
        {{6, 13}, {384, 7, 28, 14}, {576, 11, 42, 23}},  // 11.375 rounds down
        {{6, 13}, {7, 7, 351, 14}, {11, 11, 526, 23}},   // left edge 10.5 rounds up
        {{6, 13}, {361, 7, 19, 14}, {542, 11, 28, 23}}, {{7, 14}, {0, 0, 419, 30}, {0, 0, 733, 53}},
        {{7, 14}, {7, 7, 351, 14}, {12, 12, 615, 25}},  // right edge 626.5 rounds up, bottom 36.75 too
    };
    for (const Case& c : cases) {
        const QRect pixels = DialogUnitsToPixels(c.units, c.base);
        EXPECT_EQ(pixels, c.pixels) << "units " << c.units.x() << "," << c.units.y() << " " << c.units.width() << "x"
                                    << c.units.height() << " at base " << c.base.averageCharWidth << "x"
                                    << c.base.charHeight << " gave " << pixels.x() << "," << pixels.y() << " "
                                    << pixels.width() << "x" << pixels.height();
    }
}

TEST(DialogUnits, ControlsThatMeetInDialogUnitsMeetInPixels)
{
    for (const DialogBaseUnits base : {DialogBaseUnits{5, 11}, DialogBaseUnits{6, 13}, DialogBaseUnits{7, 14}}) {
        for (int x = 0; x < 40; ++x) {
            for (int width = 1; width < 12; ++width) {
                const QRect left = DialogUnitsToPixels({x, x, width, width}, base);
                const QRect right = DialogUnitsToPixels({x + width, x + width, 1, 1}, base);
                ASSERT_EQ(left.right() + 1, right.left()) << "x " << x << " width " << width;
                ASSERT_EQ(left.bottom() + 1, right.top()) << "y " << x << " height " << width;
            }
        }
    }
}

}  // namespace
