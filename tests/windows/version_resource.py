#!/usr/bin/env python3
"""Prints the strings of a Windows program's version resource, one KEY=VALUE a line.

A program's version resource holds its strings as UTF-16 key and value pairs
inside the VS_VERSION_INFO block (String structures: length, value length,
type, the key closed by a null, padding to four bytes, the value closed by a
null). This walks the StringFileInfo tables of the resource found in the file.

Usage: version_resource.py PROGRAM.exe
"""
import struct
import sys


def u16(data, at):
    return struct.unpack_from("<H", data, at)[0]


def key_at(data, at):
    """The null-closed UTF-16 key at `at`, and where the value starts (aligned to 4)."""
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    key = data[at:end].decode("utf-16-le")
    return key, (end + 2 + 3) & ~3


def children(data, start, length, first):
    at = first
    while at < start + length:
        size = u16(data, at)
        if size == 0:
            break
        yield at, size
        at = (at + size + 3) & ~3


def strings(data):
    marker = "VS_VERSION_INFO".encode("utf-16-le") + b"\0\0"
    at = data.find(marker)
    if at < 0:
        return {}
    start = at - 6
    length = u16(data, start)
    value_length = u16(data, start + 2)
    _, value_at = key_at(data, start + 6)
    first = (value_at + value_length + 3) & ~3
    found = {}
    for block, block_size in children(data, start, length, first):
        name, table_at = key_at(data, block + 6)
        if name != "StringFileInfo":
            continue
        for table, table_size in children(data, block, block_size, table_at):
            _, string_at = key_at(data, table + 6)
            for entry, entry_size in children(data, table, table_size, string_at):
                entry_value_length = u16(data, entry + 2)  # in characters, the null included
                key, value = key_at(data, entry + 6)
                text = data[value:value + 2 * entry_value_length].decode("utf-16-le")
                found[key] = text.rstrip("\0")
    return found


def main():
    with open(sys.argv[1], "rb") as program:
        data = program.read()
    for key, value in strings(data).items():
        print(f"{key}={value}")


if __name__ == "__main__":
    main()
