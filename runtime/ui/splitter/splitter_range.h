#pragma once
// Where a splitter bar may stand in its container. Positions are the bar's
// near edge (left for a vertical bar, top for a horizontal one), in pixels
// from the container's near edge.
namespace kw::rt {

// A range setting: below 1 a fraction of the container's extent, from 1 up
// pixels; 0 or less sets no limit.
struct SplitterRange {
    double minimum = 0;
    double maximum = 0;
};

struct SplitterLimits {
    int low = 0;
    int high = 0;
    bool empty() const { return low > high; }
};

// The range within an extent, narrowed so that the bar keeps at least twice
// its thickness between itself and the near edge and three times its
// thickness between itself and the far edge.
SplitterLimits splitterLimits(SplitterRange range, int extent, int thickness);

// The nearest allowed position; a position is kept as it is when the
// container is too small to allow any.
int clampSplitter(int position, SplitterLimits limits);

// The fraction of the extent at which the bar's centre stands, and the
// position that puts the centre at a fraction of another extent.
double centreFraction(int position, int thickness, int extent);
int positionAtFraction(double fraction, int thickness, int extent);

} // namespace kw::rt
