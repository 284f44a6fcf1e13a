#include "runtime/table/file_lock.h"

#include <cerrno>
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

} // namespace kw::rt
