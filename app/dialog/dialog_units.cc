/*
 * Turns a font's metrics into base units, then scales a rectangle's edges by them in integer
 * arithmetic.
 */
#include "dialog_units.h"

#include <QFontMetrics>
#include <QString>

namespace {

// value * numerator / denominator, rounded half away from zero.
int ScaleRounded(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Division truncates towards zero, so half takes the product's sign: -18 / 4 gives (-18 - 2) /
    // 4 = -5.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics)
{
    const int lettersWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds the mean of 52 letters to nearest: 390 pixels give 15, then (15 + 1) / 2 = 8.
    return {.averageCharWidth = (lettersWidth / 26 + 1) / 2, .charHeight = metrics.height()};
}

QRect DialogUnitsToPixels(const QRect& units, DialogBaseUnits base)
{
    const int left = ScaleRounded(units.x(), base.averageCharWidth, 4);
    const int top = ScaleRounded(units.y(), base.charHeight, 8);
    const int right = ScaleRounded(units.x() + units.width(), base.averageCharWidth, 4);
    const int bottom = ScaleRounded(units.y() + units.height(), base.charHeight, 8);
    // Equal unit widths may differ by a pixel: at 7 pixels per character, one unit spans 2 from x
    // = 0 but 1 from x = 2.
    return {QPoint(left, top), QSize(right - left, bottom - top)};
}
