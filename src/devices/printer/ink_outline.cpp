// SPDX-License-Identifier: GPL-3.0-or-later
// The union's outline: each dot's edge minus the parts inside its
// neighbours, then the pieces joined end to start into loops. Two dots whose
// edges cross meet at a point that ends a piece of one and starts a piece
// of the other, so the joining is a search for the piece that starts where
// the last one ended.
#include "devices/printer/ink_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <utility>

namespace devices::printer {
namespace {

constexpr double TAU = 2 * std::numbers::pi;

struct Interval {
    double from;
    double to;
};

// The key of the cell (x, y) of a grid that a hash map holds.
uint64_t cell_key(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xFFFFFFFFu);
}

// The dots once each, in a grid of cells as wide as a dot, for finding the
// dots that overlap one.
class DotGrid {
public:
    DotGrid(std::span<const DotCentre> dots, double radius) : cell_(2 * radius) {
        const double same = radius * 1e-9;
        for (const DotCentre& d : dots) {
            bool seen = false;
            for (size_t i : near(d))
                seen = seen || (std::abs(dots_[i].x - d.x) <= same && std::abs(dots_[i].y - d.y) <= same);
            if (seen) continue;
            cells_[cell_key(cell_of(d.x), cell_of(d.y))].push_back(dots_.size());
            dots_.push_back(d);
        }
    }
    const std::vector<DotCentre>& dots() const { return dots_; }
    // The dots in the cells around `d`'s.
    std::vector<size_t> near(const DotCentre& d) const {
        std::vector<size_t> found;
        const int64_t cx = cell_of(d.x), cy = cell_of(d.y);
        for (int64_t y = cy - 1; y <= cy + 1; ++y)
            for (int64_t x = cx - 1; x <= cx + 1; ++x)
                if (const auto it = cells_.find(cell_key(x, y)); it != cells_.end())
                    found.insert(found.end(), it->second.begin(), it->second.end());
        return found;
    }

private:
    int64_t cell_of(double v) const { return static_cast<int64_t>(std::floor(v / cell_)); }

    double cell_;
    std::vector<DotCentre> dots_;
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
};

// The angles of dot `i`'s edge that lie inside other dots, merged, within
// [0, TAU) (an interval across 0 is split in two).
std::vector<Interval> covered(const DotGrid& grid, size_t i, double radius) {
    const DotCentre& c = grid.dots()[i];
    std::vector<Interval> parts;
    for (size_t j : grid.near(c)) {
        if (j == i) continue;
        const double dx = grid.dots()[j].x - c.x, dy = grid.dots()[j].y - c.y;
        const double distance = std::hypot(dx, dy);
        if (distance >= 2 * radius) continue;
        double middle = std::atan2(dy, dx);
        if (middle < 0) middle += TAU;
        const double half = std::acos(distance / (2 * radius));
        const double from = middle - half, to = middle + half;
        if (from < 0) {
            parts.push_back({from + TAU, TAU});
            parts.push_back({0, to});
        } else if (to > TAU) {
            parts.push_back({from, TAU});
            parts.push_back({0, to - TAU});
        } else {
            parts.push_back({from, to});
        }
    }
    std::sort(parts.begin(), parts.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });
    std::vector<Interval> merged;
    for (const Interval& p : parts) {
        if (!merged.empty() && p.from <= merged.back().to) merged.back().to = std::max(merged.back().to, p.to);
        else merged.push_back(p);
    }
    return merged;
}

// The pieces of dot `i`'s edge outside every other dot.
void add_free_arcs(const DotGrid& grid, size_t i, double radius, std::vector<InkArc>& arcs) {
    const DotCentre& c = grid.dots()[i];
    const std::vector<Interval> inside = covered(grid, i, radius);
    if (inside.empty()) {
        arcs.push_back({c.x, c.y, 0, TAU});
        return;
    }
    // The gaps between the covered intervals, the last one round past TAU.
    for (size_t k = 0; k < inside.size(); ++k) {
        const double from = inside[k].to;
        const double to = k + 1 < inside.size() ? inside[k + 1].from : inside[0].from + TAU;
        if (to - from > 1e-12) arcs.push_back({c.x, c.y, from, to});
    }
}

DotCentre point_at(const InkArc& a, double angle, double radius) {
    return {a.x + radius * std::cos(angle), a.y + radius * std::sin(angle)};
}

}  // namespace

std::vector<InkLoop> ink_outline(std::span<const DotCentre> dots, double radius) {
    const DotGrid grid(dots, radius);
    std::vector<InkArc> arcs;
    for (size_t i = 0; i < grid.dots().size(); ++i) add_free_arcs(grid, i, radius, arcs);

    // Where each arc starts, in a grid of cells a little larger than the
    // error of the arithmetic.
    const double tolerance = radius * 1e-6;
    const auto cell = [&](double v) { return static_cast<int64_t>(std::floor(v / tolerance)); };
    std::unordered_multimap<uint64_t, size_t> starts;
    for (size_t k = 0; k < arcs.size(); ++k) {
        const DotCentre p = point_at(arcs[k], arcs[k].from, radius);
        starts.emplace(cell_key(cell(p.x), cell(p.y)), k);
    }
    std::vector<bool> used(arcs.size());
    const auto next_after = [&](size_t k) -> size_t {
        const DotCentre end = point_at(arcs[k], arcs[k].to, radius);
        size_t best = arcs.size();
        double best_distance = 2 * tolerance;
        for (int64_t y = cell(end.y) - 1; y <= cell(end.y) + 1; ++y)
            for (int64_t x = cell(end.x) - 1; x <= cell(end.x) + 1; ++x) {
                const auto [first, last] = starts.equal_range(cell_key(x, y));
                for (auto it = first; it != last; ++it) {
                    const DotCentre p = point_at(arcs[it->second], arcs[it->second].from, radius);
                    const double distance = std::hypot(p.x - end.x, p.y - end.y);
                    if (!used[it->second] && distance < best_distance) best = it->second, best_distance = distance;
                }
            }
        return best;
    };

    std::vector<InkLoop> loops;
    for (size_t first = 0; first < arcs.size(); ++first) {
        if (used[first]) continue;
        InkLoop loop;
        for (size_t k = first; k < arcs.size() && !used[k]; k = next_after(k)) {
            used[k] = true;
            loop.push_back(arcs[k]);
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace devices::printer
