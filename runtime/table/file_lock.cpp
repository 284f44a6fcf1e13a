#include "runtime/table/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <ctime>
#include <sys/file.h>

namespace kw::rt {

// flock() locks belong to the open file description, so a second open in the
// same process conflicts just as another program does.
bool tryLockFile(int fd, LockKind kind)
{
    const int op = (kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (;;) {
        if (::flock(fd, op) == 0)
            return true;
        if (errno == EWOULDBLOCK)
            return false;
        // A file system without locks cannot keep anyone out; opening
        // anyway is what the platform does there too.
        if (errno != EINTR)
            return true;
    }
}

void unlockFile(int fd) { ::flock(fd, LOCK_UN); }

namespace {

enum class Wait { No, Yes };

// Open-file-description locks where the system has them; the older
// per-process locks otherwise (then two opens in one program share them).
int rangeCommand(Wait wait, bool ofd)
{
#ifdef F_OFD_SETLK
    if (ofd)
        return wait == Wait::Yes ? F_OFD_SETLKW : F_OFD_SETLK;
#else
    (void)ofd;
#endif
    return wait == Wait::Yes ? F_SETLKW : F_SETLK;
}

bool rangeLock(int fd, short type, uint64_t start, uint64_t length, Wait wait)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(length);
    bool ofd = true;
    for (;;) {
        if (::fcntl(fd, rangeCommand(wait, ofd), &fl) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EINVAL && ofd) {
            ofd = false;
            continue;
        }
        if (errno == EAGAIN || errno == EACCES || errno == EDEADLK)
            return false;
        return true; // no locks on this file system
    }
}

} // namespace

bool tryLockRange(int fd, uint64_t start, uint64_t length) { return rangeLock(fd, F_WRLCK, start, length, Wait::No); }

void lockRangeWait(int fd, uint64_t start, uint64_t length)
{
    // A deadlock between two programs is reported by some systems; waiting
    // on is all a writer can do, so try again after a pause.
    while (!rangeLock(fd, F_WRLCK, start, length, Wait::Yes)) {
        struct timespec pause {
            0, 1'000'000
        };
        ::nanosleep(&pause, nullptr);
    }
}

void unlockRange(int fd, uint64_t start, uint64_t length) { rangeLock(fd, F_UNLCK, start, length, Wait::No); }

bool rangeLockedElsewhere(int fd, uint64_t start, uint64_t length)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(length);
#ifdef F_OFD_GETLK
    if (::fcntl(fd, F_OFD_GETLK, &fl) == 0)
        return fl.l_type != F_UNLCK;
#endif
    fl.l_type = F_WRLCK;
    if (::fcntl(fd, F_GETLK, &fl) == 0)
        return fl.l_type != F_UNLCK;
    return false;
}

} // namespace kw::rt
