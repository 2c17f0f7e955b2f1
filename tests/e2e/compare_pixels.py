#!/usr/bin/env python3
"""Compares the pixels of two pictures in the top-left part that both cover. Each is a binary
PPM with 8-bit samples (as ImageMagick's import writes it) or an uncompressed 24-bit BMP (as
the export writes it), read here without the program's decoders.

    compare_pixels.py [--least WIDTHxHEIGHT] A B

--least: the part both cover must be at least this large. Exit status 0 when the pixels there
are the same; otherwise 1, with how many differ, the rectangle around them and the first few
on stderr."""
import argparse
import struct
import sys

SHOWN = 12


def read_ppm(data):
    fields = []
    at = 2
    while len(fields) < 3:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while data[end:end + 1].isdigit():
            end += 1
        if end == at:
            raise ValueError("a PPM header without its numbers")
        fields.append(int(data[at:end]))
        at = end
    width, height, maximum = fields
    if maximum != 255:
        raise ValueError(f"a PPM with samples up to {maximum}, want 255")
    pixels = data[at + 1:at + 1 + width * height * 3]
    if len(pixels) != width * height * 3:
        raise ValueError("a PPM cut short")
    return width, height, pixels


def read_bmp(data):
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0:
        raise ValueError("not an uncompressed 24-bit BMP")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        stored = height - 1 - y if height > 0 else y  # a positive height is stored bottom-up
        row = data[offset + stored * stride:offset + stored * stride + width * 3]
        if len(row) != width * 3:
            raise ValueError("a BMP cut short")
        rgb = bytearray(row)
        rgb[0::3], rgb[2::3] = row[2::3], row[0::3]  # stored blue, green, red
        rows.append(bytes(rgb))
    return width, abs(height), b"".join(rows)


def read(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:2] == b"BM":
        return read_bmp(data)
    if data[:2] == b"P6":
        return read_ppm(data)
    raise ValueError("neither a binary PPM nor a BMP")


def top_left(picture, width, height):
    full_width, _, pixels = picture
    return b"".join(pixels[y * full_width * 3:(y * full_width + width) * 3] for y in range(height))


def size(text):
    width, height = text.split("x")
    return int(width), int(height)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--least", type=size, default=(1, 1))
    parser.add_argument("a")
    parser.add_argument("b")
    options = parser.parse_args()
    pictures = []
    for path in (options.a, options.b):
        try:
            pictures.append(read(path))
        except (OSError, ValueError, struct.error) as error:
            print(f"{path}: {error}", file=sys.stderr)
            return 1
    width = min(pictures[0][0], pictures[1][0])
    height = min(pictures[0][1], pictures[1][1])
    if width < options.least[0] or height < options.least[1]:
        sizes = " and ".join(f"{w} x {h}" for w, h, _ in pictures)
        print(f"the pictures ({sizes}) have only {width} x {height} in common", file=sys.stderr)
        return 1
    a, b = (top_left(picture, width, height) for picture in pictures)
    if a == b:
        return 0
    differing = [i for i in range(width * height) if a[i * 3:i * 3 + 3] != b[i * 3:i * 3 + 3]]
    xs = [i % width for i in differing]
    ys = [i // width for i in differing]
    print(f"{len(differing)} of {width} x {height} pixels differ, within ({min(xs)}, {min(ys)}) "
          f"to ({max(xs)}, {max(ys)})", file=sys.stderr)
    for i in differing[:SHOWN]:
        print(f"  ({i % width}, {i // width}): {a[i * 3:i * 3 + 3].hex()} against "
              f"{b[i * 3:i * 3 + 3].hex()}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
