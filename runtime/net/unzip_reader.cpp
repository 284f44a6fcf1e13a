/*
 * Reads a zip archive through libzip and unpacks chosen entries into a folder. Open fills two
 * parallel lists, one with names in code page 1252 for callers and one with the UTF-8 names; a
 * position in either is also libzip's index of the entry. ExtractAll and Extract boil down to a
 * list of such positions for extract, which checks all chosen entries, then unpacks each into a
 * staged file, then commits the staged files. Problems found on the way are thrown as RuntimeError
 * and end as false plus a text in lastError_.
 */
#include "runtime/net/unzip_reader.h"

#include "runtime/net/staged_file.h"
#include "runtime/net/zip_entry_name.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace kw::rt {

namespace fs = std::filesystem;

namespace {

// Entries smaller than this may pack as tightly as they like (a blank table).
constexpr double kRatioFloor = 1024.0 * 1024;
constexpr zip_int64_t kChunk = 64 * 1024;

[[noreturn]] void refuse(const std::string& entry, const std::string& why)
{
    throw RuntimeError(err::InvalidPath, "The archive entry \"" + utf8ToCp1252(entry) + "\" is refused: " + why + ".");
}

[[noreturn]] void damaged(const std::string& entry)
{
    throw RuntimeError(err::ReadError, "The archive entry \"" + utf8ToCp1252(entry) + "\" is damaged.");
}

// Compares whole path components, not characters, so the base /a/b accepts /a/b and /a/b/c but not
// /a/bc. Both paths have to be canonical, since a link or ".." in either would make the comparison
// meaningless.
bool within(const fs::path& inner, const fs::path& base)
{
    const auto [b, i] = std::mismatch(base.begin(), base.end(), inner.begin(), inner.end());
    return b == base.end();
}

// What the checking pass learned about one entry, kept for the writing pass.
struct Planned {
    zip_uint64_t index;
    std::string name; // as stored (UTF-8)
    std::string rel;  // checked relative path
    bool folder;
    // The declared unpacked size, which the bytes really read must match exactly.
    zip_uint64_t size;
    // Seconds since 1970, or 0 when the archive states no time; the file's time is then not set.
    time_t modified;
};

// Lets a unique_ptr close an entry's read handle, also when a refusal throws halfway through its
// data.
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

UnzipReader::UnzipReader(QObject* parent) : QObject(parent) {}

UnzipReader::~UnzipReader() { Close(); }

bool UnzipReader::fail(const std::string& text)
{
    lastError_ = toQString(text);
    return false;
}

void UnzipReader::Close()
{
    // An archive opened for reading has nothing to write back, so it is discarded, not closed.
    if (archive_)
        zip_discard(archive_);
    archive_ = nullptr;
    entries_.clear();
    rawNames_.clear();
}

bool UnzipReader::Open(const QString& zipFile)
{
    // The previous archive goes first, so a failed Open leaves no archive open and a count of 0.
    Close();
    lastError_.clear();
    path_ = fromQString(zipFile);
    std::optional<std::string> native;
    try {
        native = resolveExisting(path_);
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
    if (!native || !QFileInfo(QString::fromStdString(*native)).isFile())
        return fail("The archive " + path_ + " does not exist.");
    int code = 0;
    archive_ = zip_open(native->c_str(), ZIP_RDONLY, &code);
    if (!archive_) {
        // There is no archive handle to ask for the error, so one is built from the code zip_open
        // left.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const std::string why = zip_error_strerror(&e);
        zip_error_fini(&e);
        return fail("The archive " + path_ + " cannot be read: " + why + ".");
    }
    const zip_int64_t n = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // One unreadable entry fails the whole Open; skipping it would shift the later entries
        // away from their libzip index.
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0 || !st.name) {
            Close();
            return fail("The archive " + path_ + " is damaged.");
        }
        const std::string name = st.name;
        RemoteEntry e;
        e.name = utf8ToCp1252(name);
        e.folder = !name.empty() && (name.back() == '/' || name.back() == '\\');
        // -1 marks a size the archive does not state; EntrySize gives the same for a number out of
        // range.
        e.size = (st.valid & ZIP_STAT_SIZE) ? static_cast<double>(st.size) : -1;
        if (st.valid & ZIP_STAT_MTIME)
            e.modified = QDateTime::fromSecsSinceEpoch(st.mtime);
        entries_.push_back(std::move(e));
        rawNames_.push_back(name);
    }
    return true;
}

// Maps the caller's numbers, which start at 1, to the list. Numbers below 1 or above count() give
// null, which the getters turn into an empty name, -1, an invalid time or false. The pointer is
// good only until the next Open or Close.
const RemoteEntry* UnzipReader::entry(int n) const
{
    return n >= 1 && n <= count() ? &entries_[static_cast<size_t>(n - 1)] : nullptr;
}

QString UnzipReader::EntryName(int n) const { return entry(n) ? toQString(entry(n)->name) : QString(); }
double UnzipReader::EntrySize(int n) const { return entry(n) ? entry(n)->size : -1; }
QDateTime UnzipReader::EntryTime(int n) const { return entry(n) ? entry(n)->modified : QDateTime(); }
bool UnzipReader::EntryIsFolder(int n) const { return entry(n) && entry(n)->folder; }

// With no archive open the list is empty, and extract reports the missing archive.
bool UnzipReader::ExtractAll(const QString& folder)
{
    std::vector<size_t> all(entries_.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return extract(all, fromQString(folder));
}

// The name must equal what EntryName shows, case and slashes included. Of entries sharing a name
// the first is taken, and a folder entry makes just that folder, without the entries below it.
bool UnzipReader::Extract(const QString& entryName, const QString& folder)
{
    const std::string wanted = fromQString(entryName);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == wanted)
            return extract({i}, fromQString(folder));
    return fail(archive_ ? "The archive " + path_ + " has no entry " + wanted + "."
                         : std::string("No archive is open; Open opens one."));
}

// Positions in `which` must be valid for rawNames_. Any RuntimeError or file system error ends the
// run as a message in lastError_, and one thrown in the first two passes comes before any commit.
bool UnzipReader::extract(const std::vector<size_t>& which, const std::string& folder)
{
    lastError_.clear();
    if (!archive_)
        return fail("No archive is open; Open opens one.");
    try {
        // Everything is checked before the first byte is written.
        std::vector<Planned> plan;
        // A double, so adding huge declared sizes cannot wrap round to a small total.
        double declared = 0;
        for (size_t i : which) {
            const auto index = static_cast<zip_uint64_t>(i);
            const std::string& name = rawNames_[i];
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(archive_, index, 0, &st) != 0)
                damaged(name);
            const std::string rel = safeEntryPath(name);
            // Old archives' names are turned from code page 437 into text,
            // which hides control bytes: the stored bytes are checked too.
            if (const char* raw = zip_get_name(archive_, index, ZIP_FL_ENC_RAW))
                safeEntryPath(raw);
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) == 0 &&
                system == ZIP_OPSYS_UNIX) {
                // For entries made on Unix the upper 16 bits hold the file mode: attributes
                // 0xA1FF0000 give octal 120777, whose type bits are S_IFLNK.
                const mode_t type = (attributes >> 16) & S_IFMT;
                if (type == S_IFLNK)
                    refuse(name, "it is a link");
                // Type 0 means that the archive stored no file type; such an entry passes.
                if (type != 0 && type != S_IFREG && type != S_IFDIR)
                    refuse(name, "it is not a plain file");
            }
            if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
                refuse(name, "it is encrypted");
            // The 0 asks whether the method can be unpacked, not packed.
            if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
                refuse(name, "it is packed in a way that cannot be read");
            const auto size = static_cast<double>(st.size);
            declared += size;
            if (declared > maxSize_)
                refuse(name, "the archive expands beyond the size limit");
            // At the default ratio of 1000, 5 MiB packed into 4 KiB is refused, as 5,242,880
            // exceeds 4,096,000; an entry of 900 KiB stays under the floor and passes at any
            // ratio.
            if (size > kRatioFloor && size > static_cast<double>(st.comp_size) * maxRatio_)
                refuse(name, "it expands too far for its packed size");
            // safeEntryPath has already refused an empty name, so back() is valid.
            const bool isFolder = name.back() == '/' || name.back() == '\\';
            plan.push_back({index, name, rel, isFolder, st.size, (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0});
        }

        makeFolder(folder);
        const std::optional<std::string> baseNative = resolveExisting(folder);
        if (!baseNative)
            return fail("The folder " + folder + " could not be made.");
        // Links are resolved here once, so that the test of each entry's folder compares real
        // locations.
        const fs::path base = fs::canonical(*baseNative);
        // Trailing separators go because the join below adds its own: with "C:\out\" the entry
        // docs/a.txt becomes "C:\out\docs\a.txt".
        std::string prefix = folder;
        while (!prefix.empty() && (prefix.back() == '\\' || prefix.back() == '/'))
            prefix.pop_back();

        // A completely unpacked file waiting for its commit; the list keeps the StagedFile alive
        // until then.
        struct Done {
            std::unique_ptr<StagedFile> file;
            std::string platform;
            time_t modified;
        };
        std::vector<Done> done;
        double written = 0;
        for (const Planned& p : plan) {
            std::string relPlatform = utf8ToCp1252(p.rel);
            for (char& c : relPlatform)
                if (c == '/')
                    c = '\\';
            const std::string platform = prefix.empty() ? relPlatform : prefix + "\\" + relPlatform;
            const fs::path native = resolveForCreate(platform);
            // A folder already there may be a link to elsewhere.
            const fs::path folderOfIt = p.folder ? native : native.parent_path();
            fs::create_directories(folderOfIt);
            forgetFolderListing(folderOfIt.parent_path().string());
            // canonical works only on a path that exists, so this test follows the creation of the
            // folder.
            if (!within(fs::canonical(folderOfIt), base))
                refuse(p.name, "it leads out of the folder");
            if (p.folder)
                continue;
            auto file = std::make_unique<StagedFile>(native.string());
            std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(archive_, p.index, 0));
            if (!in)
                damaged(p.name);
            std::vector<char> buffer(kChunk);
            for (;;) {
                const zip_int64_t n = zip_fread(in.get(), buffer.data(), kChunk);
                if (n < 0)
                    damaged(p.name);
                if (n == 0)
                    break;
                written += static_cast<double>(n);
                // Tested before the write, so bytes beyond the declared size are not staged. With
                // 100,000 declared and 65,536 staged, a read of 40,000 would make 105,536 and is
                // refused.
                if (file->written() + n > static_cast<zip_int64_t>(p.size))
                    refuse(p.name, "it holds more than it declares");
                if (written > maxSize_)
                    refuse(p.name, "the archive expands beyond the size limit");
                if (!file->write(buffer.data(), static_cast<size_t>(n)))
                    throw RuntimeError(err::IoFailure, "The file " + platform + " could not be written.");
            }
            // Catches data that ends early; too much data has already thrown above.
            if (file->written() != static_cast<int64_t>(p.size))
                damaged(p.name);
            file->close();
            done.push_back({std::move(file), platform, p.modified});
        }
        // All files are whole: now they take their names.
        for (Done& d : done) {
            // The commit comes before the time is set, because the time is set through the final
            // name.
            d.file->commit();
            if (d.modified > 0)
                setFileTimeUtcMs(d.platform, static_cast<int64_t>(d.modified) * 1000);
        }
        return true;
    } catch (const RuntimeError& e) {
        return fail(e.what());
    } catch (const fs::filesystem_error& e) {
        // The text is put together from the error code and the names the caller knows, as what()
        // may quote native paths.
        return fail("The archive " + path_ + " could not be extracted into " + folder + ": " + e.code().message() +
                    ".");
    }
}

} // namespace kw::rt
