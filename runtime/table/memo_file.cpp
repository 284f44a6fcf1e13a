/*
 * Stores memos as runs of whole blocks in a Storage, in two layouts that differ in byte order,
 * block size and how a memo's end is known. The constructor takes the block size and next free
 * block from the header; create writes a fresh header and then goes through that same constructor.
 * A write reserves blocks past the end of the file, stores the memo there and then updates the
 * header's pointer. The block number it returns is what read takes later.
 */
#include "runtime/table/memo_file.h"

#include "runtime/value/error.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kw::rt {

namespace {

constexpr uint64_t kMaxMemoFile = 0x7FFFFFFFull;
constexpr uint32_t kDbtBlock = 512;

uint32_t be32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
void putBe32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
uint32_t le32(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
void putLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

MemoFile::MemoFile(std::unique_ptr<Storage> storage, MemoFormat format, std::string path)
    : storage_(std::move(storage)), format_(format), path_(std::move(path))
{
    const auto invalid = [this](const char* why) {
        return RuntimeError(err::MemoFileInvalid, "Memo file '" + path_ + "' is missing or is invalid (" + why + ")");
    };
    uint8_t h[kMemoHeaderSize];
    if (storage_->readAt(0, h, sizeof h) != sizeof h)
        throw invalid("truncated header");
    if (format_ == MemoFormat::Fpt) {
        nextFree_ = be32(h);
        blockSize_ = static_cast<uint32_t>((h[6] << 8) | h[7]);
        if (blockSize_ == 0)
            blockSize_ = 1; // the platform's reading of block size 0
    } else {
        nextFree_ = le32(h);
        blockSize_ = kDbtBlock;
    }
    // Multiplied in 64 bits, because the product of two 32-bit values could wrap and pass the
    // limit.
    if (uint64_t{nextFree_} * blockSize_ > kMaxMemoFile)
        throw invalid("impossible block size or next free block");
}

std::unique_ptr<MemoFile> MemoFile::create(std::unique_ptr<Storage> storage, MemoFormat format, std::string path,
                                           uint32_t blockSize)
{
    if (format == MemoFormat::Dbt)
        blockSize = kDbtBlock;
    // The .fpt header has two bytes for the block size, and a size of 0 would divide by zero
    // below.
    blockSize = std::clamp<uint32_t>(blockSize, 1, 0xFFFF);
    uint8_t h[kMemoHeaderSize] = {};
    // The header rounded up to whole blocks: 64-byte blocks give 8, while 1024-byte blocks give 1,
    // so the first memo then starts at byte 1024.
    const uint32_t first = (kMemoHeaderSize + blockSize - 1) / blockSize;
    if (format == MemoFormat::Fpt) {
        putBe32(h, first);
        h[6] = static_cast<uint8_t>(blockSize >> 8);
        h[7] = static_cast<uint8_t>(blockSize);
    } else {
        putLe32(h, first);
        h[16] = 0x03;
    }
    // Old contents must go, since allocate places new memos by the file's size.
    storage->truncate(0);
    storage->writeAt(0, h, sizeof h);
    return std::make_unique<MemoFile>(std::move(storage), format, std::move(path));
}

uint32_t MemoFile::firstBlock() const noexcept { return (kMemoHeaderSize + blockSize_ - 1) / blockSize_; }

std::string MemoFile::read(uint32_t block, uint32_t* type)
{
    // Set before any return, so empty memos and .dbt memos report text.
    if (type)
        *type = kMemoText;
    if (block == 0)
        return {};
    const auto invalid = [this, block](const char* why) {
        return RuntimeError(err::MemoFileInvalid, "Memo file '" + path_ + "' is missing or is invalid (block " +
                                                      std::to_string(block) + ": " + why + ")");
    };
    const uint64_t size = storage_->size();
    const uint64_t offset = uint64_t{block} * blockSize_;
    // Blocks below the first one lie in the header and hold no memo.
    if (block < firstBlock() || offset >= size)
        throw invalid("beyond the memo file");
    if (format_ == MemoFormat::Fpt) {
        uint8_t bh[8];
        if (offset + 8 > size || storage_->readAt(offset, bh, 8) != 8)
            throw invalid("beyond the memo file");
        const uint32_t len = be32(bh + 4);
        // Checked before the string is made, so a damaged length cannot ask for up to 4 GB of
        // memory.
        if (offset + 8 + len > size)
            throw invalid("length runs past the end");
        if (type)
            *type = be32(bh);
        std::string out(len, '\0');
        storage_->readExact(offset + 8, out.data(), len);
        return out;
    }
    // dBase III: the text runs to the first end mark.
    std::string out;
    char buf[kDbtBlock];
    uint64_t pos = offset;
    // The mark may lie in a later chunk; a text without one runs to the end of the file.
    while (pos < size) {
        const size_t n = storage_->readAt(pos, buf, sizeof buf);
        if (n == 0)
            break;
        const void* end = std::memchr(buf, 0x1A, n);
        if (end) {
            out.append(buf, static_cast<size_t>(static_cast<const char*>(end) - buf));
            return out;
        }
        out.append(buf, n);
        pos += n;
    }
    return out;
}

uint32_t MemoFile::allocate(uint32_t blocks)
{
    // New blocks go at the end of the file: a next-free pointer that lags
    // behind it would overwrite memos, one far beyond it would leave a hole.
    const uint64_t size = storage_->size();
    // Rounds a partly filled last block up: a file of 1000 bytes with 64-byte blocks gives 16, so
    // the memo starts at byte 1024.
    const uint64_t used = (size + blockSize_ - 1) / blockSize_;
    const uint64_t at = std::max<uint64_t>(firstBlock(), used);
    // As a block has at least one byte, this limit also keeps both block numbers below within 32
    // bits.
    if ((at + blocks) * blockSize_ > kMaxMemoFile)
        throw RuntimeError(err::IoFailure, "Memo file '" + path_ + "' would grow beyond 2 GB");
    nextFree_ = static_cast<uint32_t>(at + blocks);
    return static_cast<uint32_t>(at);
}

// Both formats keep the pointer in the first four bytes, so the rest of the header stays as it is.
void MemoFile::writeNextFree()
{
    uint8_t b[4];
    if (format_ == MemoFormat::Fpt)
        putBe32(b, nextFree_);
    else
        putLe32(b, nextFree_);
    storage_->writeAt(0, b, 4);
}

uint32_t MemoFile::write(std::string_view bytes, uint32_t type)
{
    // Takes no blocks; read turns block 0 back into an empty memo, and the type given here is not
    // kept.
    if (bytes.empty())
        return 0;
    if (bytes.size() > kMaxMemoFile)
        throw RuntimeError(err::IoFailure, "Memo too large for '" + path_ + "'");
    if (format_ == MemoFormat::Dbt) {
        // Two end marks follow the text: 510 bytes fill one block exactly, 511 need two.
        const uint64_t total = bytes.size() + 2;
        const auto blocks = static_cast<uint32_t>((total + kDbtBlock - 1) / kDbtBlock);
        const uint32_t at = allocate(blocks);
        std::vector<char> buf(static_cast<size_t>(blocks) * kDbtBlock, '\0');
        std::memcpy(buf.data(), bytes.data(), bytes.size());
        buf[bytes.size()] = buf[bytes.size() + 1] = 0x1A;
        storage_->writeAt(uint64_t{at} * kDbtBlock, buf.data(), buf.size());
        // Comes after the data, so if that write throws, the header in the file keeps its old
        // pointer.
        writeNextFree();
        return at;
    }
    // Eight bytes of type and length come first: with 64-byte blocks, 56 bytes of memo fit in one
    // block and 57 take two.
    const uint64_t total = bytes.size() + 8;
    const auto blocks = static_cast<uint32_t>((total + blockSize_ - 1) / blockSize_);
    const uint32_t at = allocate(blocks);
    // The block is padded to its end so the file length stays a whole number of blocks.
    std::vector<uint8_t> buf(static_cast<size_t>(blocks) * blockSize_, 0);
    putBe32(buf.data(), type);
    putBe32(buf.data() + 4, static_cast<uint32_t>(bytes.size()));
    std::memcpy(buf.data() + 8, bytes.data(), bytes.size());
    storage_->writeAt(uint64_t{at} * blockSize_, buf.data(), buf.size());
    writeNextFree();
    return at;
}

void MemoFile::reset()
{
    // The block size in the header survives, but block numbers handed out earlier no longer lead
    // to their memos.
    storage_->truncate(kMemoHeaderSize);
    nextFree_ = firstBlock();
    writeNextFree();
}

} // namespace kw::rt
