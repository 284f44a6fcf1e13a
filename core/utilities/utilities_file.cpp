#include "core/utilities/utilities_file.h"

#include "core/messages/messages.h"
#include "core/utilities/utilities_text.h"
#include "runtime/os/clock.h"
#include "runtime/os/desktop.h"
#include "runtime/os/files.h"
#include "runtime/store/ini_file.h"
#include "runtime/value/error.h"

#include <algorithm>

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
    v.erase(std::remove(v.begin(), v.end(), '\0'), v.end());
    if (v.size() > 1023)
        v.resize(1023);
    return trimBlanks(v);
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
    const std::string prefix = folder.empty() ? std::string{} : folder + "\\";
    if (eraseFile(prefix + std::string(fileName), Containment::Required))
        ++n;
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
    const std::string name = trimBlanks(fileName);
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos)
        throw RuntimeError(err::InvalidPath, "Invalid path or file name.");
    return deleteBelow({}, name, 6);
}

void ftouch(std::string_view path, int64_t localDateTimeMs, Containment c)
{
    setFileTimeUtcMs(path, unixMsFromDateTime(localToUniversal(localDateTimeMs)), c);
}

std::string syswind(int csidl)
{
    const std::string native = specialFolder(csidl);
    return native.empty() ? std::string{} : platformFromNative(native);
}

int shell_exec(std::string_view file, std::string_view, std::string_view operation)
{
    if (trimBlanks(file).empty())
        return shellcode::EmptyName;
    const std::string op = trimBlanks(operation);
    if (!op.empty()) {
        std::string lower;
        for (char ch : op)
            lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        if (lower != "open")
            throwNotAvailable("The shell operation \"" + op + "\"");
    }
    return openWithAssociatedProgram(trimBlanks(file));
}

} // namespace kw::core
