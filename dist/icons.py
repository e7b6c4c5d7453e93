#!/usr/bin/env python3
"""Draws the desktop icons into a hicolor theme folder, the browser's home-screen icon at each size.

`icons.py FOLDER NAME SIZE...` writes FOLDER/hicolor/SIZExSIZE/apps/NAME.png for each SIZE.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "browser"))
import icons  # noqa: E402  (the browser's drawing, one picture for both)


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: icons.py FOLDER NAME SIZE...")
    folder, name = sys.argv[1], sys.argv[2]
    for size in map(int, sys.argv[3:]):
        apps = os.path.join(folder, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(apps, exist_ok=True)
        with open(os.path.join(apps, f"{name}.png"), "wb") as out:
            out.write(icons.png(size, icons.draw(size)))


if __name__ == "__main__":
    main()
