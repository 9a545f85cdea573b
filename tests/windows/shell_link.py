#!/usr/bin/env python3
"""Reads a Windows shortcut (.lnk, the shell-link format) and prints where it
points, one "name=value" line each: target, working_dir, arguments,
icon_location and icon_index.

usage: shell_link.py SHORTCUT.lnk

The target comes from the link-information block (the local path the
shortcut resolves to); the others from the string block that follows it.
"""
import struct
import sys

HEADER_SIZE = 0x4C
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")

HAS_TARGET_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
IS_UNICODE = 0x80
# The optional strings, in the order they are stored.
STRINGS = [(0x04, "name"), (0x08, "relative_path"), (0x10, "working_dir"),
           (0x20, "arguments"), (0x40, "icon_location")]

VOLUME_ID_AND_LOCAL_BASE_PATH = 0x01


def c_string(data, at, wide=False):
    if wide:
        end = at
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("cp1252")


def read(data):
    if len(data) < HEADER_SIZE or struct.unpack_from("<I", data)[0] != HEADER_SIZE \
            or data[4:20] != LINK_CLSID:
        raise ValueError("not a shell link: wrong header")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    link = {"icon_index": str(struct.unpack_from("<i", data, 0x38)[0])}
    at = HEADER_SIZE
    if flags & HAS_TARGET_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]

    if flags & HAS_LINK_INFO:
        size, header_size, info_flags, _, base_offset, _, suffix_offset = \
            struct.unpack_from("<7I", data, at)
        if info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
            if header_size >= 0x24:
                base_wide, suffix_wide = struct.unpack_from("<II", data, at + 0x1C)
                target = c_string(data, at + base_wide, True) + \
                    c_string(data, at + suffix_wide, True)
            else:
                target = c_string(data, at + base_offset) + c_string(data, at + suffix_offset)
            link["target"] = target
        at += size

    wide = bool(flags & IS_UNICODE)
    for bit, name in STRINGS:
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            length = count * (2 if wide else 1)
            # Wine counts a closing zero in the length, Windows does not.
            link[name] = data[at:at + length].decode("utf-16-le" if wide else "cp1252") \
                .rstrip("\0")
            at += length
    return link


def main():
    link = read(open(sys.argv[1], "rb").read())
    for name in ("target", "working_dir", "arguments", "icon_location", "icon_index"):
        print(f"{name}={link.get(name, '')}")


if __name__ == "__main__":
    main()
