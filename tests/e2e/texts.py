#!/usr/bin/python3
"""Prints the texts of every label and text box in the program's window whose
title matches TITLE-REGEX, one per line, read through the accessibility tree.

Usage: texts.py PID TITLE-REGEX"""
import os
import re
import sys


import a11y


def walk(acc, out):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        role = child.getRoleName()
        if role == "label" and child.name:
            out.append(child.name)
        elif role == "text":
            text = a11y.text_of(child)
            if text is not None:
                out.append(text)
        walk(child, out)


def main():
    pid, title = int(sys.argv[1]), re.compile(sys.argv[2])
    found = a11y.windows(pid, title)
    shown = []
    for w in found:
        out = []
        walk(w, out)
        shown.append("\n".join(out) + "\n")
    # One write, and a reader that has seen enough and gone (grep -q) is no
    # fault: with unbuffered output each print was a write of its own, and
    # one after grep had left failed the pipeline it stood in.
    try:
        sys.stdout.write("".join(shown))
        sys.stdout.flush()
    except BrokenPipeError:
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
    return 0 if found else 2


if __name__ == "__main__":
    sys.exit(main())
