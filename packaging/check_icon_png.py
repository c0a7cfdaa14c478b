#!/usr/bin/env python3
"""Checks an icon PNG made by window_icon_png against the icon's picture.

    check_icon_png.py ICON.png SIZE WINDOW_ICON_CPP

Decodes the PNG with nothing but zlib (every chunk's CRC checked), reads the
picture rows and ink table from presentation/window_icon.cpp, and compares every
pixel with the standard VGA colour of its ink, transparent where the picture
is blank. The picture is 32 by 32; at SIZE, pixel (x, y) shows the picture's
pixel (x * 32 // SIZE, y * 32 // SIZE), the nearest neighbour. Prints the
first wrong pixel with expected and actual colour.
"""
import re
import struct
import sys
import zlib

# The first 16 colours of the VGA palette, 8 bits a channel.
VGA16 = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170),
    (170, 0, 0), (170, 0, 170), (170, 85, 0), (170, 170, 170),
    (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255),
    (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
]


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG signature")
    at, chunks = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            sys.exit(f"{path}: bad CRC in chunk {kind!r}")
        chunks.append((kind, body))
        at += 12 + length
    if [k for k, _ in chunks] != [b"IHDR", b"IDAT", b"IEND"]:
        sys.exit(f"{path}: unexpected chunks {[k for k, _ in chunks]}")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{path}: not 8-bit RGBA without interlace")
    raw = zlib.decompress(chunks[1][1])
    stride = 1 + 4 * width
    if len(raw) != stride * height:
        sys.exit(f"{path}: {len(raw)} bytes of image data, expected {stride * height}")
    pixels = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != 0:
            sys.exit(f"{path}: row {y} uses filter {row[0]}")
        pixels.append([tuple(row[1 + 4 * x:5 + 4 * x]) for x in range(width)])
    return width, height, pixels


def read_picture(source):
    text = open(source, encoding="ascii").read()
    inks = {sym: int(num) for sym, num in re.findall(r"\{'(.)',\s*(\d+)\}", text)}
    rows = re.findall(r'^\s*"(.{32})",', text, re.M)
    if len(rows) != 32 or " " not in inks:
        sys.exit(f"{source}: cannot read the picture")
    return inks, rows


def main():
    path, size, source = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    width, height, pixels = read_png(path)
    if (width, height) != (size, size):
        sys.exit(f"{path}: {width}x{height}, expected {size}x{size}")
    inks, rows = read_picture(source)
    for y in range(height):
        for x in range(width):
            symbol = rows[y * 32 // size][x * 32 // size]
            expected = (0, 0, 0, 0) if symbol == " " else VGA16[inks[symbol]] + (255,)
            if pixels[y][x] != expected:
                sys.exit(f"{path}: first wrong pixel at x {x}, y {y}: expected {expected}, actual {pixels[y][x]}")
    print(f"{path}: {width}x{height}, every pixel as the window icon")


main()
