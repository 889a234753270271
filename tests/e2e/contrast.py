#!/usr/bin/python3
"""Measures, on a screenshot, the contrast of every text of a window of the
program against its background, through the accessibility tree: for each
label, button, text box, menu title, grid cell and header that shows a text,
the most common colour inside its box is the background and the text's colour
the one that stands out most from it on a few pixels at least. Reports any
text below the ratio the accessibility guidelines ask for (WCAG AA, 4.5:1).

Usage: contrast.py PID TITLE-REGEX SCREENSHOT.png [NAME-FILTER-REGEX]
Prints one line per text measured and exits 1 if any is too faint; exits 2
when no such window is found."""
import collections
import re
import sys

import a11y
import pyatspi
from PIL import Image

MINIMUM = 4.5
TEXT_ROLES = {
    "label", "push button", "toggle button", "check box", "radio button", "text", "menu",
    "table cell", "table column header", "table row header", "list item", "page tab", "spin button",
}
# How far inside its box a text's pixels are looked for: frames and bevels
# are not the text.
INSET = {"push button": 4, "toggle button": 4, "text": 3, "spin button": 3, "menu": 2, "label": 0}


def luminance(rgb):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb[:3]
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def shown_text(acc):
    return (acc.name or a11y.text_of(acc) or "").strip()


def measure(image, box, role):
    x, y, w, h = box
    inset = INSET.get(role, 1)
    left, top = max(x + inset, 0), max(y + inset, 0)
    right, bottom = min(x + w - inset, image.width), min(y + h - inset, image.height)
    if right - left < 3 or bottom - top < 3:
        return None
    pixels = list(image.crop((left, top, right, bottom)).getdata())
    background = collections.Counter(pixels).most_common(1)[0][0]
    # The text's colour: the contrast that at least three of its pixels reach
    # (a lone stray pixel is no text; smoothed strokes have few pure ones).
    ink = sorted(((ratio(c, background), c) for c in set(pixels) if c != background), reverse=True)
    seen, best = 0, None
    for r, c in ink:
        seen += sum(1 for p in pixels if p == c)
        if seen >= 3:
            best = (r, c)
            break
    if best is None:
        return None
    return best[0], best[1], background


def walk(acc, image, out):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        role = child.getRoleName()
        text = shown_text(child)
        if role in TEXT_ROLES and text and states.contains(pyatspi.STATE_SENSITIVE):
            try:
                box = a11y.screen_box(child)
                found = measure(image, box, role)
            except NotImplementedError:
                found = None
            if found:
                out.append((role, text, found, box))
        if role != "menu":
            walk(child, image, out)


def hexcolour(c):
    return "#%02x%02x%02x" % tuple(c[:3])


def main():
    pid, title, shot = int(sys.argv[1]), re.compile(sys.argv[2]), sys.argv[3]
    only = re.compile(sys.argv[4]) if len(sys.argv) > 4 else None
    windows = a11y.windows(pid, title, showing_only=True)
    if not windows:
        print(f"no window titled {title.pattern!r} of process {pid}")
        return 2
    image = Image.open(shot).convert("RGB")
    measured = []
    for w in windows:
        walk(w, image, measured)
    faint = 0
    for role, text, (r, fg, bg), box in measured:
        if only and not only.search(text):
            continue
        bad = r < MINIMUM
        faint += bad
        print(f"{'TOO FAINT ' if bad else ''}{role} {text[:40]!r}: {hexcolour(fg)} on {hexcolour(bg)} = {r:.2f}:1 at {box}")
    print(f"{len(measured)} texts measured, {faint} below {MINIMUM}:1")
    return 1 if faint or not measured else 0


if __name__ == "__main__":
    sys.exit(main())
