#pragma once

#include <QRect>

class QFontMetrics;

// Dialog units tie a dialog's layout to its font: a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its character height.
struct DialogBaseUnits {
    int averageCharWidth = 0;  // pixels
    int charHeight = 0;        // pixels
};

// The base units of a font. The average character width is that of the 52 ASCII letters,
// the measure dialog units have always been defined by; a font's own average over all its
// glyphs varies too much between fonts and can leave a line of text short of room.
DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics);

// The pixels that a rectangle given in dialog units covers. Each edge is converted on its
// own and rounded to the nearest pixel, so controls that meet in dialog units meet in pixels.
QRect DialogUnitsToPixels(const QRect& units, DialogBaseUnits base);
