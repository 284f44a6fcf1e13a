/*
 * Reads a user name and password from the first two lines of a text file, giving empty fields
 * instead of an error.
 */
#include "comm/session/host_credentials.h"

#include "runtime/os/files.h"
#include "runtime/os/paths.h"

#include <QFile>

#include <exception>

namespace kw::comm {

namespace {

// Strips spaces at both ends and trailing carriage returns; tabs stay.
std::string trimmed(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
        s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return std::string(s);
}

} // namespace

HostCredentials readHostCredentials(std::string_view path)
{
    HostCredentials c;
    const auto native = rt::resolveExisting(path);
    if (!native)
        return c;
    // Narrowed before the contents are read.
    QFile::setPermissions(QString::fromStdString(*native), QFile::ReadOwner | QFile::WriteOwner);
    try {
        const std::vector<std::string> lines = rt::readTextLines(path);
        // A one-line file gives a user name and an empty password.
        if (!lines.empty())
            c.user = trimmed(lines[0]);
        if (lines.size() >= 2)
            c.password = trimmed(lines[1]);
    } catch (const std::exception&) {
        return {};
    }
    return c;
}

} // namespace kw::comm
