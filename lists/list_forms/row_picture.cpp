/*
 * Turns the text of a list cell into the path of an existing picture file. The name is trimmed and
 * checked before it is joined to the folder, and a refused name or a failed lookup both come back
 * as no picture.
 */
#include "lists/list_forms/row_picture.h"

#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_text.h"
#include "runtime/os/paths.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

namespace kw::lists {

namespace {

// Both slash kinds separate parts, and each part is compared whole: "a\..\b.bmp" is refused, while
// "a..b.bmp" passes.
bool staysInFolder(const std::string& name)
{
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = name.find_first_of("\\/", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

} // namespace

std::optional<std::string> rowPictureFile(std::string_view cellText)
{
    const std::string name = rt::trimmed(cellText);
    if (!staysInFolder(name))
        return std::nullopt;
    std::string folder = rt::trimmed(core::globalText("avc_path"));
    // A separator is added only to a folder that lacks one; an empty folder stays empty, so the
    // path then starts at "bitmaps".
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    try {
        // A lookup that throws a RuntimeError counts as no picture, so one row's missing file does
        // not stop the form.
        return rt::resolveExisting(folder + "bitmaps\\" + name);
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace kw::lists
