/*
 * Works out percent, remaining bytes and rate from running totals, each rounded to the nearest
 * whole number: 420 of 1000 bytes after 2000 ms give 42%, 580 and 210.
 */
#include "comm/session/session_progress.h"

#include <cmath>

namespace kw::comm {

namespace {

std::string whole(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

} // namespace

std::optional<ProgressTexts> progressTexts(double bytes, double reads, double fileSize, int64_t startMs, int64_t nowMs)
{
    if (fileSize <= 0 || reads <= 0)
        return std::nullopt;
    ProgressTexts t;
    t.percent = whole(bytes / fileSize * 100) + "%";
    t.remaining = whole(fileSize - bytes);
    const double seconds = static_cast<double>(nowMs - startMs) / 1000.0;
    // A start time of zero or below also leaves the rate empty.
    if (startMs > 0 && seconds >= 1.0)
        t.rate = whole(bytes / seconds);
    return t;
}

} // namespace kw::comm
