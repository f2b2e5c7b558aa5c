#!/usr/bin/env python3
"""Writes a PNG of an X window dump (XWD, 24/32-bit TrueColor ZPixmap), such as
the framebuffer file that Xvfb -fbdir keeps.

usage: xwd_to_png.py IN.xwd OUT.png [LEFT TOP WIDTH HEIGHT]   the whole screen or a rectangle
       xwd_to_png.py --crop-to-window IN.xwd OUT.png W H      what differs from the background
                                                              in the top-left W x H area
       xwd_to_png.py --changed IN.xwd W H                     exit 0 once the middle row of that
                                                              area shows more than the background
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    header_size, _version, pixmap_format, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    red_mask, green_mask, blue_mask = header[14], header[15], header[16]
    ncolors = header[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32) or depth < 24:
        sys.exit('only 24/32-bit TrueColor ZPixmap dumps are read')
    offset = header_size + ncolors * 12
    pixel_bytes = bits_per_pixel // 8
    order = '<' if byte_order == 0 else '>'

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(m) for m in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * pixel_bytes]
        row = bytearray()
        for x in range(width):
            chunk = line[x * pixel_bytes:(x + 1) * pixel_bytes]
            value = int.from_bytes(chunk, 'little' if order == '<' else 'big')
            row += bytes((value >> s) & 0xFF for s in shifts)
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b''.join(b'\x00' + row for row in rows)
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        out.write(chunk(b'IEND', b''))


def window_box(width, height, rows):
    """The bounding box of the pixels that differ from the background (the
    colour in the middle of the area's top row, where a centred window does
    not reach) within the top-left width x height area."""
    background = rows[0][(width // 2) * 3:(width // 2) * 3 + 3]
    left, top, right, bottom = width, height, -1, -1
    for y, row in enumerate(rows[:height]):
        for x in range(width):
            if row[x * 3:x * 3 + 3] != background:
                left, right = min(left, x), max(right, x)
                top, bottom = min(top, y), max(bottom, y)
    return left, top, right - left + 1, bottom - top + 1


def main():
    if sys.argv[1] == '--changed':
        _, _, rows = read_xwd(sys.argv[2])
        width, height = int(sys.argv[3]), int(sys.argv[4])
        middle = rows[height // 2]
        colours = {middle[x * 3:x * 3 + 3] for x in range(width // 4, 3 * width // 4)}
        sys.exit(0 if len(colours) > 1 else 1)
    if sys.argv[1] == '--crop-to-window':
        _, _, rows = read_xwd(sys.argv[2])
        left, top, w, h = window_box(int(sys.argv[4]), int(sys.argv[5]), rows)
        write_png(sys.argv[3], w, h, [row[left * 3:(left + w) * 3] for row in rows[top:top + h]])
        return
    width, height, rows = read_xwd(sys.argv[1])
    if len(sys.argv) == 7:
        left, top, w, h = (int(v) for v in sys.argv[3:7])
        rows = [row[left * 3:(left + w) * 3] for row in rows[top:top + h]]
        width, height = w, h
    write_png(sys.argv[2], width, height, rows)


if __name__ == '__main__':
    main()
