#!/usr/bin/python3
"""Writes the bytes the program must write for a list, from the documented
layouts alone (docs/unicode-trailer.md), so an end-to-end check compares the
program's files with an independent writer.

Usage: listbytes.py vcb|txt ENTRIES.csv OUT
ENTRIES.csv holds one entry a row (word, definition, sentence), UTF-8."""
import csv
import struct
import sys


def crc32c(data):
    crc = 0xFFFFFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0x82F63B78 if crc & 1 else crc >> 1
    return crc ^ 0xFFFFFFFF


def cp1252(text):
    """The record form: Windows-1252, one '?' for each character it lacks."""
    out = bytearray()
    for ch in text:
        try:
            out += ch.encode("cp1252")
        except UnicodeEncodeError:
            out += b"?"
    return bytes(out)


def fits(text):
    try:
        text.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def vcb(entries):
    out = struct.pack("<h", len(entries))
    for e in entries:
        for t in e:
            r = cp1252(t)
            out += struct.pack("<H", len(r)) + r
    if all(fits(t) for e in entries for t in e):
        return out
    body = b"TEXTUTF8" + struct.pack("<HI", 1, len(entries))
    for e in entries:
        for t in e:
            u = t.encode("utf-8")
            body += struct.pack("<I", len(u)) + u
    return out + body + struct.pack("<I", crc32c(body)) + b"TEXTUTF8"


def txt(entries):
    lines = "".join("\t".join(e) + "\r\n" for e in entries)
    if all(fits(t) for e in entries for t in e):
        return lines.encode("cp1252")
    return b"\xef\xbb\xbf" + lines.encode("utf-8")


def main():
    kind, source, target = sys.argv[1:4]
    with open(source, newline="", encoding="utf-8") as f:
        entries = [tuple(row + [""] * (3 - len(row)))[:3] for row in csv.reader(f)]
    with open(target, "wb") as f:
        f.write(vcb(entries) if kind == "vcb" else txt(entries))


if __name__ == "__main__":
    main()
