/*
 * Turns a platform path, with drives, either separator and names in any case, into a native one.
 * plan() cuts the path into parts: a base folder taken as it is, then the named parts, whose
 * spelling on disk findEntry() looks up with the help of cached folder listings. resolveExisting()
 * and resolveForCreate() share both steps and differ in what a missing part or an unmapped drive
 * means. Settings and cache live in one State behind one mutex, which is not recursive, so
 * programFolder() must not be called while it is held.
 */
#include "runtime/os/paths.h"

#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace kw::rt {

namespace {

// One folder's entries by case-folded name. A listing is trusted while the
// folder's modification time is unchanged and was already in the past when
// the listing was taken: file systems stamp folders with a coarse clock, so a
// change within the same tick as the listing would otherwise go unseen.
struct Listing {
    timespec folderTime{};
    timespec listedAt{};
    std::map<std::string, std::vector<std::string>> byKey;
};

struct State {
    std::mutex mutex;
    std::string programFolder;
    // Indexed by letter, A at 0; an empty text means that no folder stands for the drive.
    std::array<std::string, 26> drives;
    // Keyed by the native folder without a closing slash, so the root is the empty string.
    std::unordered_map<std::string, Listing> listings;
};

State& state()
{
    static State s;
    return s;
}

std::string foldKey(const QString& name) { return name.toCaseFolded().toStdString(); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool statPath(const std::string& native, struct stat& st)
{
    return ::lstat(native.empty() ? "/" : native.c_str(), &st) == 0;
}

void fillListing(const std::string& folder, Listing& listing)
{
    listing.byKey.clear();
    struct stat st {};
    // The folder time is read before the entries: a change made during the reading leaves the
    // folder with a newer time than the one kept, and the next lookup that needs the listing reads
    // it again.
    if (::stat(folder.empty() ? "/" : folder.c_str(), &st) == 0)
        listing.folderTime = st.st_mtim;
    clock_gettime(CLOCK_REALTIME, &listing.listedAt);
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        listing.byKey[foldKey(QString::fromUtf8(name))].push_back(name);
    }
    ::closedir(dir);
    for (auto& [key, names] : listing.byKey)
        std::sort(names.begin(), names.end());
}

bool listingTrusted(const std::string& folder, const Listing& listing)
{
    struct stat st {};
    if (::stat(folder.empty() ? "/" : folder.c_str(), &st) != 0)
        return false;
    if (!sameTime(st.st_mtim, listing.folderTime))
        return false;
    // Whole seconds are compared: a folder changed at 100.9 and listed at 101.9 gives 1 and is
    // read again at the next lookup, while a listing at 102.0 gives 2 and may be used. So more
    // than one second lies between the two.
    return listing.listedAt.tv_sec - listing.folderTime.tv_sec >= 2;
}

// The entry of `folder` spelled `wanted` without regard to case; an entry of
// exactly that spelling wins over other spellings.
std::optional<std::string> findEntry(const std::string& folder, const std::string& wantedUtf8)
{
    struct stat st {};
    // The exact spelling is tried on disk first; a hit needs neither the lock nor a listing.
    if (statPath(folder + "/" + wantedUtf8, st))
        return wantedUtf8;
    const std::string key = foldKey(QString::fromUtf8(wantedUtf8));
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto [it, inserted] = s.listings.try_emplace(folder);
    Listing& listing = it->second;
    bool fresh = false;
    if (inserted || !listingTrusted(folder, listing)) {
        fillListing(folder, listing);
        fresh = true;
    }
    for (;;) {
        auto found = listing.byKey.find(key);
        if (found == listing.byKey.end())
            return std::nullopt; // a trusted or fresh listing has no such name
        // The cache may lag behind the disk, so a name counts once lstat confirms it.
        for (const std::string& name : found->second)
            if (statPath(folder + "/" + name, st))
                return name;
        // One reading of the folder per lookup is enough; without this the loop could go on for as
        // long as names vanish.
        if (fresh)
            break;
        // The listing named entries that are gone: read the folder again.
        fillListing(folder, listing);
        fresh = true;
    }
    return std::nullopt;
}

struct Component {
    std::string name; // UTF-8
    bool exact;       // taken as it is (part of a base folder or of a new path)
};

std::vector<std::string> splitNative(const std::string& native)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : native) {
        if (c == '/') {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

[[noreturn]] void refuse(std::string_view path, const char* why)
{
    throw RuntimeError(err::InvalidPath, "Invalid path or file name: \"" + std::string(path) + "\" (" + why + ")");
}

struct Plan {
    std::vector<Component> parts;
    bool unmappedDrive = false;
};

Plan plan(std::string_view path, Containment containment)
{
    if (path.find('\0') != std::string_view::npos)
        refuse(path, "holds a null character");
    const bool contain = containment == Containment::Required;
    Plan p;
    std::string_view rest = path;
    size_t floor = 0; // parts a ".." may not remove
    bool clampAtFloor = false;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        if (contain)
            refuse(path, "a drive is not allowed here");
        const int letter = std::toupper(static_cast<unsigned char>(rest[0])) - 'A';
        std::string folder;
        {
            State& s = state();
            std::lock_guard lock(s.mutex);
            folder = s.drives[static_cast<size_t>(letter)];
        }
        if (folder.empty()) {
            p.unmappedDrive = true;
            return p;
        }
        for (auto& c : splitNative(folder))
            p.parts.push_back({c, true});
        // With D: standing for /srv/data the floor is 2, and "D:\a\..\..\b" gives /srv/data/b: the
        // first ".." removes "a", the second is ignored. "D:b" means the same as "D:\b", as empty
        // parts are dropped.
        floor = p.parts.size();
        clampAtFloor = true;
        rest.remove_prefix(2);
    } else if (!rest.empty() && isSeparator(rest[0])) {
        if (contain)
            refuse(path, "an absolute name is not allowed here");
        // Only a backslash in front makes a share; "//a/b" is read as the absolute name "/a/b".
        if (rest.size() >= 2 && isSeparator(rest[1]) && rest[0] == '\\') {
            p.unmappedDrive = true; // a network share: nothing stands for it
            return p;
        }
        clampAtFloor = true;
    } else {
        for (auto& c : splitNative(programFolder()))
            p.parts.push_back({c, true});
        floor = p.parts.size();
        // Without containment ".." may climb out of the program folder; with it, a ".." at the
        // floor is refused, though "a\..\b" is fine.
        clampAtFloor = contain;
    }

    std::string comp;
    auto flush = [&] {
        if (comp.empty() || comp == ".") {
        } else if (comp == "..") {
            if (p.parts.size() <= floor && clampAtFloor) {
                if (contain)
                    refuse(path, "it leaves the program folder");
            } else if (!p.parts.empty()) {
                p.parts.pop_back();
            }
        } else {
            p.parts.push_back({cp1252ToUtf8(comp), false});
        }
        comp.clear();
    };
    for (char c : rest) {
        if (isSeparator(c))
            flush();
        else
            comp += c;
    }
    flush();
    return p;
}

std::string realOf(const std::string& native)
{
    char* real = ::realpath(native.empty() ? "/" : native.c_str(), nullptr);
    if (!real)
        return {};
    std::string out(real);
    std::free(real);
    return out;
}

// A link below the program folder may lead anywhere: what counts is the
// place the path really reaches - the file itself when it is there, else
// the deepest folder of it that is.
void checkRealTarget(std::string_view path, const std::string& native)
{
    struct stat st {};
    // Creating a file through such a link would put it wherever the link points, which realpath
    // cannot tell while the target is missing.
    if (::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(native.c_str(), &st) != 0)
        refuse(path, "it is a link that leads nowhere");
    std::string probe = native;
    // For /app/out/new/x.txt with only /app/out on disk the probe ends at /app/out. The lower
    // bound of 1 keeps the "/" when the first component is cut off.
    while (probe.size() > 1 && ::lstat(probe.c_str(), &st) != 0)
        probe = probe.substr(0, std::max<size_t>(probe.find_last_of('/'), 1));
    const std::string real = realOf(probe);
    std::string root = realOf(programFolder());
    if (root.empty())
        root = programFolder();
    // The character after the root must be a slash, or /app would also admit /application. An
    // empty `real`, as from a link in the middle that leads nowhere, is refused.
    const bool inside = !real.empty() && (real == root || (real.size() > root.size() && real[root.size()] == '/' &&
                                                           real.compare(0, root.size(), root) == 0));
    if (!inside)
        refuse(path, "it leads out of the program folder");
}

} // namespace

void setProgramFolder(const std::string& nativeFolder)
{
    std::string folder = nativeFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.programFolder = folder;
}

std::string programFolder()
{
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (!s.programFolder.empty())
            return s.programFolder;
    }
    // Until a folder is set the current working directory stands in, and may differ from call to
    // call.
    std::vector<char> buf(4096);
    if (::getcwd(buf.data(), buf.size()))
        return std::string(buf.data());
    return "/";
}

void mapDrive(char letter, const std::string& nativeFolder)
{
    const int c = std::toupper(static_cast<unsigned char>(letter));
    if (c < 'A' || c > 'Z')
        throw RuntimeError(err::InvalidArgument, std::string("Not a drive letter: ") + letter);
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.drives[static_cast<size_t>(c - 'A')] = nativeFolder;
}

void clearDriveMappings()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    for (auto& d : s.drives)
        d.clear();
}

std::optional<std::string> resolveExisting(std::string_view path, Containment containment)
{
    Plan p = plan(path, containment);
    if (p.unmappedDrive)
        return std::nullopt;
    std::string current;
    for (const Component& c : p.parts) {
        if (c.exact) {
            current += "/" + c.name;
            continue;
        }
        auto found = findEntry(current, c.name);
        if (!found)
            return std::nullopt;
        current += "/" + *found;
    }
    struct stat st {};
    // stat follows links, so one that findEntry() accepted but that leads nowhere gives nothing
    // here.
    if (::stat(current.empty() ? "/" : current.c_str(), &st) != 0)
        return std::nullopt;
    if (containment == Containment::Required)
        checkRealTarget(path, current);
    return current.empty() ? std::string("/") : current;
}

std::string resolveForCreate(std::string_view path, Containment containment)
{
    Plan p = plan(path, containment);
    if (p.unmappedDrive)
        refuse(path, "no folder stands for this drive");
    std::string current;
    bool missing = false;
    for (const Component& c : p.parts) {
        // Below a missing part there is nothing to look up, so the rest is taken as written.
        if (c.exact || missing) {
            current += "/" + c.name;
            continue;
        }
        auto found = findEntry(current, c.name);
        if (found) {
            // An existing spelling is kept: with report.txt on disk, "REPORT.TXT" leads to that
            // file and not to a second one.
            current += "/" + *found;
        } else {
            missing = true;
            current += "/" + c.name;
        }
    }
    if (containment == Containment::Required)
        checkRealTarget(path, current);
    return current.empty() ? std::string("/") : current;
}

void forgetFolderListing(const std::string& nativeFolder)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The name must be spelled as the cache has it, without a closing slash and empty for the
    // root. A folder that is not cached is no error.
    s.listings.erase(nativeFolder);
}

std::string platformFromNative(std::string_view native) { return utf8ToCp1252(native); }

} // namespace kw::rt
