"""Small picture files for the page's tests, written here so that they share no code with the
program's decoders or encoders, and the page's exports read back the same way."""
import os
import struct
import subprocess
import zlib


def bmp(width, height, colour):
    """An uncompressed 24-bit BMP of one colour (R, G, B)."""
    row = bytes((colour[2], colour[1], colour[0])) * width
    row += b'\0' * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def noise_png(width, height):
    """A PNG of random pixels whose every row a decoder has to unfilter the slow way (Paeth),
    quick to write: the data is stored, not compressed."""
    noise = os.urandom(width * 3 * height)
    stride = width * 3
    raw = b''.join(b'\4' + noise[y * stride:(y + 1) * stride] for y in range(height))
    data = zlib.compress(raw, 0)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', data) + chunk(b'IEND', b'')


def _lzw_uncompressed(indices, code_size):
    """LZW data that never grows its table: a clear code before the table would grow."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    width = code_size + 1
    codes, since_clear = [clear], 0
    for index in indices:
        if since_clear == (1 << width) - 2 - (1 << code_size):
            codes.append(clear)
            since_clear = 0
        codes.append(index)
        since_clear += 1
    codes.append(end)
    bits, value, out = 0, 0, bytearray()
    for code in codes:
        value |= code << bits
        bits += width
        while bits >= 8:
            out.append(value & 0xFF)
            value >>= 8
            bits -= 8
    if bits:
        out.append(value & 0xFF)
    blocks = bytearray([code_size])
    for at in range(0, len(out), 255):
        chunk = out[at:at + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b'\0')


def animated_gif(width, height, colours, delay_cs=10):
    """An endlessly looping GIF whose frames each fill the picture with one of the colours."""
    palette = b''.join(bytes(c) for c in colours) + b'\0\0\0' * (4 - len(colours))
    out = bytearray(b'GIF89a' + struct.pack('<HHBBB', width, height, 0xF1, 0, 0) + palette)
    out += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00'
    for index in range(len(colours)):
        out += b'\x21\xF9\x04' + struct.pack('<BHBB', 0, delay_cs, 0, 0)
        out += b'\x2C' + struct.pack('<HHHHB', 0, 0, width, height, 0)
        out += _lzw_uncompressed([index] * (width * height), 2)
    return bytes(out + b'\x3B')


def read_png(data):
    """(width, height, rows of RGB or RGBA bytes) of a non-interlaced 8-bit PNG."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    at, idat, header = 8, b'', None
    while at < len(data):
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        at += 12 + size
    width, height, depth, colour_type, _, _, interlace = header
    assert depth == 8 and interlace == 0 and colour_type in (2, 6)
    channels = 3 if colour_type == 2 else 4
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def gif_frames(data):
    """(width, height, number of images) of a GIF, by walking its blocks."""
    assert data[:6] in (b'GIF87a', b'GIF89a'), 'not a GIF'
    width, height, flags = struct.unpack('<HHB', data[6:11])
    at = 13 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0)
    images = 0

    def skip_blocks(at):
        while data[at]:
            at += data[at] + 1
        return at + 1

    while data[at] != 0x3B:
        if data[at] == 0x21:
            at = skip_blocks(at + 2)
        elif data[at] == 0x2C:
            images += 1
            local = data[at + 9]
            at += 10 + (3 << ((local & 7) + 1) if local & 0x80 else 0)
            at = skip_blocks(at + 1)
        else:
            raise AssertionError('a GIF block of unknown kind')
    return width, height, images


def jpeg(width, height, noise=False, quality=90):
    """A baseline JPEG of one grey, or of random pixels (about a byte a pixel at this quality),
    written by libjpeg's cjpeg from a PPM made here."""
    pixels = os.urandom(width * height * 3) if noise else b'\x80' * (width * height * 3)
    ppm = b'P6 %d %d 255\n' % (width, height) + pixels
    return subprocess.run(['cjpeg', '-quality', str(quality)], input=ppm, stdout=subprocess.PIPE,
                          check=True).stdout


def _comment(total):
    """A comment segment of `total` bytes in all (4 to 65,537)."""
    return b'\xff\xfe' + struct.pack('>H', total - 2) + b'\0' * (total - 4)


def write_padded_jpeg(path, picture, size):
    """A JPEG file of `size` bytes: the picture with comment segments after its start marker,
    which every decoder reads past."""
    full = 0xffff + 2
    count, rest = divmod(size - len(picture), full)
    tail = []
    if 0 < rest < 4:  # too short for a segment of its own: two shorter ones instead of one full
        count, rest = count - 1, rest + full
        tail = [_comment(rest // 2), _comment(rest - rest // 2)]
    elif rest:
        tail = [_comment(rest)]
    with open(path, 'wb') as file:
        file.write(picture[:2])
        segment = _comment(full)
        for _ in range(count):
            file.write(segment)
        for each in tail:
            file.write(each)
        file.write(picture[2:])
