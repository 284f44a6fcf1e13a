/*
 * Turns the text of a server address into a checked FtpAddress, and remote paths into
 * percent-encoded URLs or plain UTF-8 command arguments. parseFtpAddress comes first, since
 * remoteUrl appends to its url without checking it again. Unusable input ends in a RuntimeError
 * thrown by invalid, so callers need a catch but no test of the result.
 */
#include "runtime/net/ftp_address.h"

#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <QUrl>

#include <cctype>

namespace kw::rt {

namespace {

[[noreturn]] void invalid(const std::string& why) { throw RuntimeError(err::InvalidArgument, why); }

bool hostCharacter(char c)
{
    // The cast matters: std::isalnum is undefined for negative values, which a plain char above
    // 0x7f may have.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
}

std::string trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return std::string(s);
}

// A CR or LF would end an FTP command line early and start another, so control characters are
// refused before a path is used.
void checkPath(std::string_view path)
{
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            invalid("A remote path may not hold control characters.");
}

} // namespace

FtpAddress parseFtpAddress(std::string_view text)
{
    std::string rest = trimmed(text);
    FtpAddress a;
    const size_t scheme = rest.find("://");
    if (scheme != std::string::npos) {
        const std::string s = lowerAscii(std::string_view(rest).substr(0, scheme));
        if (s == "ftps" || s == "ftpes")
            a.tls = true;
        else if (s != "ftp")
            invalid("Only ftp, ftps and ftpes addresses can be used for FTP.");
        rest.erase(0, scheme + 3);
    }
    // One trailing "/" is forgiven; a second one is refused below as a folder.
    if (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    if (rest.find('@') != std::string::npos)
        invalid("An FTP address may not hold a user name or password; they are given to Connect.");
    if (rest.empty())
        invalid("The FTP address is empty.");
    for (char c : rest)
        if (!hostCharacter(c))
            invalid(c == '/' ? "An FTP address names a server, not a folder on it."
                             : "The FTP address \"" + rest + "\" is not a host name or IP address.");
    // Only a host and a port: QUrl confirms the port is a number in range.
    const QUrl check(QStringLiteral("ftp://") + QString::fromLatin1(rest.c_str()));
    // port(21) gives 21 when no port is written, so "host" passes while "host:0" is refused.
    if (!check.isValid() || check.host().isEmpty() || check.port(21) <= 0)
        invalid("The FTP address \"" + rest + "\" is not a host name or IP address.");
    a.url = "ftp://" + rest;
    a.shown = rest;
    return a;
}

std::string remoteCommandPath(std::string_view remotePath)
{
    checkPath(remotePath);
    return cp1252ToUtf8(remotePath);
}

std::string remoteUrl(const FtpAddress& address, std::string_view remotePath, bool folder)
{
    checkPath(remotePath);
    const QByteArray utf8 = QByteArray::fromStdString(cp1252ToUtf8(remotePath));
    std::string url = address.url + "/";
    // A leading "/" is the server's root rather than the login folder.
    qsizetype from = 0;
    // "/pub//a b.txt" becomes "%2Fpub/a%20b.txt" after the address: the root is marked by "%2F",
    // and empty parts are dropped.
    if (utf8.startsWith('/')) {
        url += "%2F";
        from = 1;
    }
    bool any = false;
    for (const QByteArray& part : utf8.mid(from).split('/')) {
        if (part.isEmpty())
            continue;
        if (any)
            url += "/";
        url += part.toPercentEncoding().toStdString();
        any = true;
    }
    if (folder) {
        if (any)
            url += "/";
    } else if (!any || utf8.endsWith('/')) {
        // "pub/" lands here when a file is wanted, as does an empty path or "/" alone.
        invalid("The remote path \"" + std::string(remotePath) + "\" names no file.");
    }
    return url;
}

} // namespace kw::rt
