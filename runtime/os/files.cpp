/*
 * Does the file work behind a path in the platform's style: the path is resolved to a native name
 * first, then the system calls run on that name, and messages show the path as it was given. After
 * an entry is created, moved or erased, the cached listing of its folder is dropped, so that the
 * next lookup reads the disk. Text lines build on the whole-file functions, and erasing by
 * wildcard builds on the folder listing.
 */
#include "runtime/os/files.h"

#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <QDir>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kw::rt {

namespace fs = std::filesystem;

namespace {

std::string quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

[[noreturn]] void notFound(std::string_view path)
{
    throw RuntimeError(err::FileNotFound, "File " + quoted(path) + " does not exist.");
}

// `code` is errno taken at the call, before building the text can change it.
[[noreturn]] void ioFailure(std::string_view what, std::string_view path, int code)
{
    throw RuntimeError(err::IoFailure, std::string(what) + " " + quoted(path) + " failed: " + std::strerror(code));
}

std::string existingOrThrow(std::string_view path, Containment c)
{
    auto native = resolveExisting(path, c);
    if (!native)
        notFound(path);
    return *native;
}

// Gives an empty string for an entry directly below the root ("/a.txt"), which is the name the
// listing cache uses for the root; "/srv/a.txt" gives "/srv".
std::string parentOf(const std::string& native)
{
    const auto slash = native.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return std::string();
    return native.substr(0, slash);
}

void forgetParent(const std::string& native) { forgetFolderListing(parentOf(native)); }

bool isRegular(const std::string& native)
{
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& native)
{
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Splits "folder\pattern" at the last separator.
std::pair<std::string_view, std::string_view> splitLast(std::string_view path)
{
    const auto sep = path.find_last_of("\\/");
    if (sep == std::string_view::npos) {
        // "C:*.dbf" keeps its drive with the folder part.
        if (path.size() >= 2 && path[1] == ':')
            return {path.substr(0, 2), path.substr(2)};
        return {std::string_view(), path};
    }
    // The separator stays with the folder: "\*.dbf" gives "\", the root, where an empty folder
    // part would mean the program folder.
    return {path.substr(0, sep + 1), path.substr(sep + 1)};
}

std::string resolveFolderPart(std::string_view folder, Containment c, bool& exists)
{
    auto native = resolveExisting(folder, c);
    // `exists` is false too when the name belongs to a file, so callers test it and not the
    // returned text.
    exists = native && isFolder(*native);
    return native ? *native : std::string();
}

bool globMatch(const QString& name, const QString& pattern)
{
    // Iterative glob with one back-tracking point for the last "*".
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            // Let the star take one character more and try again behind it. For "abcbd" and "a*bd"
            // the first "b" leads to "c" against "d"; the star then takes "b", next "bc", and "bd"
            // fits the end. Earlier stars need no retry, as the latest one can take up the
            // difference.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over may match nothing; anything else left means that the name is too short.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

std::string upperCp1252(std::string_view text) { return fromQString(toQString(text).toUpper()); }

timespec toTimespec(int64_t utcMs)
{
    timespec ts{};
    int64_t sec = utcMs / 1000;
    int64_t ms = utcMs % 1000;
    // Division rounds towards zero, but tv_nsec must not be negative: -1500 ms gives -1 s and -500
    // ms, which becomes -2 s and +500 ms.
    if (ms < 0) {
        ms += 1000;
        --sec;
    }
    ts.tv_sec = static_cast<time_t>(sec);
    ts.tv_nsec = static_cast<long>(ms * 1'000'000);
    return ts;
}

void writeNative(const std::string& native, std::string_view display, std::string_view bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit; leaving by an exception
    // before that keeps the old contents.
    QSaveFile file(QString::fromStdString(native));
    if (!file.open(QIODevice::WriteOnly))
        throw RuntimeError(err::FileAccessDenied,
                           "Cannot write " + quoted(display) + ": " + file.errorString().toStdString());
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit())
        throw RuntimeError(err::IoFailure,
                           "Writing " + quoted(display) + " failed: " + file.errorString().toStdString());
    forgetParent(native);
}

} // namespace

bool fileExists(std::string_view path, Containment c)
{
    auto native = resolveExisting(path, c);
    return native && isRegular(*native);
}

bool folderExists(std::string_view path, Containment c)
{
    auto native = resolveExisting(path, c);
    return native && isFolder(*native);
}

void copyFile(std::string_view from, std::string_view to, Containment c)
{
    const std::string src = existingOrThrow(from, c);
    if (!isRegular(src))
        notFound(from);
    const std::string dst = resolveForCreate(to, c);
    std::error_code ec;
    // copy_file reports an error when both names lead to the same file, so that case ends here as
    // done.
    if (fs::exists(dst, ec) && fs::equivalent(src, dst, ec))
        return;
    fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
    if (ec)
        throw RuntimeError(err::IoFailure,
                           "Copying " + quoted(from) + " to " + quoted(to) + " failed: " + ec.message());
    forgetParent(dst);
    struct stat st {};
    if (::stat(src.c_str(), &st) == 0) {
        // utimensat wants the access time first and the modification time second. This follows the
        // copy, as writing the bytes would set a new modification time.
        timespec times[2] = {st.st_atim, st.st_mtim};
        if (::utimensat(AT_FDCWD, dst.c_str(), times, 0) != 0)
            ioFailure("Setting the time of", to, errno);
    }
}

void moveFile(std::string_view from, std::string_view to, Containment c)
{
    const std::string src = existingOrThrow(from, c);
    const std::string dst = resolveForCreate(to, c);
    if (src == dst)
        return;
    if (::rename(src.c_str(), dst.c_str()) != 0) {
        if (errno != EXDEV)
            ioFailure("Moving", from, errno);
        // rename cannot cross file systems. copyFile throws on failure, so the source is unlinked
        // only once the copy has succeeded.
        copyFile(from, to, c);
        if (::unlink(src.c_str()) != 0)
            ioFailure("Erasing", from, errno);
    }
    forgetParent(src);
    forgetParent(dst);
}

bool eraseFile(std::string_view path, Containment c)
{
    auto native = resolveExisting(path, c);
    if (!native)
        return false;
    if (isFolder(*native))
        throw RuntimeError(err::FileAccessDenied, quoted(path) + " is a folder, not a file.");
    if (::unlink(native->c_str()) != 0)
        ioFailure("Erasing", path, errno);
    forgetParent(*native);
    return true;
}

int eraseMatching(std::string_view pattern, Containment c)
{
    const auto [folderPart, mask] = splitLast(pattern);
    bool exists = false;
    const std::string folder = resolveFolderPart(folderPart, c, exists);
    if (!exists)
        return 0;
    int count = 0;
    // With no attributes asked for, the listing leaves out folders and names starting with ".". It
    // is complete before the first unlink. A failure stops the loop with the earlier files already
    // gone.
    for (const DirEntry& e : listFolder(pattern, {}, c)) {
        const std::string native = folder + "/" + cp1252ToUtf8(e.actualName);
        if (::unlink(native.c_str()) != 0)
            ioFailure("Erasing", e.actualName, errno);
        ++count;
    }
    forgetFolderListing(folder);
    return count;
}

void makeFolder(std::string_view path, Containment c)
{
    const std::string native = resolveForCreate(path, c);
    std::error_code ec;
    fs::create_directories(native, ec);
    if (ec || !isFolder(native))
        throw RuntimeError(err::FileAccessDenied,
                           "Cannot create the folder " + quoted(path) + (ec ? ": " + ec.message() : std::string()));
    // Every level may be new.
    for (std::string p = native; !p.empty(); p = parentOf(p))
        forgetFolderListing(parentOf(p));
}

bool removeFolder(std::string_view path, Containment c)
{
    auto native = resolveExisting(path, c);
    if (!native || !isFolder(*native))
        return false;
    // rmdir fails for a folder that still holds entries, and that comes out as err::IoFailure, not
    // as false.
    if (::rmdir(native->c_str()) != 0)
        ioFailure("Removing the folder", path, errno);
    forgetParent(*native);
    return true;
}

bool wildcardMatch(std::string_view name, std::string_view pattern)
{
    const QString n = toQString(name).toCaseFolded();
    QString p = toQString(pattern).toCaseFolded();
    // An empty pattern comes from a path that ends in a separator, such as "out\", and matches
    // everything. "*.*" needs its own case, since as a plain glob it would ask for a dot.
    if (p.isEmpty() || p == u"*" || p == u"*.*")
        return true;
    // "REPORT.*" also matches "report", as a missing extension counts as an empty one.
    if (p.endsWith(u".*") && globMatch(n, p.left(p.size() - 2)) && !n.contains(u'.'))
        return true;
    // A closing dot asks for no extension: "*." is tested as "*" and matches "readme" but not
    // "a.txt".
    if (p.endsWith(u'.') && !p.endsWith(u"..")) {
        return !n.contains(u'.') && globMatch(n, p.left(p.size() - 1));
    }
    return globMatch(n, p);
}

std::vector<DirEntry> listFolder(std::string_view pattern, std::string_view attributes, Containment c)
{
    const auto [folderPart, mask] = splitLast(pattern);
    const std::string upperAttrs = upperCp1252(attributes);
    const bool withFolders = upperAttrs.find('D') != std::string::npos;
    const bool withHidden = upperAttrs.find('H') != std::string::npos;
    bool exists = false;
    const std::string folder = resolveFolderPart(folderPart, c, exists);
    std::vector<DirEntry> out;
    if (!exists)
        return out;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return out;
    auto entryOf = [&](const std::string& nativeName, const struct stat& st) {
        DirEntry e;
        e.actualName = utf8ToCp1252(nativeName);
        e.name = upperCp1252(e.actualName);
        e.size = S_ISDIR(st.st_mode) ? 0 : static_cast<int64_t>(st.st_size);
        tm local{};
        localtime_r(&st.st_mtim.tv_sec, &local);
        e.date = julianFromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
        e.time = buf;
        // The places are R, A, S, H, D; A is set for every entry and S for none.
        e.attributes = ".A...";
        if (!(st.st_mode & S_IWUSR))
            e.attributes[0] = 'R';
        if (nativeName.size() > 1 && nativeName[0] == '.' && nativeName != "..")
            e.attributes[3] = 'H';
        if (S_ISDIR(st.st_mode))
            e.attributes[4] = 'D';
        return e;
    };
    // Kept apart so that sorting cannot put other names before them; they also skip the wildcard.
    std::vector<DirEntry> dots;
    while (dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        struct stat st {};
        // stat follows links, so a link that leads nowhere is passed over, as is an entry erased
        // since readdir named it.
        if (::stat((folder + "/" + name).c_str(), &st) != 0)
            continue;
        if (name == "." || name == "..") {
            if (withFolders)
                dots.push_back(entryOf(name, st));
            continue;
        }
        if (name[0] == '.' && !withHidden)
            continue;
        if (S_ISDIR(st.st_mode) ? !withFolders : !S_ISREG(st.st_mode))
            continue;
        const std::string cpName = utf8ToCp1252(name);
        if (!wildcardMatch(cpName, mask))
            continue;
        out.push_back(entryOf(name, st));
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        // Names that differ only in case have the same `name`; the spelling on disk then fixes
        // their order.
        return a.name != b.name ? a.name < b.name : a.actualName < b.actualName;
    });
    std::sort(dots.begin(), dots.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name.size() < b.name.size(); });
    out.insert(out.begin(), dots.begin(), dots.end());
    return out;
}

std::optional<int64_t> fileTimeUtcMs(std::string_view path, Containment c)
{
    auto native = resolveExisting(path, c);
    struct stat st {};
    if (!native || ::stat(native->c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
}

void setFileTimeUtcMs(std::string_view path, int64_t utcMs, Containment c)
{
    const std::string native = existingOrThrow(path, c);
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = toTimespec(utcMs);
    if (::utimensat(AT_FDCWD, native.c_str(), times, 0) != 0)
        ioFailure("Setting the time of", path, errno);
}

std::optional<int64_t> fileSize(std::string_view path, Containment c)
{
    auto native = resolveExisting(path, c);
    struct stat st {};
    if (!native || ::stat(native->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<int64_t>(st.st_size);
}

std::string readWholeFile(std::string_view path, Containment c)
{
    const std::string native = existingOrThrow(path, c);
    if (!isRegular(native))
        notFound(path);
    std::ifstream in(native, std::ios::binary);
    if (!in)
        throw RuntimeError(err::FileAccessDenied, "Cannot read " + quoted(path) + ".");
    std::ostringstream buf;
    buf << in.rdbuf();
    // The test is on `in`: inserting an empty file sets the fail bit of `buf` alone, and buf.str()
    // is then the empty text.
    if (in.bad())
        throw RuntimeError(err::ReadError, "Reading " + quoted(path) + " failed.");
    return buf.str();
}

void writeWholeFile(std::string_view path, std::string_view bytes, Containment c)
{
    writeNative(resolveForCreate(path, c), path, bytes);
}

void appendToFile(std::string_view path, std::string_view bytes, Containment c)
{
    const std::string native = resolveForCreate(path, c);
    // Opening in append mode creates a missing file. Unlike writeWholeFile this writes into the
    // file itself, so a failure can leave part of the bytes.
    std::ofstream out(native, std::ios::binary | std::ios::app);
    if (!out)
        throw RuntimeError(err::FileAccessDenied, "Cannot write " + quoted(path) + ".");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test after it also sees a write that failed late.
    out.close();
    if (!out)
        throw RuntimeError(err::IoFailure, "Writing " + quoted(path) + " failed.");
    forgetParent(native);
}

std::vector<std::string> readTextLines(std::string_view path, Containment c)
{
    const std::string bytes = readWholeFile(path, c);
    std::vector<std::string> lines;
    size_t start = 0;
    // A line end closes a line and does not open another: "a\r\nb\r\n" gives "a" and "b", and
    // "\n\n" gives two empty lines. An empty file gives none, and a last line without an end still
    // counts.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

void writeTextLines(std::string_view path, const std::vector<std::string>& lines, Containment c)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    writeWholeFile(path, bytes, c);
}

std::optional<std::string> readFirstLine(std::string_view path, Containment c)
{
    auto native = resolveExisting(path, c);
    if (!native || !isRegular(*native))
        return std::nullopt;
    std::ifstream in(*native, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    char ch;
    // A lone CR ends the line as well, unlike in readTextLines. An empty file gives an empty line,
    // not nothing.
    while (in.get(ch) && ch != '\n' && ch != '\r')
        line += ch;
    if (in.bad())
        return std::nullopt;
    return line;
}

std::string uniqueName()
{
    static std::atomic<int64_t> last{0};
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    int64_t prev = last.load();
    int64_t next;
    // Two calls in one millisecond must differ: with `last` and the clock both at 5000, `next` is
    // 5001. When another thread gets in first, the failed exchange loads its value into `prev` and
    // the loop counts on from there. A clock set back does not repeat a name either.
    do {
        next = std::max(prev + 1, now);
    } while (!last.compare_exchange_weak(prev, next));
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string out(10, '0');
    out[0] = '_';
    // Nine digits in base 36, filled from the right: 37 gives "_000000011". They hold about 1.0e14
    // milliseconds, some 3200 years from 1970.
    for (int i = 9; i >= 1; --i) {
        out[static_cast<size_t>(i)] = digits[next % 36];
        next /= 36;
    }
    return out;
}

std::string temporaryFolder() { return QDir::tempPath().toStdString(); }

} // namespace kw::rt
