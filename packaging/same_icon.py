#!/usr/bin/env python3
"""Checks that an X window's icon (_NET_WM_ICON) holds the given RGBA PNG.

    same_icon.py WINDOW_ID ICON.png

The window manager and the taskbar show _NET_WM_ICON; the desktop's
application list shows the installed hicolor PNG. Both must be one picture.
Pixels are compared premultiplied, so that a colour under full transparency
does not count and rounding through premultiplied storage is forgiven.
"""
import struct
import subprocess
import sys
import zlib


def read_rgba_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"FAIL: {path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"FAIL: {path} is not 8-bit non-interlaced RGBA")
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = prev[i]
            up_left = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                row[i] = (row[i] + pred) & 0xFF
        rows.append(row)
        prev = row
    pixels = [tuple(r[x * 4:x * 4 + 4]) for r in rows for x in range(width)]
    return width, height, pixels


def window_icons(window):
    """Returns {(width, height): [(r, g, b, a), ...]} from _NET_WM_ICON."""
    out = subprocess.run(["xprop", "-id", window, "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"],
                         capture_output=True, text=True, check=True).stdout
    if "=" not in out:
        sys.exit(f"FAIL: window {window} has no _NET_WM_ICON: {out.strip()}")
    values = [int(v) for v in out.split("=", 1)[1].replace("\n", " ").split(",")]
    icons = {}
    while len(values) >= 2:
        w, h = values[0], values[1]
        argb = values[2:2 + w * h]
        icons[(w, h)] = [((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24) for p in argb]
        values = values[2 + w * h:]
    return icons


def premultiplied(p):
    r, g, b, a = p
    return (r * a // 255, g * a // 255, b * a // 255, a)


def main():
    window, png = sys.argv[1], sys.argv[2]
    width, height, expected = read_rgba_png(png)
    icons = window_icons(window)
    if (width, height) not in icons:
        sys.exit(f"FAIL: window icon has sizes {sorted(icons)}, none {width} x {height}")
    actual = icons[(width, height)]
    bad = [i for i, (e, a) in enumerate(zip(expected, actual))
           if any(abs(x - y) > 1 for x, y in zip(premultiplied(e), premultiplied(a)))]
    if bad:
        i = bad[0]
        sys.exit(f"FAIL: window icon differs from {png} in {len(bad)} pixels, first at "
                 f"({i % width}, {i // width}): {actual[i]} instead of {expected[i]}")
    print(f"ok: window icon {width} x {height} is the picture of {png}")


if __name__ == "__main__":
    main()
