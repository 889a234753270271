#!/usr/bin/python3
"""Checks through the accessibility tree that every control of a window of the
program that can take the keyboard focus has a name a screen reader can speak.

Usage: names.py PID TITLE-REGEX
Prints one line per control without a name and exits 1 if there is any; exits
2 when no such window is found. The last line counts the controls checked."""
import re
import sys

import a11y
import pyatspi

# What a screen reader speaks of these is their text, not a name.
SPOKEN_BY_TEXT = {"table cell", "table row header", "table column header", "list item"}


def walk(acc, path, faults, checked):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        states = child.getState()
        role = child.getRoleName()
        here = f"{path}/{role}"
        if (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)
                and role not in SPOKEN_BY_TEXT and role != "menu item"):
            checked.append(here)
            if not (child.name or "").strip():
                faults.append(f"{here} (index {i}) has no accessible name")
            here = f"{path}/{role} {child.name!r}"
        if role not in SPOKEN_BY_TEXT:
            walk(child, here, faults, checked)


def main():
    pid, title = int(sys.argv[1]), re.compile(sys.argv[2])
    windows = a11y.windows(pid, title, showing_only=True)
    if not windows:
        print(f"no window titled {title.pattern!r} of process {pid}")
        return 2
    faults, checked = [], []
    for w in windows:
        walk(w, repr(w.name), faults, checked)
    for f in faults:
        print(f)
    print(f"{len(checked)} focusable controls checked, {len(faults)} without a name")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
