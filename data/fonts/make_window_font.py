#!/usr/bin/python3
"""Builds the calculator's window font from Wine's Tahoma (Debian package fonts-wine).

Wine's tahoma.ttf carries embedded bitmap strikes whose 11 ppem strike declares an
ascent of 9 and a descent of 2, and FreeType-based renderers take those: the text
height then comes out as 11 px at 8 pt instead of the 13 px (win ascent 2049 +
win descent 423 per 2048 em, 11 ppem) the window's layout is designed for. This
script
  - drops the bitmap strikes (EBDT, EBLC) and FontForge's private BDF table; the
    outlines, and so the drawing of every glyph, stay as they are;
  - clears OS/2 fsSelection bit 7 (USE_TYPO_METRICS) so that the line height
    follows the win metrics;
  - renames the family to "Coordcalc Tahoma" so that the bundled copy never
    stands in for a real Tahoma installed on the same machine;
  - adds a hinting program that does nothing (tables fpgm and prep, each one
    instruction pair: push 0, pop). A TrueType face with no hinting program at
    all is auto-hinted by FreeType, which Wine draws with: the auto-hinter
    rounds every glyph's advance on its own and the text of the window came
    out about 10 % wider than Windows measures it. With a program present the
    face goes through FreeType's TrueType interpreter, as through Windows'
    rasteriser: each advance is the face's own width rounded to whole pixels.
    The glyphs themselves carry no instructions, so their outlines are drawn
    as they are;
  - asks for smoothing at every size (table gasp: one range, grid-fit and grey
    with symmetric smoothing). Wine's Tahoma asked for black-and-white drawing
    up to 16 ppem, which suits hinted glyphs only: these outlines, drawn
    unhinted in black and white, break up at the window's 11 ppem (a zero
    shows a bar in its counter).

Usage: make_window_font.py [SOURCE_TTF] [OUTPUT_TTF]
"""
import sys

from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables import ttProgram

FAMILY = "Coordcalc Tahoma"
POSTSCRIPT = "CoordcalcTahoma-Regular"
USE_TYPO_METRICS = 1 << 7
# PUSHB[0] 0, POP: a program that leaves the graphics state as it found it.
DO_NOTHING = bytes([0xB0, 0x00, 0x21])


# gasp behaviour bits: grid-fit, grey, symmetric grid-fit, symmetric smoothing.
SMOOTH_AT_EVERY_SIZE = 0x0001 | 0x0002 | 0x0004 | 0x0008


def smooth_at_every_size(font: TTFont) -> None:
    gasp = font["gasp"]
    gasp.version = 1  # the symmetric bits are gasp version 1
    gasp.gaspRange = {0xFFFF: SMOOTH_AT_EVERY_SIZE}


def add_hinting_program(font: TTFont) -> None:
    for tag in ("fpgm", "prep"):
        table = newTable(tag)
        table.program = ttProgram.Program()
        table.program.fromBytecode(DO_NOTHING)
        font[tag] = table
    # The interpreter's limits for the two programs.
    maxp = font["maxp"]
    maxp.maxSizeOfInstructions = max(maxp.maxSizeOfInstructions, len(DO_NOTHING))
    maxp.maxStackElements = max(maxp.maxStackElements, 1)


def main() -> None:
    source = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wine/fonts/tahoma.ttf"
    output = sys.argv[2] if len(sys.argv) > 2 else "CoordcalcTahoma.ttf"
    font = TTFont(source)
    for table in ("EBDT", "EBLC", "BDF "):
        if table in font:
            del font[table]
    font["OS/2"].fsSelection &= ~USE_TYPO_METRICS
    add_hinting_program(font)
    smooth_at_every_size(font)
    names = font["name"]
    for record in names.names:
        if record.nameID in (1, 4, 16):
            record.string = FAMILY
        elif record.nameID == 3:
            record.string = FAMILY + " Regular; modified from Wine Tahoma"
        elif record.nameID == 6:
            record.string = POSTSCRIPT
    font.save(output)


if __name__ == "__main__":
    main()
