"""How a picture with text drawn by the browser compares with the same picture drawn by the
desktop: box by box, as much ink and the same lines, and every pixel outside the boxes equal.

A browser rasterises glyphs in its own way, so their anti-aliased edges may differ; the amount
of ink may differ only a little (a lost weight shows), and a line of an underlined or struck-out
font runs in the same row within a pixel. Written here, sharing no code with the program."""
import re
import struct

INK = 64  # a pixel is inked where a channel is this far from the background's


def read_bmp(data):
    """(width, height, rows of (R, G, B) tuples, top row first) of an uncompressed 24-bit BMP."""
    assert data[:2] == b'BM', 'not a BMP'
    offset, = struct.unpack('<I', data[10:14])
    width, height, _, bits = struct.unpack('<iiHH', data[18:30])
    assert bits == 24, 'not a 24-bit BMP'
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        at = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        line = data[at:at + width * 3]
        rows.append([(line[x + 2], line[x + 1], line[x]) for x in range(0, width * 3, 3)])
    return width, abs(height), rows


def prompt_boxes(bindings_header):
    """The prompt characters' label rectangles (left, top, width, height) and em heights in
    pixels, as the declarations' table of prompt rows gives them."""
    rows = re.findall(r'\{(\d+), (\d+), (\d+), (\d+)\},\s*\{"[^"]+", -(\d+),', bindings_header)
    return [(tuple(int(v) for v in row[:4]), int(row[4])) for row in rows]


def inked(pixel, background):
    return max(abs(a - b) for a, b in zip(pixel, background)) > INK


def ink(rows, background, box):
    """How many pixels of the box are inked."""
    left, top, width, height = box
    return sum(inked(rows[y][x], background[y][x])
               for y in range(top, top + height) for x in range(left, left + width))


def line_rows(rows, background, box, em):
    """The rows of the box with an unbroken run of ink at least an em long: an underline or a
    strike-out runs the whole advance of a character, which is an em for these faces, while a
    glyph's stroke stops short of its side bearings."""
    left, top, width, height = box
    found = []
    for y in range(top, top + height):
        run = longest = 0
        for x in range(left, left + width):
            run = run + 1 if inked(rows[y][x], background[y][x]) else 0
            longest = max(longest, run)
        if longest >= em:
            found.append(y)
    return found


def differences(ours, theirs, background, boxes, ink_tolerance):
    """What differs between two pictures of the same composition with text, both BMPs, against
    the background (the composition without the text): a list of sentences, empty when the
    boxes hold as much ink (within `ink_tolerance`, a fraction), the same line rows within a
    pixel, and every pixel outside the boxes is the same."""
    width, height, a = read_bmp(ours)
    other_width, other_height, b = read_bmp(theirs)
    back = read_bmp(background)[2]
    if (other_width, other_height) != (width, height):
        return ['the pictures are %dx%d and %dx%d' % (width, height, other_width, other_height)]
    found = []
    inside = set()
    for box, em in boxes:
        left, top, w, h = box
        inside.update((x, y) for y in range(top, top + h) for x in range(left, left + w))
        ours_ink, theirs_ink = ink(a, back, box), ink(b, back, box)
        if abs(ours_ink - theirs_ink) > ink_tolerance * max(ours_ink, theirs_ink, 1):
            found.append('the box at %d,%d has %d inked pixels, not %d' % (left, top, ours_ink, theirs_ink))
        ours_lines, theirs_lines = line_rows(a, back, box, em), line_rows(b, back, box, em)
        if len(ours_lines) != len(theirs_lines) or any(
                abs(p - q) > 1 for p, q in zip(ours_lines, theirs_lines)):
            found.append('the box at %d,%d has lines in rows %s, not %s' % (left, top, ours_lines, theirs_lines))
    outside = sum(a[y][x] != b[y][x] for y in range(height) for x in range(width) if (x, y) not in inside)
    if outside:
        found.append('%d pixels outside the boxes differ' % outside)
    return found
