// SPDX-License-Identifier: GPL-3.0-or-later
// The outline of the ink that a set of the printer's dots leaves: the union
// of equal round dots, as closed loops of circular arcs. A vector drawing of
// the dots (the PDF) fills this outline instead of the dots themselves, so
// that no edge lies inside the ink: a renderer that smooths every edge it
// is given (poppler's, at screen resolutions) would otherwise leave a faint
// grid of lighter lines where the dots overlap. A renderer that paints dots
// into a picture needs none of this: painting the dots is their union.
#pragma once

#include <span>
#include <vector>

namespace devices::printer {

struct DotCentre {
    double x;
    double y;
};

// A piece of a dot's edge: the circle of the outline's radius around
// (x, y), from angle `from` to angle `to` (radians, to > from), in the
// direction of rising angle. Every arc of every loop runs that way round
// its own dot, so the ink is always on the same side of the outline: holes
// run the other way round from the loops around them, and a fill by the
// non-zero rule leaves them empty.
struct InkArc {
    double x;
    double y;
    double from;
    double to;
};
using InkLoop = std::vector<InkArc>;

// The loops of the union of the dots of `radius` at `dots` (any unit, y
// either way up; the same dot twice counts once).
std::vector<InkLoop> ink_outline(std::span<const DotCentre> dots, double radius);

}  // namespace devices::printer
