"""The layout of the Pondermill window's client area in a screenshot: gaps of the
window's background all round as the layout has them, and along a row just inside the
controls' top edge (above the text), from left to right three controls (the saying, "..."
and "Exit") with background between them, so that nothing is cut off at any edge."""

def client(picture, client_area):
    """The client area (left, top, width, height) of picture, in RGB."""
    left, top, width, height = client_area
    return picture.convert("RGB").crop((left, top, left + width, top + height))


# How far a pixel may be from the background and still count as background.
TOLERANCE = 12
CONTROLS = 3


def is_background(pixel, background):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(pixel, background))


def check_layout(picture, client_area):
    """What is wrong with the layout of the client area (left, top, width, height, in the
    picture's pixels), or None."""
    left, top, width, height = client_area
    if left < 0 or top < 0 or left + width > picture.width or top + height > picture.height:
        return f"the client area {width}x{height} at {left},{top} is not all on the screen ({picture.width}x{picture.height})"
    area = client(picture, client_area)
    background = area.getpixel((0, 0))
    content = [(x, y) for y in range(height) for x in range(width)
               if not is_background(area.getpixel((x, y)), background)]
    if not content:
        return "the client area is empty"
    xs = [x for x, _ in content]
    ys = [y for _, y in content]
    gaps = {"left": min(xs), "right": width - 1 - max(xs), "top": min(ys), "bottom": height - 1 - max(ys)}
    # The controls stand 7 dialog units from the left, right and top edges and 9 from the
    # bottom: a gap that is missing or much smaller than its opposite means a cut edge.
    if min(gaps.values()) < 2 or gaps["bottom"] < gaps["top"] or not 0.7 <= gaps["left"] / gaps["right"] <= 1.4:
        return f"the controls are cut off or out of place: gaps {gaps}"
    # Just inside the controls' top edge, above the text, the controls are whole across
    # a row; a style may draw a line there of nearly the window's colour (an edit box's
    # inner shadow), so the rows of the top 3 of their 14 dialog units are tried in turn.
    top = min(ys)
    rows = range(top + 1, top + max(2, height * 3 // 30))
    # At a fractional scale a control's edge may show a sliver of background: a gap much
    # narrower than the 3 and 4 dialog units between controls belongs to the control.
    sliver = height // 15
    found = [controls_along(area, row, background, sliver) for row in rows]
    if not any(len(runs) == CONTROLS for runs in found):
        return f"along rows {rows.start} to {rows.stop - 1} there are {[len(runs) for runs in found]} controls, " \
               f"not {CONTROLS}: {found[0]}"
    return None


def controls_along(area, row, background, sliver):
    """The spans [first, last] of the controls along row, from left to right."""
    runs = []
    for x in range(area.width):
        if is_background(area.getpixel((x, row)), background):
            continue
        if runs and x - runs[-1][1] <= sliver:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return runs
