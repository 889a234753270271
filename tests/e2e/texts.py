#!/usr/bin/python3
"""Prints the texts of every label and text box in the program's window whose
title matches TITLE-REGEX, one per line, read through the accessibility tree.

Usage: texts.py PID TITLE-REGEX"""
import re
import sys

import pyatspi


def walk(acc, out):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        role = child.getRoleName()
        if role == "label" and child.name:
            out.append(child.name)
        elif role == "text":
            try:
                t = child.queryText()
                out.append(t.getText(0, t.characterCount))
            except NotImplementedError:
                pass
        walk(child, out)


def main():
    pid, title = int(sys.argv[1]), re.compile(sys.argv[2])
    desktop = pyatspi.Registry.getDesktop(0)
    found = False
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue
        for j in range(app.childCount):
            w = app.getChildAtIndex(j)
            if w is not None and title.fullmatch(w.name or ""):
                found = True
                out = []
                walk(w, out)
                print("\n".join(out))
    return 0 if found else 2


if __name__ == "__main__":
    sys.exit(main())
