/*
 * Writes and reads index files: the table's signature, then each tag with its sorted entries,
 * closed by a checksum over everything before it. Writer builds the whole image in memory and
 * writeIndexFile puts it on disk in one replacement; readIndexFile checks magic and checksum
 * first, then walks the body with Reader and rebuilds the tags. Both sides must keep the same
 * field order and widths, as nothing in the data marks where a field begins. Unsound content ends
 * in damaged(), so a caller gets either complete contents or an error.
 */
#include "runtime/table/cdx_file.h"

#include "runtime/value/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace kw::rt {

namespace {

constexpr char kMagic[8] = {'K', 'W', 'I', 'D', 'X', 0x1A, 0x01, 0x00};

// Writer and reader share this hash, so any change to it makes existing files fail their checksum.
uint64_t fnv1a(const char* p, size_t n)
{
    uint64_t h = 1469598103934665603ULL;
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(p[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

class Writer {
public:
    template <typename T>
    void put(T v)
    {
        // The lowest byte goes first whatever the host's byte order: a uint16_t of 0x0102 is
        // written as 02 01.
        for (size_t i = 0; i < sizeof(T); ++i)
            out.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    }
    void bytes(std::string_view s) { out.append(s); }
    std::string out;
};

[[noreturn]] void damaged(const std::string& path, const char* why)
{
    throw RuntimeError(err::IndexMismatch,
                       "Index file '" + path + "' does not match the table (" + std::string(why) + ")");
}

class Reader {
public:
    // Keeps references to data and path, so both must outlive the reader. The end is where the
    // checksum begins, which keeps get() and bytes() out of it.
    Reader(const std::string& data, size_t end, const std::string& path) : d_(data), end_(end), path_(path) {}
    template <typename T>
    T get()
    {
        need(sizeof(T));
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= uint64_t{static_cast<unsigned char>(d_[pos_ + i])} << (8 * i);
        pos_ += sizeof(T);
        return static_cast<T>(v);
    }
    std::string bytes(size_t n)
    {
        need(n);
        std::string s = d_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    size_t pos() const noexcept { return pos_; }

private:
    void need(size_t n) const
    {
        // pos_ never passes end_, so the subtraction cannot wrap below zero.
        if (n > end_ - pos_)
            damaged(path_, "cut short");
    }
    const std::string& d_;
    size_t end_;
    size_t pos_ = 0;
    const std::string& path_;
};

// An empty key is accepted for every type; apart from text, unset and logical keys, a key that is
// not empty has exactly 8 bytes.
bool validKeyLength(KeyType t, size_t n)
{
    switch (t) {
    case KeyType::Text:
    case KeyType::Unset: return n <= kMaxKeyBytes;
    case KeyType::Logical: return n <= 1;
    default: return n == 0 || n == 8;
    }
}

// Keeps the case of a file found in the table's folder, as the platform's
// names are matched without regard to case.
std::string companionPath(const std::string& tablePath, const char* extLower)
{
    const QFileInfo fi(QString::fromStdString(tablePath));
    const QString base = fi.completeBaseName();
    QDir dir = fi.absoluteDir();
    const QString wanted = base + "." + QString::fromLatin1(extLower);
    // The wildcard only narrows the listing; the comparison below picks the exact name, so
    // Orders.DBF finds an existing orders.CDX.
    const QStringList found = dir.entryList(QStringList{base + ".*"}, QDir::Files | QDir::Hidden);
    for (const QString& f : found)
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(f).toStdString();
    const QString ext = fi.suffix();
    // An extension without letters equals both its upper and its lower form, and the second test
    // makes it count as lower case. ORDERS.DBF gives ORDERS.CDX, Orders.dbf gives Orders.cdx.
    const bool upper = !ext.isEmpty() ? ext == ext.toUpper() && ext != ext.toLower() : false;
    const QString e = upper ? QString::fromLatin1(extLower).toUpper() : QString::fromLatin1(extLower);
    return fi.dir().filePath(base + "." + e).toStdString();
}

} // namespace

void writeIndexFile(const std::string& path, const TableSignature& s, const std::vector<const IndexTag*>& tags)
{
    Writer w;
    w.bytes(std::string_view(kMagic, sizeof kMagic));
    w.put<uint32_t>(s.recordCount);
    w.put<uint16_t>(s.headerLength);
    w.put<uint16_t>(s.recordLength);
    w.put<uint64_t>(s.fileSize);
    w.put<uint64_t>(static_cast<uint64_t>(s.modifiedNs));
    w.put<uint32_t>(static_cast<uint32_t>(tags.size()));
    for (const IndexTag* t : tags) {
        w.put<uint8_t>(static_cast<uint8_t>(t->name().size()));
        w.bytes(t->name());
        w.put<uint16_t>(static_cast<uint16_t>(t->keyExpression().size()));
        w.bytes(t->keyExpression());
        w.put<uint16_t>(static_cast<uint16_t>(t->forExpression().size()));
        w.bytes(t->forExpression());
        w.put<uint8_t>(t->descending() ? 1 : 0);
        // Stored as the enum's number, so renumbering KeyType would change the meaning of existing
        // files.
        w.put<uint8_t>(static_cast<uint8_t>(t->keyType()));
        w.put<uint32_t>(static_cast<uint32_t>(t->size()));
        for (const TagEntry& e : t->entries()) {
            w.put<uint8_t>(static_cast<uint8_t>(e.key.size()));
            w.bytes(e.key);
            w.put<uint32_t>(e.recno);
        }
    }
    w.put<uint64_t>(fnv1a(w.out.data(), w.out.size()));

    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // in any of the three steps leaves the former index file as it was.
    QSaveFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(w.out.data(), static_cast<qint64>(w.out.size())) != static_cast<qint64>(w.out.size()) || !f.commit())
        throw RuntimeError(err::IoFailure, "Cannot write index file '" + path + "'");
}

IndexFileContents readIndexFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.exists())
        throw RuntimeError(err::FileNotFound, "File '" + path + "' does not exist");
    if (!f.open(QIODevice::ReadOnly))
        throw RuntimeError(err::ReadError, "Error reading file '" + path + "'");
    const QByteArray all = f.readAll();
    const std::string data(all.constData(), static_cast<size_t>(all.size()));
    // The size test comes first so that memcmp and the subtraction below stay within the data.
    if (data.size() < sizeof kMagic + 8 || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0)
        damaged(path, "not an index file of this system");
    const size_t body = data.size() - 8;
    uint64_t stored = 0;
    for (size_t i = 0; i < 8; ++i)
        stored |= uint64_t{static_cast<unsigned char>(data[body + i])} << (8 * i);
    if (stored != fnv1a(data.data(), body))
        damaged(path, "checksum");

    Reader r(data, body, path);
    r.bytes(sizeof kMagic);
    IndexFileContents c;
    c.signature.recordCount = r.get<uint32_t>();
    c.signature.headerLength = r.get<uint16_t>();
    c.signature.recordLength = r.get<uint16_t>();
    c.signature.fileSize = r.get<uint64_t>();
    c.signature.modifiedNs = static_cast<int64_t>(r.get<uint64_t>());
    const uint32_t tagCount = r.get<uint32_t>();
    if (tagCount > 10000)
        damaged(path, "tag count");
    for (uint32_t i = 0; i < tagCount; ++i) {
        std::string name = r.bytes(r.get<uint8_t>());
        std::string expr = r.bytes(r.get<uint16_t>());
        std::string forExpr = r.bytes(r.get<uint16_t>());
        const uint8_t desc = r.get<uint8_t>();
        const uint8_t type = r.get<uint8_t>();
        // The type has to be in range before it is cast to KeyType below; the test relies on
        // Logical being the highest value.
        if (desc > 1 || type > static_cast<uint8_t>(KeyType::Logical) || name.empty() || expr.empty())
            damaged(path, "tag definition");
        auto tag = std::make_unique<IndexTag>(name, expr, forExpr, desc == 1);
        tag->setKeyType(static_cast<KeyType>(type));
        const uint32_t n = r.get<uint32_t>();
        // A tag cannot hold more entries than the table has records. Tested before the reserve, so
        // that the reservation is bounded by that count.
        if (n > c.signature.recordCount)
            damaged(path, "entry count");
        std::vector<TagEntry> entries;
        entries.reserve(n);
        for (uint32_t k = 0; k < n; ++k) {
            TagEntry e;
            const uint8_t len = r.get<uint8_t>();
            if (!validKeyLength(tag->keyType(), len))
                damaged(path, "key length");
            e.key = r.bytes(len);
            e.recno = r.get<uint32_t>();
            if (e.recno < 1 || e.recno > c.signature.recordCount)
                damaged(path, "record number");
            entries.push_back(std::move(e));
        }
        if (!tag->assignSorted(std::move(entries)))
            damaged(path, "entries out of order");
        for (const auto& other : c.tags)
            if (other->name() == tag->name())
                damaged(path, "tag named twice");
        c.tags.push_back(std::move(tag));
    }
    // Every byte before the checksum must be used up; leftovers mean that the counts do not
    // describe the content.
    if (r.pos() != body)
        damaged(path, "trailing bytes");
    return c;
}

std::string structuralIndexPath(const std::string& tablePath) { return companionPath(tablePath, "cdx"); }

std::string standaloneIndexPath(const std::string& name)
{
    const QFileInfo fi(QString::fromStdString(name));
    if (fi.suffix().isEmpty())
        return name + ".idx";
    return name;
}

} // namespace kw::rt
