"""The layout of the Pondermill window's client area in a screenshot: gaps of the
window's background all round as the layout has them, and from left to right three
controls (the saying, "..." and "Exit") with background between them, so that nothing is
cut off at any edge."""

def client(picture, client_area):
    """The client area (left, top, width, height) of picture, in RGB."""
    left, top, width, height = client_area
    return picture.convert("RGB").crop((left, top, left + width, top + height))


# How far a pixel may be from the background and still count as background.
TOLERANCE = 12
CONTROLS = 3
EDGE = 3


def is_background(pixel, background):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(pixel, background))


def check_layout(picture, client_area):
    """What is wrong with the layout of the client area (left, top, width, height, in the
    picture's pixels), or None."""
    left, top, width, height = client_area
    if left < 0 or top < 0 or left + width > picture.width or top + height > picture.height:
        return f"the client area {width}x{height} at {left},{top} is not all on the screen ({picture.width}x{picture.height})"
    # A window manager may draw over the client area's outermost pixels (KWin 6 outlines
    # the window there): the layout is read inside them.
    area = client(picture, (left + EDGE, top + EDGE, width - 2 * EDGE, height - 2 * EDGE))
    width, height = area.size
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
    # Across the controls, columns of background alone part them: whatever a style draws
    # of a control (a frame, a fill, a text), its columns are the control's. At a
    # fractional scale a control's edge may show a sliver of background: a gap much
    # narrower than the 3 and 4 dialog units between controls belongs to the control.
    found = runs_of(sorted(set(xs)), sliver=height // 15)
    if len(found) != CONTROLS:
        return f"across the window there are {len(found)} controls, not {CONTROLS}: {found}"
    return None


def runs_of(columns, sliver):
    """The spans [first, last] of columns, ascending, that lie no more than sliver apart."""
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= sliver:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return runs
