#!/usr/bin/python3
"""Checks the layout of the Pondermill window's client area in a screenshot: gaps of the
window's background all round as the layout has them, and, along a row just inside the controls' top edge
(above the text), from left to right three controls (the saying, "..." and "Exit") with
background between them, so nothing is cut off at any edge. The client area is given in the screenshot's pixels.
Usage: window-layout.py SCREENSHOT LEFT TOP WIDTH HEIGHT
"""
import sys

from PIL import Image

# How far a pixel may be from the background and still count as background.
TOLERANCE = 12
CONTROLS = 3


def is_background(pixel, background):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(pixel, background))


def main():
    path = sys.argv[1]
    left, top, width, height = (int(value) for value in sys.argv[2:6])
    screenshot = Image.open(path).convert("RGB")
    if left < 0 or top < 0 or left + width > screenshot.width or top + height > screenshot.height:
        print(f"the client area {width}x{height} at {left},{top} is not all on the screen "
              f"({screenshot.width}x{screenshot.height})", file=sys.stderr)
        return 1
    area = screenshot.crop((left, top, left + width, top + height))
    background = area.getpixel((0, 0))
    content = [(x, y) for y in range(height) for x in range(width)
               if not is_background(area.getpixel((x, y)), background)]
    if not content:
        print("the client area is empty", file=sys.stderr)
        return 1
    xs = [x for x, _ in content]
    ys = [y for _, y in content]
    gaps = {"left": min(xs), "right": width - 1 - max(xs), "top": min(ys), "bottom": height - 1 - max(ys)}
    # The controls stand 7 dialog units from the left, right and top edges and 9 from the
    # bottom: a gap that is missing or much smaller than its opposite means a cut edge.
    if (min(gaps.values()) < 2 or gaps["bottom"] < gaps["top"] or
            not 0.7 <= gaps["left"] / gaps["right"] <= 1.4):
        print(f"the controls are cut off or out of place: gaps {gaps}", file=sys.stderr)
        return 1
    # The controls span 7 to 21 of the window's 30 dialog units of height.
    row = height * 8 // 30
    # At a fractional scale a control's edge may show a sliver of background: a gap much
    # narrower than the 3 and 4 dialog units between controls belongs to the control.
    sliver = height // 15
    runs = []
    for x in range(width):
        if is_background(area.getpixel((x, row)), background):
            continue
        if runs and x - runs[-1][1] <= sliver:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    if len(runs) != CONTROLS:
        print(f"along row {row} there are {len(runs)} controls, not {CONTROLS}: {runs}", file=sys.stderr)
        return 1
    print(f"{width}x{height}: gaps {gaps}, {CONTROLS} controls at " + ", ".join(f"{a}-{b}" for a, b in runs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
