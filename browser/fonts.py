#!/usr/bin/python3
"""Cuts the game's two faces down to the characters the game can show, for the page.

    fonts.py SOURCE_ROOT OUT_DIR CHARACTERS_FILE FONT...

Each FONT is written to OUT_DIR under its own file name.

The characters are printable ASCII (numbers, scores and timers are formatted at run time) and
every other character written in the game's sources, in both cases. SDL_ttf without HarfBuzz
kerns through FreeType, which reads only the legacy 'kern' table, so that table is kept and the
OpenType layout tables it does not read are dropped. Before writing, every kept character is
checked to draw, advance, hint and kern exactly as in the full font: text must look the same.
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.ttLib import TTFont

SKIP = {"build", "tests", "bench", "tools", "browser", ".git"}


def game_text(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h") or SKIP & set(path.relative_to(root).parts):
            continue
        text = path.read_text(encoding="utf-8")
        # Characters written as escapes ("\u2212") are shown as well.
        escaped = [chr(int(code, 16)) for code in re.findall(r"\\u([0-9a-fA-F]{4})", text)]
        for c in list(text) + escaped:
            if ord(c) > 0x7E:
                chars.update({c, c.upper(), c.lower()})
    # The no-break space keeps French punctuation on its word's line.
    return "".join(sorted(c for c in chars
                          if len(c) == 1 and (c.isprintable() or c == "\u00a0")))


def kerning(font):
    pairs = {}
    if "kern" in font:
        for table in font["kern"].kernTables:
            if getattr(table, "format", 0) == 0:
                pairs.update(table.kernTable)
    return pairs


def describe(font, text):
    """What SDL_ttf draws for each character: outline, advance, hinting program and kerning."""
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    hmtx = font["hmtx"]
    # A face with PostScript outlines has no TrueType hinting programs to compare.
    glyf = font["glyf"] if "glyf" in font else None
    shapes = {}
    for c in text:
        name = cmap.get(ord(c))
        if name is None:
            shapes[c] = None
            continue
        pen = DecomposingRecordingPen(glyphs)
        glyphs[name].draw(pen)
        glyph = glyf[name] if glyf else None
        program = glyph.program.getBytecode() if hasattr(glyph, "program") else b""
        shapes[c] = (tuple(pen.value), hmtx[name], program)
    pairs = kerning(font)
    kerns = {}
    for a in text:
        for b in text:
            ga, gb = cmap.get(ord(a)), cmap.get(ord(b))
            value = pairs.get((ga, gb), 0)
            if value:
                kerns[a + b] = value
    tables = {t: font[t].compile(font) for t in ("fpgm", "prep", "cvt ") if t in font}
    return shapes, kerns, tables


def cut(source, target, text):
    options = subset.Options()
    options.legacy_kern = True
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "MATH", "FFTM"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    font.save(target)

    before, after = describe(TTFont(source), text), describe(TTFont(target), text)
    for what, want, got in zip(("glyphs", "kerning", "hinting tables"), before, after):
        if want != got:
            wrong = sorted(k for k in set(want) | set(got) if want.get(k) != got.get(k))[:10]
            sys.exit(f"fonts.py: {target.name} differs from {source.name} in {what}: {wrong}")


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    root, out, listing, *fonts = (pathlib.Path(a) for a in sys.argv[1:])
    out.mkdir(parents=True, exist_ok=True)
    text = game_text(root)
    for font in fonts:
        cut(font, out / font.name, text)
    listing.write_text(text + "\n", encoding="utf-8")
    print(f"fonts.py: {len(text)} characters kept")


if __name__ == "__main__":
    main()
