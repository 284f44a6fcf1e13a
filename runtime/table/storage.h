#pragma once
// Where the bytes of a table or memo file live: a file on disk, or a buffer in
// memory (cursors, and opening bytes handed over whole). Reads past the end
// come back short; failures are run-time errors 1104 (read) and 1002 (write).
#include <cstdint>
#include <memory>
#include <string>

namespace kw::rt {

class Storage {
public:
    virtual ~Storage() = default;
    // Bytes read; fewer than asked only at the end of the file.
    virtual size_t readAt(uint64_t offset, void* buf, size_t n) = 0;
    virtual void writeAt(uint64_t offset, const void* buf, size_t n) = 0;
    virtual uint64_t size() = 0;
    virtual void truncate(uint64_t size) = 0;
    virtual void sync() = 0;
    // The descriptor of a file on disk (for locks), -1 in memory.
    virtual int fd() const { return -1; }
    virtual bool writable() const = 0;
    // Reads exactly n bytes or throws 1104.
    void readExact(uint64_t offset, void* buf, size_t n);
};

enum class FileAccess { Read, ReadWrite, Create };

// Opens (or with Create, creates when missing) a file; Create leaves
// emptying it to the caller, once it holds the lock. A file that does not
// exist is error 1; one that may not be opened is 1705. A ReadWrite open of a
// file that may only be read comes back read-only when `fallBackToRead`.
std::unique_ptr<Storage> openFileStorage(const std::string& path, FileAccess access, bool fallBackToRead = false);

class MemoryStorage : public Storage {
public:
    explicit MemoryStorage(std::string bytes = {}) : bytes_(std::move(bytes)) {}
    size_t readAt(uint64_t offset, void* buf, size_t n) override;
    void writeAt(uint64_t offset, const void* buf, size_t n) override;
    uint64_t size() override { return bytes_.size(); }
    void truncate(uint64_t size) override;
    void sync() override {}
    bool writable() const override { return true; }
    const std::string& bytes() const noexcept { return bytes_; }

private:
    std::string bytes_;
};

} // namespace kw::rt
