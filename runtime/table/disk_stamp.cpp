/*
 * Reads a table file's identity and stamp through an open descriptor, and moves its modification
 * time on after a write. Order matters: the stamp given to advanceStamp has to be read before the
 * write, since the new time is measured against it. Failed system calls are not reported; they
 * yield default values or end the attempt.
 */
#include "runtime/table/disk_stamp.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw::rt {

namespace {

int64_t nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

timespec fromNanoseconds(int64_t ns)
{
    timespec t{};
    t.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    t.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    return t;
}

} // namespace

FileIdentity fileIdentity(int fd) noexcept
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

DiskStamp readDiskStamp(int fd) noexcept
{
    DiskStamp s;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return s;
    s.modifiedNs = nanoseconds(st.st_mtim);
    s.size = static_cast<uint64_t>(st.st_size);
    unsigned char b[4] = {};
    // Joined lowest byte first whatever the machine's own order: 05 01 00 00 gives 261. A short
    // read leaves the count at 0, and pread does not move the descriptor's offset.
    if (::pread(fd, b, 4, 4) == 4)
        s.recordCount = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    return s;
}

void advanceStamp(int fd, const DiskStamp& before) noexcept
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // With the clock at or behind the old time, the first try is one nanosecond past it.
    int64_t want = std::max(nanoseconds(now), before.modifiedNs + 1);
    // File systems keep times to their own precision: step up until the
    // time they store lies past the one before.
    for (const int64_t step : {int64_t{1'000}, int64_t{1'000'000}, int64_t{1'000'000'000}, int64_t{2'000'000'000}}) {
        const timespec times[2] = {{0, UTIME_OMIT}, fromNanoseconds(want)};
        if (::futimens(fd, times) != 0)
            return;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || nanoseconds(st.st_mtim) > before.modifiedNs)
            return;
        want = before.modifiedNs + step;
    }
}

} // namespace kw::rt
