#pragma once
// What the three progress boxes of a session form show for one progress
// event of the transfer client: percent complete, bytes remaining and bytes
// per second of the current file (nfilesize bytes, begun at dfilestart).
// Nothing changes while no file size is given or before the first buffer
// read. Bytes per second need at least one second of transfer: before that
// the box shows nothing.
#include <cstdint>
#include <optional>
#include <string>

namespace kw::comm {

struct ProgressTexts {
    std::string percent;   // "42%"
    std::string remaining; // "1234"
    std::string rate;      // "5678", or "" in the first second
};

std::optional<ProgressTexts> progressTexts(double bytes, double reads, double fileSize, int64_t startMs, int64_t nowMs);

} // namespace kw::comm
