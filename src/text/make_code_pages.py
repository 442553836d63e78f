"""Writes the tables that code_pages.h declares, from Python's own codecs."""

import sys

NONE = 0xFFFF
ISO_PARTS = [2, 3, 4, 5, 6, 7, 8, 9, 14, 15]

# The game follows the older Greek and Hebrew editions, and its fonts keep the euro sign at 0x80.
DIFFERENCES = {
    7: {0xA1: 0x02BD, 0xA2: 0x02BC, 0xA4: NONE, 0xA5: NONE, 0xAA: NONE},
    8: {0xAF: 0x203E, 0xFD: NONE, 0xFE: NONE},
    15: {0xA4: 0x0080},
}


def code_point(codec, byte, unassigned):
    try:
        return ord(bytes([byte]).decode(codec))
    except UnicodeDecodeError:
        return unassigned


def braces(values):
    return "{" + ", ".join(f"0x{value:04X}" for value in values) + "}"


def upper_half(part):
    own = DIFFERENCES.get(part, {})
    codec = f"iso8859_{part}"
    return [own.get(byte, code_point(codec, byte, NONE)) for byte in range(0xA0, 0x100)]


def main(path):
    windows = [code_point("cp1252", byte, 0) for byte in range(0x80, 0xA0)]
    pages = "".join(f"    {{{part}, {braces(upper_half(part))}}},\n" for part in ISO_PARTS)
    with open(path, "w", encoding="ascii") as out:
        out.write('#include "text/code_pages.h"\n\nnamespace trov::text {\n\n')
        out.write(f"const char32_t kCp1252[32] = {braces(windows)};\n\n")
        out.write(f"const IsoPage kIsoUpper[{len(ISO_PARTS)}] = {{\n{pages}}};\n\n}}\n")


main(sys.argv[1])
