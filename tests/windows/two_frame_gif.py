#!/usr/bin/env python3
"""Writes an animated GIF of two 8 x 8 images, red then blue, each shown for 0.2 s, looping:
    two_frame_gif.py OUT.gif
Each image is coded with a clear code before every two pixels, so that no code grows past three
bits and the LZW coding needs no dictionary here."""
import struct
import sys

SIZE = 8


def image_data(index):
    codes = []
    for _ in range(SIZE * SIZE // 2):
        codes += [4, index, index]  # clear, then two pixels of the colour
    codes.append(5)  # end of information
    bits = value = 0
    data = bytearray()
    for code in codes:
        value |= code << bits
        bits += 3
        while bits >= 8:
            data.append(value & 0xFF)
            value >>= 8
            bits -= 8
    if bits:
        data.append(value)
    blocks = bytearray([2])  # minimum code size
    for at in range(0, len(data), 255):
        chunk = data[at:at + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def main():
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", SIZE, SIZE, 0x80, 0, 0))
    out += bytes([255, 0, 0, 0, 0, 255])  # the global colours: red, blue
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for index in (0, 1):
        out += b"\x21\xf9\x04\x00" + struct.pack("<H", 20) + b"\x00\x00"  # 0.2 s
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0) + image_data(index)
    out += b"\x3b"
    open(sys.argv[1], "wb").write(out)


if __name__ == "__main__":
    main()
