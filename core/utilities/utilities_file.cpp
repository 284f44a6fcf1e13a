/*
 * Reads and writes INI entries, makes folders, deletes a named file throughout a folder tree, sets
 * file times and opens documents with their programs. The INI functions absorb runtime errors
 * except an invalid path, which goes on to the caller so that it is not mistaken for a missing
 * entry. Opening a document may change the current folder of the whole process for the length of
 * the call, so other code that uses relative paths meanwhile is affected.
 */
#include "core/utilities/utilities_file.h"

#include "core/messages/messages.h"
#include "core/utilities/utilities_text.h"
#include "runtime/os/clock.h"
#include "runtime/os/desktop.h"
#include "runtime/os/files.h"
#include "runtime/store/ini_file.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QDir>
#include <QString>

#include <algorithm>
#include <optional>

namespace kw::core {

using namespace kw::rt;

std::string readini(std::string_view section, std::string_view entry, std::string_view path, Containment c)
{
    std::string v;
    try {
        v = readIniValue(path, section, entry, {}, c);
    } catch (const RuntimeError& e) {
        if (e.number() == err::InvalidPath)
            throw;
        return {};
    }
    // Zero bytes go before the cut, so they do not count towards the 1023 characters; trimming
    // comes last and can shorten the result further.
    v.erase(std::remove(v.begin(), v.end(), '\0'), v.end());
    if (v.size() > 1023)
        v.resize(1023);
    return rt::trimmed(v);
}

std::string writeini(std::string_view section, std::string_view entry, std::string_view value, std::string_view path,
                     Containment c)
{
    try {
        writeIniValue(path, section, entry, value, c);
    } catch (const RuntimeError& e) {
        if (e.number() == err::InvalidPath)
            throw;
    }
    // The result is the same empty text whether or not the value was written.
    return {};
}

void makedir(std::string_view folder, Containment c)
{
    if (!folderExists(folder, c))
        makeFolder(folder, c);
}

namespace {

int deleteBelow(const std::string& folder, std::string_view fileName, int levelsLeft)
{
    int n = 0;
    // An empty folder stands for the current one. It gets no backslash, since "\name" would point
    // to the root of the drive.
    const std::string prefix = folder.empty() ? std::string{} : folder + "\\";
    // Only a file of that name goes; a folder of that name is passed by.
    const std::string here = prefix + std::string(fileName);
    if (fileExists(here, Containment::Required) && eraseFile(here, Containment::Required))
        ++n;
    // The file is looked for before this test, so starting from 6 the folders six levels down are
    // still searched, but nothing below them. The limit also ends the walk if linked folders form
    // a loop.
    if (levelsLeft == 0)
        return n;
    // Only real folders are walked; "." and ".." are skipped by name, not
    // by their place in the listing.
    for (const DirEntry& e : listFolder(prefix + "*.", "D", Containment::Required)) {
        if (e.name == "." || e.name == ".." || e.attributes.find('D') == std::string::npos)
            continue;
        n += deleteBelow(prefix + e.actualName, fileName, levelsLeft - 1);
    }
    return n;
}

} // namespace

int deleteall(std::string_view fileName)
{
    setmess("_01U0IAMH8");
    const std::string name = rt::trimmed(fileName);
    // A separator or drive colon would let the name lead out of the folder being searched, and an
    // empty name would leave just the folder's own path.
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos)
        throw RuntimeError(err::InvalidPath, "Invalid path or file name.");
    return deleteBelow({}, name, 6);
}

void ftouch(std::string_view path, int64_t localDateTimeMs, Containment c)
{
    // Two steps: local time to universal time, still counted from Julian day 0, then to the Unix
    // count that the file call takes.
    setFileTimeUtcMs(path, unixMsFromDateTime(localToUniversal(localDateTimeMs)), c);
}

std::string syswind(int csidl)
{
    const std::string native = specialFolder(csidl);
    return native.empty() ? std::string{} : platformFromNative(native);
}

namespace {

// "scheme:..." with two or more scheme characters is a link, not a path.
bool isLink(std::string_view t)
{
    const size_t colon = t.find(':');
    // A colon in second place belongs to a drive, so "c:\a.txt" is a path, while "mailto:x" has
    // its colon at 6 and goes on to the character check.
    if (colon == std::string_view::npos || colon < 2)
        return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = t[i];
        const bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '+' || c == '-' || c == '.';
        if (!schemeChar)
            return false;
    }
    return true;
}

bool isRelativePath(std::string_view t)
{
    if (t.empty() || t[0] == '\\' || t[0] == '/')
        return false;
    // Anything with a drive letter counts as not relative, even "c:a.txt" without a backslash.
    return !(t.size() >= 2 && t[1] == ':');
}

// The program that opens the document starts in the working folder: the
// process stands in it while the program is started.
class StartFolder {
public:
    explicit StartFolder(const std::optional<std::string>& native)
    {
        if (native) {
            // Saved before the change; the destructor goes back only if the change succeeded.
            saved_ = QDir::currentPath();
            changed_ = QDir::setCurrent(QString::fromStdString(*native));
        }
    }
    ~StartFolder()
    {
        if (changed_)
            QDir::setCurrent(saved_);
    }
    // A copy would set the folder back a second time, at the end of its own life.
    StartFolder(const StartFolder&) = delete;
    StartFolder& operator=(const StartFolder&) = delete;

private:
    QString saved_;
    bool changed_ = false;
};

} // namespace

int shell_exec(std::string_view file, std::string_view folder, std::string_view operation)
{
    std::string target = rt::trimmed(file);
    if (target.empty())
        return shellcode::EmptyName;
    const std::string op = rt::trimmed(operation);
    if (!op.empty()) {
        std::string lower;
        for (char ch : op)
            lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        // "open" in upper or lower case passes, as does no operation at all.
        if (lower != "open")
            throwNotAvailable("The shell operation \"" + op + "\"");
    }
    std::string work = rt::trimmed(folder);
    // Trailing separators go so that the join below adds exactly one: "docs\" and "a.txt" give
    // "docs\a.txt". A folder of separators alone ends up empty and counts as none given.
    while (!work.empty() && (work.back() == '\\' || work.back() == '/'))
        work.pop_back();
    std::optional<std::string> workNative;
    if (!work.empty()) {
        // A relative name is found in the working folder.
        if (!isLink(target) && isRelativePath(target))
            target = work + "\\" + target;
        // When the folder does not exist, workNative stays empty and the current folder is kept,
        // though a relative target already has the folder's name in front.
        if (folderExists(work))
            workNative = resolveExisting(work);
    }
    // Needs a name: a temporary would be destroyed at the end of this line, before the program is
    // started. As a local it lasts until the call below has returned or thrown.
    const StartFolder here(workNative);
    return openWithAssociatedProgram(target);
}

} // namespace kw::core
