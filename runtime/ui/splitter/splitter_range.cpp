/*
 * Pure arithmetic for placing a splitter bar: limits from settings and sizes, clamping, and
 * conversion between an edge position and the fraction at which the bar's centre stands.
 */
#include "runtime/ui/splitter/splitter_range.h"

#include <algorithm>
#include <cmath>

namespace kw::rt {

namespace {
// A setting of exactly 1 is one pixel, not the whole extent.
double pixels(double setting, int extent) { return setting < 1 ? setting * extent : setting; }
} // namespace

SplitterLimits splitterLimits(SplitterRange range, int extent, int thickness)
{
    // For extent 500 and thickness 5 the limits start as 10 and 480; a minimum of 0.25 raises the
    // low one to 125, a maximum of 300 lowers the high one to 300. Settings can only narrow the
    // range.
    double low = 2.0 * thickness;
    double high = extent - 4.0 * thickness; // a gap of three thicknesses after the bar
    if (range.minimum > 0)
        low = std::max(low, pixels(range.minimum, extent));
    if (range.maximum > 0)
        high = std::min(high, pixels(range.maximum, extent));
    // The small tolerance absorbs floating-point error: 0.07 of 100 comes out slightly above 7 and
    // would otherwise be rounded up to 8.
    return {static_cast<int>(std::ceil(low - 1e-9)), static_cast<int>(std::floor(high + 1e-9))};
}

int clampSplitter(int position, SplitterLimits limits)
{
    // std::clamp requires low not to exceed high, so an empty range must be handled first.
    if (limits.empty())
        return position;
    return std::clamp(position, limits.low, limits.high);
}

double centreFraction(int position, int thickness, int extent)
{
    return extent > 0 ? (position + thickness / 2.0) / extent : 0.0;
}

// Undoes centreFraction: position 100 with thickness 4 in 400 gives 102 / 400 = 0.255, which in
// 800 gives 204 - 2 = 202.
int positionAtFraction(double fraction, int thickness, int extent)
{
    return static_cast<int>(std::lround(fraction * extent - thickness / 2.0));
}

} // namespace kw::rt
