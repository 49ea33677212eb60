#!/usr/bin/env python3
"""Draws the program's icon, a 32x32, 16-colour picture of a tag with the
letter T: MAINICON.ico for the window and the Windows program, and the same
picture for the Linux desktop's icon theme at each size of HICOLOR_SIZES,
icons/hicolor/<size>x<size>/apps/tarvelon.png.
    make_icon.py [FOLDER]   (into FOLDER, by default the script's own)"""
import math
import struct
import sys
import zlib

# The 16 colours of the classic palette (RGB).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, GREY, RED, YELLOW, BLUE, WHITE = 0, 8, 9, 11, 12, 15

def picture():
    px = [[None] * 32 for _ in range(32)]  # None: transparent
    for y in range(3, 29):
        for x in range(2, 30):
            edge = y in (3, 28) or x in (2, 29)
            px[y][x] = BLACK if edge else YELLOW
    for y in range(5, 8):          # a blue title strip, like a window's
        for x in range(3, 29):
            px[y][x] = BLUE
    for y in range(10, 25):        # the stem of the T
        for x in range(14, 18):
            px[y][x] = BLACK
    for y in range(10, 13):        # the bar of the T
        for x in range(8, 24):
            px[y][x] = BLACK
    for x in range(7, 25):         # a red underline
        px[26][x] = RED
    return px

def ico(px):
    w = h = 32
    header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    xor = b''
    andmask = b''
    for y in reversed(range(h)):
        row = px[y]
        for x in range(0, w, 2):
            a = row[x] if row[x] is not None else 0
            b = row[x + 1] if row[x + 1] is not None else 0
            xor += bytes([(a << 4) | b])
        bits = 0
        out = b''
        for x in range(w):
            bits = (bits << 1) | (1 if row[x] is None else 0)
            if x % 8 == 7:
                out += bytes([bits])
                bits = 0
        andmask += out  # 32 px = 4 bytes, already 32-bit aligned
    image = header + pal + xor + andmask
    entry = struct.pack('<BBBBHHII', w, h, 16, 0, 1, 4, len(image), 6 + 16)
    return struct.pack('<HHH', 0, 1, 1) + entry + image

HICOLOR_SIZES = [16, 24, 32, 48, 64, 128, 256]

def rgba(px):
    """The picture as rows of (r, g, b, a); transparent where the icon's mask is."""
    return [[PALETTE[c] + (255,) if c is not None else (0, 0, 0, 0) for c in row] for row in px]

def scaled(pixels, size):
    """The picture at size x size. A whole multiple repeats each pixel (no
    smoothing, so it stays the same picture); a smaller size averages the
    area each new pixel covers, weighting colour by opacity."""
    n = len(pixels)
    common = math.gcd(n, size)
    up, down = size // common, n // common
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            total = [0, 0, 0, 0]
            for sy in range(y * down, (y + 1) * down):
                for sx in range(x * down, (x + 1) * down):
                    r, g, b, a = pixels[sy // up][sx // up]
                    total = [total[0] + r * a, total[1] + g * a, total[2] + b * a, total[3] + a]
            alpha = total[3]
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple((c + alpha // 2) // alpha for c in total[:3]) +
                           ((alpha + down * down // 2) // (down * down),))
        out.append(row)
    return out

def png(pixels):
    """Rows of (r, g, b, a) as a 32-bit RGBA PNG."""
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    h, w = len(pixels), len(pixels[0])
    raw = b''
    for row in pixels:
        raw += b'\0' + b''.join(bytes(p) for p in row)
    return (b'\x89PNG\r\n\x1a\n' +
            chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

if __name__ == '__main__':
    import os
    if len(sys.argv) > 2:
        sys.exit('usage: make_icon.py [FOLDER]')
    out = sys.argv[1] if len(sys.argv) == 2 else os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(out, 'MAINICON.ico'), 'wb') as f:
        f.write(ico(picture()))
    for size in HICOLOR_SIZES:
        folder = os.path.join(out, 'icons', 'hicolor', '%dx%d' % (size, size), 'apps')
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, 'tarvelon.png'), 'wb') as f:
            f.write(png(scaled(rgba(picture()), size)))
