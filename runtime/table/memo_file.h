#pragma once
// The memo file beside a table: .fpt (big-endian header with the next free
// block and the block size; each memo is a block header of type and length
// followed by its bytes) or the .dbt of dBase III tables (512-byte blocks,
// text ended by 0x1A). Every memo written gets new blocks at the end of the
// file: the blocks a row points to are never written over, so a row that
// is not yet written keeps its old memo whatever happens meanwhile (a pack
// gives the room of replaced memos back).
#include "runtime/table/storage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kw::rt {

enum class MemoFormat { Fpt, Dbt };

inline constexpr uint32_t kDefaultMemoBlockSize = 64;
inline constexpr uint32_t kMemoHeaderSize = 512;

// Block types of an .fpt memo.
inline constexpr uint32_t kMemoPicture = 0;
inline constexpr uint32_t kMemoText = 1;

class MemoFile {
public:
    // Reads the header of an existing memo file; throws 41 when it is not one.
    MemoFile(std::unique_ptr<Storage> storage, MemoFormat format, std::string path);
    // Writes the header of a new, empty memo file.
    static std::unique_ptr<MemoFile> create(std::unique_ptr<Storage> storage, MemoFormat format, std::string path,
                                            uint32_t blockSize = kDefaultMemoBlockSize);

    MemoFormat format() const noexcept { return format_; }
    uint32_t blockSize() const noexcept { return blockSize_; }
    const std::string& path() const noexcept { return path_; }
    Storage& storage() noexcept { return *storage_; }

    // The bytes of the memo at a block (block 0: empty). Throws 41 for a block
    // outside the file or a length that runs past its end.
    std::string read(uint32_t block, uint32_t* type = nullptr);

    // Writes a memo in new blocks and returns the first (0 for empty bytes).
    uint32_t write(std::string_view bytes, uint32_t type = kMemoText);

    // Empties the file down to its header.
    void reset();
    void sync() { storage_->sync(); }

private:
    uint32_t firstBlock() const noexcept;
    uint32_t allocate(uint32_t blocks);
    void writeNextFree();

    std::unique_ptr<Storage> storage_;
    MemoFormat format_;
    std::string path_;
    uint32_t blockSize_ = kDefaultMemoBlockSize;
    uint32_t nextFree_ = 0;
};

} // namespace kw::rt
