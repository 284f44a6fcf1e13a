/*
 * Reads and rewrites the small address files, turning file errors into a state or a false result
 * instead of an exception.
 */
#include "comm/session/address_file.h"

#include "runtime/os/files.h"

#include <exception>
#include <vector>

namespace kw::comm {

namespace {

std::string trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    return std::string(s);
}

// nullopt means the read failed; a file without lines is an empty vector, which readAddressFile
// still reports as Read, with an empty address.
std::optional<std::vector<std::string>> linesOf(std::string_view path)
{
    try {
        return rt::readTextLines(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

AddressFile readAddressFile(std::string_view path)
{
    AddressFile f;
    if (!rt::fileExists(path))
        return f;
    const auto lines = linesOf(path);
    if (!lines) {
        f.state = AddressFile::State::Unreadable;
        return f;
    }
    f.state = AddressFile::State::Read;
    if (!lines->empty())
        f.address = trimmed((*lines)[0]);
    f.passive = lines->size() >= 2 && trimmed((*lines)[1]) == "1";
    return f;
}

bool writeAddressFile(std::string_view path, std::string_view address)
{
    std::string content = std::string(address) + "\r\n";
    if (rt::fileExists(path)) {
        // The second line is carried over as read, without trimming. An old file that has one line
        // or cannot be read leaves the address alone in the new content.
        if (const auto old = linesOf(path); old && old->size() >= 2)
            content += (*old)[1] + "\r\n";
    }
    try {
        rt::writeWholeFile(path, content);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kw::comm
