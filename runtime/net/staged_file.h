#pragma once
// A file written under a hidden name beside its final one and renamed into
// place only when it is complete, so that a transfer or an extraction cut
// half way never leaves a partial file under the final name (and the folder
// listings the imports read skip the hidden one).
#include <QFile>

#include <cstdint>
#include <string>

namespace kw::rt {

class StagedFile {
public:
    // `nativeFinal` is the native path the file gets at commit; its folder
    // must exist. Throws err::IoFailure when the hidden file cannot be made.
    explicit StagedFile(std::string nativeFinal);
    ~StagedFile(); // discards what was not committed
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool write(const char* data, size_t size);
    int64_t written() const noexcept { return written_; }

    // Flushes to disk and closes the hidden file (several may then wait
    // for their commit without holding files open). Throws err::IoFailure.
    void close();
    // Closes when still open and renames over the final name, replacing it.
    // Throws err::IoFailure.
    void commit();
    void discard();

    const std::string& finalPath() const noexcept { return final_; }

private:
    std::string final_;
    QFile file_;
    int64_t written_ = 0;
    bool done_ = false;
};

} // namespace kw::rt
