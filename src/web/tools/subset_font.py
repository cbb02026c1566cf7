#!/usr/bin/env python3
"""pyftsubset on a copy of the font whose 'head' table counts its times from 1904, as OpenType
has it: Debian's GNU Unifont counts them from 1970, which fontTools reads right but warns about
at every build.

    subset_font.py FONT COPY PYFTSUBSET_OPTIONS...

COPY is where the mended font is written, to be cut down as pyftsubset's options say."""

import struct
import sys

from fontTools.subset import main

# Seconds from 1904 to 1970.
UNIX_EPOCH_IN_1904 = 0x7C259DC0
# Where the created and modified times stand in the 'head' table.
TIMES_AT = (20, 28)


def mend_times(font):
    tables = struct.unpack_from('>H', font, 4)[0]
    for n in range(tables):
        tag, _, offset, _ = struct.unpack_from('>4sIII', font, 12 + 16 * n)
        if tag != b'head':
            continue
        for at in TIMES_AT:
            time = struct.unpack_from('>Q', font, offset + at)[0]
            if time < UNIX_EPOCH_IN_1904:
                struct.pack_into('>Q', font, offset + at, time + UNIX_EPOCH_IN_1904)


def run(font_path, copy_path, options):
    with open(font_path, 'rb') as file:
        font = bytearray(file.read())
    mend_times(font)
    with open(copy_path, 'wb') as file:
        file.write(font)
    return main([copy_path] + options)


if __name__ == '__main__':
    sys.exit(run(sys.argv[1], sys.argv[2], sys.argv[3:]))
