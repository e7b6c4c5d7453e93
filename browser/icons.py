#!/usr/bin/env python3
"""Draws the home-screen icons: the two halves, blue and red, each with its player's shape.

`icons.py FOLDER` writes icon-192.png and icon-512.png there. The picture keeps to the middle
80 % so that a launcher may cut it to a circle (a "maskable" icon).
"""
import struct
import sys
import zlib

BLUE = (52, 120, 246)
BLUE_DARK = (30, 64, 175)
RED = (239, 68, 68)
RED_DARK = (153, 27, 27)
WHITE = (255, 255, 255)
NIGHT = (22, 27, 46)


def draw(size):
    rows = []
    half = size / 2
    radius = size * 0.13  # the left player's disc and the right player's square, same reach
    gap = size * 0.02
    for y in range(size):
        row = bytearray()
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            left = px < half
            colour = BLUE if left else RED
            # A darker band down the middle seam keeps the halves apart without colour.
            if abs(px - half) < gap:
                colour = NIGHT
            # Shading towards the bottom, as the game's buttons have.
            elif py > size * 0.75:
                colour = BLUE_DARK if left else RED_DARK
            cy = size * 0.45
            if left:
                dx, dy = px - size * 0.28, py - cy
                if dx * dx + dy * dy < radius * radius:
                    colour = WHITE
            elif abs(px - size * 0.72) < radius * 0.9 and abs(py - cy) < radius * 0.9:
                colour = WHITE
            row += bytes(colour)
        rows.append(b"\0" + bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for size in (192, 512):
        with open(f"{folder}/icon-{size}.png", "wb") as out:
            out.write(png(size, draw(size)))


if __name__ == "__main__":
    main()
