/*
 * Turns the name of an archive entry into a relative path, or throws. Tests on the whole name come
 * first; then it is split at either kind of slash and rebuilt with "/" alone.
 */
#include "runtime/net/zip_entry_name.h"

#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

namespace kw::rt {

namespace {

[[noreturn]] void refuse(std::string_view name, const char* why)
{
    throw RuntimeError(err::InvalidPath, "The archive entry \"" + utf8ToCp1252(name) + "\" is refused: " + why + ".");
}

} // namespace

std::string safeEntryPath(std::string_view name)
{
    if (name.empty())
        refuse(name, "it has no name");
    // Without the cast, the bytes of a non-ASCII letter would be negative where char is signed,
    // and count as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            refuse(name, "its name holds control characters");
    if (name.front() == '/' || name.front() == '\\')
        refuse(name, "it names an absolute path");
    if (name.find(':') != std::string_view::npos)
        refuse(name, "it names a drive");
    std::string out;
    size_t from = 0;
    // Empty parts and "." drop out, so "docs//./a.txt" gives "docs/a.txt"; ".." is refused even in
    // "a/../b", which would stay inside.
    while (from <= name.size()) {
        const size_t sep = name.find_first_of("/\\", from);
        const std::string_view part =
            name.substr(from, sep == std::string_view::npos ? std::string_view::npos : sep - from);
        if (part == "..")
            refuse(name, "it leads out of the folder");
        if (!part.empty() && part != ".") {
            if (!out.empty())
                out += '/';
            out += part;
        }
        if (sep == std::string_view::npos)
            break;
        from = sep + 1;
    }
    // Reached by names such as "./", whose parts all drop out.
    if (out.empty())
        refuse(name, "it has no name");
    return out;
}

} // namespace kw::rt
