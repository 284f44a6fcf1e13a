#pragma once
// Operating-system locks that keep a table held exclusively away from every
// other program and every other open of it, this program's included.
namespace kw::rt {

enum class LockKind { Shared, Exclusive };

// Takes the lock without waiting; false when another open holds a lock that
// conflicts with it.
bool tryLockFile(int fd, LockKind kind);
void unlockFile(int fd);

} // namespace kw::rt
