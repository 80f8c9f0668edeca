#!/usr/bin/env python3
"""Whether two frames of the same screen at two sizes show the same thing, only smaller.

    frames-alike.py A.png B.png [LIMIT]

Both frames are averaged down to one grid of 36 x 64 cells (a 9:16 screen) and compared cell
by cell; the mean difference of the colour channels (0-255) must stay under LIMIT (default 12).
Prints the difference; exit status 1 when it is over the limit. Reads 8-bit RGB and RGBA PNGs
(what the game's frames are) with the standard library only."""
import struct
import sys
import zlib

GRID_W, GRID_H = 36, 64


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB/RGBA, not interlaced" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def grid(path):
    width, height, bpp, rows = read_png(path)
    sums = [[0.0, 0.0, 0.0, 0] for _ in range(GRID_W * GRID_H)]
    for y, line in enumerate(rows):
        gy = y * GRID_H // height
        for x in range(width):
            cell = sums[gy * GRID_W + x * GRID_W // width]
            o = x * bpp
            cell[0] += line[o]
            cell[1] += line[o + 1]
            cell[2] += line[o + 2]
            cell[3] += 1
    return [(r / n, g / n, b / n) for r, g, b, n in sums]


def main():
    a, b = grid(sys.argv[1]), grid(sys.argv[2])
    limit = float(sys.argv[3]) if len(sys.argv) > 3 else 12.0
    diff = sum(abs(p - q) for ca, cb in zip(a, b) for p, q in zip(ca, cb)) / (3 * len(a))
    print("%.2f" % diff)
    return 0 if diff < limit else 1


if __name__ == "__main__":
    sys.exit(main())
