#!/usr/bin/python3
"""Checks through the accessibility tree that a window of the program and every
control in it lie inside the screen's work area and inside the window, and that
no control is cut off by its parent.

Usage: fits.py PID TITLE-REGEX WIDTH HEIGHT
Prints one line per control that does not fit and exits 1 if there is any;
exits 2 when no such window is found."""
import math
import re
import sys

import a11y
import pyatspi

CONTROLS = {
    "push button", "toggle button", "check box", "radio button", "text", "password text",
    "spin button", "combo box", "scroll bar", "label", "list", "table", "page tab",
    "slider", "menu bar", "menu item",
}
CONTAINERS = {"filler", "panel", "frame", "dialog", "page tab list", "scroll pane"}


def extents(acc):
    try:
        return a11y.screen_box(acc)
    except NotImplementedError:
        return None  # an object with no place on screen (a header row, say)


# At a scale the tree's unscaled places come out up to a pixel off at each
# edge, for the place and for the size.
SLACK = 2 * math.ceil(a11y.SCALE - 1)


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return (x >= ox - SLACK and y >= oy - SLACK and x + w <= ox + ow + SLACK
            and y + h <= oy + oh + SLACK)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def check(acc, parent_box, window_box, screen_box, path, faults, counted):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        role = child.getRoleName()
        if role in ("menu", "table cell", "table row header", "table column header", "list item"):
            continue  # drop-down menus and grid cells scroll; their owners are checked
        box = extents(child)
        if box is None:
            continue
        name = f"{path}/{role} {child.name!r}"
        if role in CONTROLS:
            counted.append(name)
            if box[2] <= 0 or box[3] <= 0:
                faults.append(f"{name} has no size: {box}")
            elif not inside(box, screen_box):
                faults.append(f"{name} {box} is outside the screen {screen_box}")
            elif not inside(box, window_box):
                faults.append(f"{name} {box} is outside its window {window_box}")
            elif not inside(box, parent_box):
                faults.append(f"{name} {box} is cut off by its parent {parent_box}")
        if role in CONTAINERS or role in ("table", "list"):
            inner = box if role in CONTAINERS else parent_box
            check(child, inner, window_box, screen_box, name, faults, counted)


def main():
    pid, title, width, height = int(sys.argv[1]), re.compile(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    screen_box = (0, 0, width, height)
    windows = a11y.windows(pid, title, showing_only=True)
    if not windows:
        print(f"no window titled {title.pattern!r} of process {pid}")
        return 2
    faults, counted = [], []
    for w in windows:
        box = extents(w)
        if not inside(box, screen_box):
            faults.append(f"window {w.name!r} {box} is outside the screen {screen_box}")
        check(w, box, box, screen_box, f"{w.name!r}", faults, counted)
    for f in faults:
        print(f)
    print(f"{len(counted)} controls checked, {len(faults)} do not fit")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
