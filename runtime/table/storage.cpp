/*
 * Reads and writes the bytes of a table at given offsets, through a file descriptor or in a string
 * held in memory, behind one Storage interface. openFileStorage opens the file, turns a system
 * error into a run-time error and hands the descriptor to a PosixStorage, which closes it when
 * destroyed. The offset comes with each read or write, so no file position is carried from one
 * call to the next. Locking is left to the caller, who gets the descriptor from fd().
 */
#include "runtime/table/storage.h"

#include "runtime/value/error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw::rt {

namespace {

// Beyond this a table or memo file is no longer one the platform can open.
constexpr uint64_t kMaxFileSize = 0x7FFFFFFFull;

[[noreturn]] void readFailed(const std::string& what, int e)
{
    throw RuntimeError(err::ReadError, "Error reading file " + what + ": " + std::strerror(e));
}

[[noreturn]] void writeFailed(const std::string& what, int e)
{
    throw RuntimeError(err::IoFailure, "Input/output error writing " + what + ": " + std::strerror(e));
}

class PosixStorage : public Storage {
public:
    PosixStorage(int fd, std::string path, bool writable) : fd_(fd), path_(std::move(path)), writable_(writable) {}
    ~PosixStorage() override { ::close(fd_); }

    size_t readAt(uint64_t offset, void* buf, size_t n) override
    {
        size_t done = 0;
        auto* p = static_cast<char*>(buf);
        while (done < n) {
            // pread may return fewer bytes than asked, so the loop goes on from offset + done
            // until n bytes are in or a 0 marks the end of the file. Asking for 100 bytes at
            // offset 50 of a 120-byte file returns 70.
            const ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
            if (r < 0) {
                // A signal that arrives before any byte has moved is no failure; the same piece is
                // asked for again.
                if (errno == EINTR)
                    continue;
                readFailed(path_, errno);
            }
            if (r == 0)
                break;
            done += static_cast<size_t>(r);
        }
        return done;
    }

    void writeAt(uint64_t offset, const void* buf, size_t n) override
    {
        // The limit is on the end of the write and is tested before a byte goes out: a write
        // ending at 2147483647 passes, one ending at 2147483648 throws.
        if (offset + n > kMaxFileSize)
            throw RuntimeError(err::IoFailure, "File " + path_ + " would grow beyond 2 GB");
        size_t done = 0;
        const auto* p = static_cast<const char*>(buf);
        while (done < n) {
            const ssize_t r = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                writeFailed(path_, errno);
            }
            done += static_cast<size_t>(r);
        }
    }

    uint64_t size() override
    {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            readFailed(path_, errno);
        return static_cast<uint64_t>(st.st_size);
    }

    void truncate(uint64_t size) override
    {
        if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
            writeFailed(path_, errno);
    }

    void sync() override
    {
        if (::fsync(fd_) != 0)
            writeFailed(path_, errno);
    }

    int fd() const override { return fd_; }
    bool writable() const override { return writable_; }

private:
    int fd_;
    std::string path_;
    bool writable_;
};

} // namespace

void Storage::readExact(uint64_t offset, void* buf, size_t n)
{
    if (readAt(offset, buf, n) != n)
        throw RuntimeError(err::ReadError, "Error reading file: unexpected end of file");
}

std::unique_ptr<Storage> openFileStorage(const std::string& path, FileAccess access, bool fallBackToRead)
{
    int flags = O_CLOEXEC;
    switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
    case FileAccess::Create: flags |= O_RDWR | O_CREAT; break;
    }
    int fd = ::open(path.c_str(), flags, 0666);
    bool writable = access != FileAccess::Read;
    // Only refused permission or a read-only file system leads to this second try; a missing file
    // keeps its error. If the second open fails too, the errno examined below is the one it set.
    if (fd < 0 && access == FileAccess::ReadWrite && fallBackToRead && (errno == EACCES || errno == EROFS)) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        writable = false;
    }
    if (fd < 0) {
        // Saved at once, because building the messages below may change errno.
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            throw RuntimeError(err::FileNotFound, "File '" + path + "' does not exist");
        if (e == EACCES || e == EROFS || e == EPERM)
            throw RuntimeError(err::FileAccessDenied, "Access to file '" + path + "' is denied");
        if (e == EISDIR)
            throw RuntimeError(err::NotATable, "'" + path + "' is not a table");
        throw RuntimeError(access == FileAccess::Create ? err::IoFailure : err::ReadError,
                           "Cannot open '" + path + "': " + std::strerror(e));
    }
    struct stat st {};
    // A directory can be opened for reading without an error, so the kind of file is checked on
    // the open descriptor. No PosixStorage owns the descriptor yet, hence the explicit close.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw RuntimeError(err::NotATable, "'" + path + "' is not a table");
    }
    return std::make_unique<PosixStorage>(fd, path, writable);
}

size_t MemoryStorage::readAt(uint64_t offset, void* buf, size_t n)
{
    // Besides reporting the end, this keeps the subtraction below from wrapping around.
    if (offset >= bytes_.size())
        return 0;
    const size_t k = std::min<uint64_t>(n, bytes_.size() - offset);
    std::memcpy(buf, bytes_.data() + offset, k);
    return k;
}

void MemoryStorage::writeAt(uint64_t offset, const void* buf, size_t n)
{
    if (offset + n > kMaxFileSize)
        throw RuntimeError(err::IoFailure, "File would grow beyond 2 GB");
    // A write beyond the end fills the gap with zero bytes: 10 bytes at offset 100 of a 40-byte
    // buffer make it 110 long, with 40 to 99 zero.
    if (offset + n > bytes_.size())
        bytes_.resize(offset + n, '\0');
    std::memcpy(bytes_.data() + offset, buf, n);
}

void MemoryStorage::truncate(uint64_t size)
{
    if (size > kMaxFileSize)
        throw RuntimeError(err::IoFailure, "File would grow beyond 2 GB");
    bytes_.resize(size, '\0');
}

} // namespace kw::rt
