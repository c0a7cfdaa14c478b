#!/usr/bin/env python3
"""Checks that a Windows program carries its application manifest:
    manifest_test.py WINDRES PROGRAM.exe MANIFEST
Windows reads it from resource 1 of type RT_MANIFEST (24); without it, it
stretches the window with smoothing at display scales above 100%, draws
message boxes with unthemed buttons and takes the program for one that
knows no Windows newer than Vista. windres writes the program's resources
as a .res file, whose manifest must be the file's bytes exactly."""

import struct
import subprocess
import sys
import tempfile

RT_MANIFEST = 24


def read_id(data, at):
    """A .res type or name: 0xFFFF and a number, or a UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, at)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, at + 2)[0], at + 4
    end = at
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[at:end].decode("utf-16-le"), end + 2


def resources(data):
    """Each resource of a .res file as (type, name, bytes)."""
    at = 0
    while at + 8 <= len(data):
        data_size, header_size = struct.unpack_from("<II", data, at)
        kind, after = read_id(data, at + 8)
        name, _ = read_id(data, after)
        start = at + header_size
        yield kind, name, data[start:start + data_size]
        at = start + data_size
        at += -at % 4


def main():
    windres, program, manifest_path = sys.argv[1:4]
    with tempfile.NamedTemporaryFile(suffix=".res") as res:
        subprocess.run([windres, "-i", program, "-O", "res", "-o", res.name], check=True)
        found = [body for kind, name, body in resources(open(res.name, "rb").read())
                 if kind == RT_MANIFEST]
    with open(manifest_path, "rb") as manifest_file:
        manifest = manifest_file.read()
    if len(found) != 1:
        print(f"{program}: {len(found)} manifests, not one", file=sys.stderr)
        return 1
    if found[0] != manifest:
        print(f"{program}: its manifest differs from {manifest_path}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
