#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One-time conversion of a PSF console font into data/charset.txt.

The display character set is kept in the repository as text art; this tool
made the first version of it from Debian's public-domain console font
Uni2-VGA8 (package console-setup-linux), looking every code page 437
character up through the font's Unicode table. Characters the font lacks are
drawn by hand in HAND_DRAWN below, as are those whose pattern in that font is
wrong (its 8-row Greek letters and line drawing are a degraded set: the double
lines come out single and several Greek letters show other characters).

    python3 tools/oneshot/psf_to_charset.py \
        /usr/share/consolefonts/Uni2-VGA8.psf.gz > data/charset.txt

The build never runs this; it reads only the committed art.
"""
import gzip
import sys

# Code page 437 as the display shows it: the control codes are graphic
# characters on the screen, so they get their glyphs' code points here.
LOW_GLYPHS = (
    "\u0000\u263A\u263B\u2665\u2666\u2663\u2660\u2022"
    "\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C"
    "\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8"
    "\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC"
)

# Patterns drawn by hand, replacing or completing the console font's.
HAND_DRAWN = {
    0x10: "#....... ###..... #####... #######. #####... ###..... #....... ........",
    0x11: "......#. ....###. ..#####. #######. ..#####. ....###. ......#. ........",
    0x1E: "........ ...##... ..####.. .######. ######## ######## ........ ........",
    0x1F: "........ ######## ######## .######. ..####.. ...##... ........ ........",
    0x9E: "####.... ##.##... ##.##.#. ####.### ##....#. ##....#. ##....## ........",
    0xA9: "........ ........ ........ #######. ##...... ##...... ........ ........",
    0xE0: "........ ........ .###.##. ##.###.. ##..##.. ##.###.. .###.##. ........",
    0xE2: "#######. ##...##. ##...... ##...... ##...... ##...... ##...... ........",
    0xE3: "........ #######. .##.##.. .##.##.. .##.##.. .##.##.. .##.##.. ........",
    0xE4: "#######. ##...##. .##..... ..##.... .##..... ##...##. #######. ........",
    0xE5: "........ ........ .######. ##.##... ##.##... ##.##... .###.... ........",
    0xE7: "........ .###.##. ##.###.. ...##... ...##... ...##... ...##... ........",
    0xE8: "######.. ..##.... .####... ##..##.. ##..##.. .####... ..##.... ######..",
    0xE9: "..###... .##.##.. ##...##. #######. ##...##. .##.##.. ..###... ........",
    0xEA: "..###... .##.##.. ##...##. ##...##. .##.##.. .##.##.. ###.###. ........",
    0xEB: "..####.. .##..... ..##.... .#####.. ##..##.. ##..##.. .####... ........",
    0xEC: "........ ........ .##..##. #..##..# #..##..# .##..##. ........ ........",
    0xED: "........ .....##. .######. ##.##.## ##.##.## .######. .##..... ........",
    0xEE: "..####.. .##..... ##...... ######.. ##...... .##..... ..####.. ........",
    0xEF: "........ .####... ##..##.. ##..##.. ##..##.. ##..##.. ##..##.. ........",
    0xF0: "........ #######. ........ #######. ........ #######. ........ ........",
    0xF4: "....###. ...##.## ...##.## ...##... ...##... ...##... ...##... ...##...",
    0xF5: "...##... ...##... ...##... ...##... ...##... ##.##... ##.##... .###....",
    0xF9: "........ ........ ........ ...##... ...##... ........ ........ ........",
    0xFC: ".####... .##.##.. .##.##.. .##.##.. ........ ........ ........ ........",
}

# Line drawing B3h-DAh: a single line is two pixels wide going down and one
# scan line going across; a double line is two such lines with a gap.
_ = "........"
V1, V2 = "...##...", ".##..##."
HAND_DRAWN.update({
    0xB3: [V1] * 8,
    0xB4: [V1] * 4 + ["#####..."] + [V1] * 3,
    0xB5: [V1] * 3 + ["#####...", V1, "#####..."] + [V1] * 2,
    0xB6: [V2] * 4 + ["###..##."] + [V2] * 3,
    0xB7: [_] * 4 + ["#######."] + [V2] * 3,
    0xB8: [_] * 3 + ["#####...", _, "#####..."] + [V1] * 2,
    0xB9: [V2] * 3 + ["###..##.", ".....##.", "###..##."] + [V2] * 2,
    0xBA: [V2] * 8,
    0xBB: [_] * 3 + ["#######.", ".....##.", "###..##."] + [V2] * 2,
    0xBC: [V2] * 3 + ["###..##.", ".....##.", "#######."] + [_] * 2,
    0xBD: [V2] * 4 + ["#######."] + [_] * 3,
    0xBE: [V1] * 3 + ["#####...", _, "#####..."] + [_] * 2,
    0xBF: [_] * 4 + ["#####..."] + [V1] * 3,
    0xC0: [V1] * 4 + ["...#####"] + [_] * 3,
    0xC1: [V1] * 4 + ["########"] + [_] * 3,
    0xC2: [_] * 4 + ["########"] + [V1] * 3,
    0xC3: [V1] * 4 + ["...#####"] + [V1] * 3,
    0xC4: [_] * 4 + ["########"] + [_] * 3,
    0xC5: [V1] * 4 + ["########"] + [V1] * 3,
    0xC6: [V1] * 3 + ["...#####", V1, "...#####"] + [V1] * 2,
    0xC7: [V2] * 4 + [".##..###"] + [V2] * 3,
    0xC8: [V2] * 3 + [".##..###", ".##.....", ".#######"] + [_] * 2,
    0xC9: [_] * 3 + [".#######", ".##.....", ".##..###"] + [V2] * 2,
    0xCA: [V2] * 3 + ["###..###", _, "########"] + [_] * 2,
    0xCB: [_] * 3 + ["########", _, "###..###"] + [V2] * 2,
    0xCC: [V2] * 3 + [".##..###", ".##.....", ".##..###"] + [V2] * 2,
    0xCD: [_] * 3 + ["########", _, "########"] + [_] * 2,
    0xCE: [V2] * 3 + ["###..###", _, "###..###"] + [V2] * 2,
    0xCF: [V1] * 3 + ["########", _, "########"] + [_] * 2,
    0xD0: [V2] * 4 + ["########"] + [_] * 3,
    0xD1: [_] * 3 + ["########", _, "########"] + [V1] * 2,
    0xD2: [_] * 4 + ["########"] + [V2] * 3,
    0xD3: [V2] * 4 + [".#######"] + [_] * 3,
    0xD4: [V1] * 3 + ["...#####", _, "...#####"] + [_] * 2,
    0xD5: [_] * 3 + ["...#####", _, "...#####"] + [V1] * 2,
    0xD6: [_] * 4 + [".#######"] + [V2] * 3,
    0xD7: [V2] * 4 + ["########"] + [V2] * 3,
    0xD8: [V1] * 3 + ["########", V1, "########"] + [V1] * 2,
    0xD9: [V1] * 4 + ["#####..."] + [_] * 3,
    0xDA: [_] * 4 + ["...#####"] + [V1] * 3,
})


def hand_drawn(code):
    art = HAND_DRAWN[code]
    rows = art.split() if isinstance(art, str) else art
    assert len(rows) == 8 and all(len(r) == 8 for r in rows), hex(code)
    return bytes(int(r.replace(".", "0").replace("#", "1"), 2) for r in rows)


def cp437_to_unicode(code):
    if code < 0x20:
        return ord(LOW_GLYPHS[code])
    if code == 0x7F:
        return 0x2302  # house
    return ord(bytes([code]).decode("cp437"))


def read_psf1(path):
    data = gzip.open(path).read()
    if data[0:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    if height != 8:
        sys.exit(f"{path}: glyphs are {height} rows, need 8")
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * 8: 4 + i * 8 + 8] for i in range(count)]
    by_codepoint = {}
    if mode & 2:  # Unicode table: per glyph, code points up to FFFFh
        pos, glyph, in_sequence = 4 + count * 8, 0, False
        while pos + 1 < len(data) and glyph < count:
            value = data[pos] | data[pos + 1] << 8
            pos += 2
            if value == 0xFFFF:
                glyph, in_sequence = glyph + 1, False
            elif value == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                by_codepoint.setdefault(value, glyphs[glyph])
    return by_codepoint


def header_label(codepoint):
    if codepoint <= 0x20 or codepoint == 0xA0 or codepoint == ord("'"):
        return ""
    return f" '{chr(codepoint)}'"


def main():
    font = read_psf1(sys.argv[1])
    out = sys.stdout
    out.write("; The display character set: code page 437, 8 by 8 pixels a\n"
              "; character, '#' a lit pixel. First made from the console font\n"
              "; Uni2-VGA8 (public domain) by tools/oneshot/psf_to_charset.py,\n"
              "; then finished by hand.\n")
    for code in range(256):
        codepoint = cp437_to_unicode(code)
        rows = hand_drawn(code) if code in HAND_DRAWN else font.get(codepoint)
        if rows is None or codepoint == 0:
            if codepoint != 0:
                print(f"missing {code:02X} U+{codepoint:04X}", file=sys.stderr)
            rows = bytes(8)
        out.write(f"\nchar {code:02X}{header_label(codepoint)}\n")
        for row in rows:
            out.write("".join("#" if row & (0x80 >> b) else "." for b in range(8)) + "\n")


if __name__ == "__main__":
    main()
