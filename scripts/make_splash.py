#!/usr/bin/env python3
"""Writes images/splash.png, the 494 x 310 product picture of the start-up window: a night sky,
an earth-station dish on its mount and the product name in block letters.
Standard library only. Run from anywhere: scripts/make_splash.py
"""
import math
import os
import random
import struct
import zlib

W, H = 494, 310
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# 5 x 7 block letters for the title.
FONT = {
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    " ": ["00000"] * 7,
}


def main() -> None:
    rnd = random.Random(7)
    px = [[(0, 0, 0)] * W for _ in range(H)]
    for y in range(H):
        t = y / H
        row = (int(8 + 20 * t), int(16 + 40 * t), int(48 + 70 * t))
        px[y] = [row] * W
    for _ in range(140):
        x, y = rnd.randrange(W), rnd.randrange(H // 2)
        v = rnd.randrange(150, 255)
        px[y][x] = (v, v, v)
    # Ground.
    for y in range(250, H):
        for x in range(W):
            px[y][x] = (18, 24, 20)
    # Dish: a tilted parabolic reflector (an ellipse) on a pedestal.
    cx, cy, rx, ry, tilt = 360, 150, 78, 34, math.radians(-35)
    ct, st = math.cos(tilt), math.sin(tilt)
    for y in range(60, 250):
        for x in range(260, 470):
            dx, dy = x - cx, y - cy
            u, v = dx * ct + dy * st, -dx * st + dy * ct
            d = (u / rx) ** 2 + (v / ry) ** 2
            if d <= 1.0:
                shade = int(170 + 70 * (1 - d))
                px[y][x] = (shade, shade, min(255, shade + 10))
            elif d <= 1.08:
                px[y][x] = (120, 120, 130)
    for y in range(175, 250):  # pedestal
        half = 6 + (y - 175) // 6
        for x in range(355 - half, 365 + half):
            px[y][x] = (110, 112, 118)
    # Feed support and feed horn at the focus.
    fx, fy = cx + int(60 * st), cy - int(60 * ct)
    for i in range(60):
        x, y = cx + int(i * st), cy - int(i * ct)
        for k in (-1, 0, 1):
            px[y][x + k] = (200, 200, 200)
    for y in range(fy - 5, fy + 5):
        for x in range(fx - 5, fx + 5):
            px[y][x] = (230, 200, 90)
    # Title.
    scale, x0, y0 = 5, 24, 40
    for word_i, word in enumerate(["ZOR", "PLANNER"]):
        x = x0
        y = y0 + word_i * (8 * scale + 10)
        for ch in word:
            glyph = FONT[ch]
            for gy, line in enumerate(glyph):
                for gx, bit in enumerate(line):
                    if bit == "1":
                        for sy in range(scale):
                            for sx in range(scale):
                                px[y + gy * scale + sy][x + gx * scale + sx] = (255, 255, 255)
            x += 6 * scale
    write_png(os.path.join(ROOT, "images", "splash.png"), px)


def write_png(path, px) -> None:
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in px)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
