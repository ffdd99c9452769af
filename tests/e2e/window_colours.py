"""The colours of the Pondermill window's client area in a screenshot: whether it shows in
a dark or a light style, and how well the saying stands out from its box, as WCAG's
contrast ratio."""
from collections import Counter

from window_layout import client

# The saying's box in the client area, in the dialog units of its 419 x 30.
SAYING_BOX = (7, 7, 351, 14)
CLIENT_UNITS = (419, 30)
# The least contrast WCAG asks of normal text.
READABLE = 4.5


def relative_luminance(pixel):
    def linear(channel):
        value = channel / 255
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4

    red, green, blue = pixel[:3]
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue)


def contrast(first, second):
    lighter, darker = sorted((relative_luminance(first), relative_luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def style_of(picture, area):
    """"dark" or "light" by the colour most of area has (the window's background, in its
    client area), or None while it is neither (not drawn yet)."""
    colour = Counter(client(picture, area).getdata()).most_common(1)[0][0]
    luminance = relative_luminance(colour)
    return "dark" if luminance < 0.1 else "light" if luminance > 0.5 else None


def saying_contrast(picture, client_area):
    """The contrast of the saying with its box: the box's colour is the one most of its
    inside has, the text's the one that stands out most from it."""
    area = client(picture, client_area)
    (left, top, width, height), (units_across, units_down) = SAYING_BOX, CLIENT_UNITS
    # Inside the box's frame: a few pixels in from its edges.
    inset = max(3, area.height // 15)
    box = area.crop((left * area.width // units_across + inset, top * area.height // units_down + inset,
                     (left + width) * area.width // units_across - inset,
                     (top + height) * area.height // units_down - inset))
    colours = Counter(box.getdata())
    background = colours.most_common(1)[0][0]
    return max(contrast(background, colour) for colour in colours)
