#!/usr/bin/python3
"""Prints the screen position "X Y" of the middle of a control of the
program's window, found through the accessibility tree by its role and its
accessible name (or, for a table cell, its text).

Usage: where.py PID TITLE-REGEX ROLE NAME-REGEX [NTH]
ROLE is an accessibility role name such as "push button" or "table cell";
NTH (default 1) picks among several matches in tree order. Exits 2 when there
is no such control."""
import re
import sys

import a11y
import pyatspi


def name_of(acc):
    return acc.name or a11y.text_of(acc) or ""


def walk(acc, role, name, out):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() == role and name.fullmatch(name_of(child) or ""):
            out.append(child)
        walk(child, role, name, out)


def main():
    pid, title, role, name = int(sys.argv[1]), re.compile(sys.argv[2]), sys.argv[3], re.compile(sys.argv[4])
    nth = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    found = []
    for w in a11y.windows(pid, title):
        walk(w, role, name, found)
    if len(found) < nth:
        return 2
    x, y, w, h = a11y.screen_box(found[nth - 1])
    print(x + w // 2, y + h // 2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
