#!/usr/bin/env python3
"""Compares the eight picture slots of two exports (uncompressed 24-bit BMPs of the preview's
picture, 824 x 560), read here without the program's decoders. The slots' places are those of
the preview's declaration (program/names/bindings.h).

    same_slots.py A.bmp B.bmp

Exit status 0 when every slot pixel is the same; otherwise 1, with the slots that differ."""
import struct
import sys

SLOTS = [(264, 261), (336, 261), (408, 261), (480, 261),
         (264, 333), (336, 332), (408, 333), (480, 333)]
SLOT_SIZE = 67


def read_bmp(path):
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if data[:2] != b"BM" or bits != 24 or height <= 0:
        sys.exit(f"{path}: not a bottom-up 24-bit BMP")
    row = (width * 3 + 3) // 4 * 4
    return lambda x, y: data[offset + (height - 1 - y) * row + x * 3:][:3]


def main():
    a, b = read_bmp(sys.argv[1]), read_bmp(sys.argv[2])
    differing = []
    for number, (left, top) in enumerate(SLOTS, start=1):
        count = sum(a(x, y) != b(x, y)
                    for y in range(top, top + SLOT_SIZE) for x in range(left, left + SLOT_SIZE))
        if count:
            differing.append(f"slot {number}: {count} pixels")
    if differing:
        print("slots that differ: " + ", ".join(differing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
