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
    stands in for a real Tahoma installed on the same machine.

Usage: make_window_font.py [SOURCE_TTF] [OUTPUT_TTF]
"""
import sys

from fontTools.ttLib import TTFont

FAMILY = "Coordcalc Tahoma"
POSTSCRIPT = "CoordcalcTahoma-Regular"
USE_TYPO_METRICS = 1 << 7


def main() -> None:
    source = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wine/fonts/tahoma.ttf"
    output = sys.argv[2] if len(sys.argv) > 2 else "CoordcalcTahoma.ttf"
    font = TTFont(source)
    for table in ("EBDT", "EBLC", "BDF "):
        if table in font:
            del font[table]
    font["OS/2"].fsSelection &= ~USE_TYPO_METRICS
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
