/*
 * Hands files and links to the desktop, and reaches the clipboard, the bell and per-user facts
 * through Qt and the password database. A target to open is sorted by its beginning: a web or mail
 * address goes to QUrl as text, while a name passes the path resolver and becomes a file address.
 * Clipboard text changes between the program's code page and QString on the way in and out.
 */
#include "runtime/os/desktop.h"

#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <cctype>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw::rt {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

QClipboard* clipboard()
{
    // qobject_cast also gives null when there is no application object, so that case ends in the
    // same run-time error, before QGuiApplication is asked.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throwNotAvailable("The clipboard (no graphical application)");
    return QGuiApplication::clipboard();
}

} // namespace

int openWithAssociatedProgram(std::string_view targetIn)
{
    const std::string_view target = trimmedSpacesAndTabs(targetIn);
    if (target.empty())
        return shellcode::EmptyName;
    QUrl url;
    if (startsWithNoCase(target, "http://") || startsWithNoCase(target, "https://") ||
        startsWithNoCase(target, "mailto:")) {
        url = QUrl(toQString(target), QUrl::StrictMode);
        if (!url.isValid())
            throw RuntimeError(err::InvalidArgument, "\"" + std::string(target) + "\" is not a valid address.");
    } else {
        // "scheme:..." (a colon after two or more scheme characters) names a
        // link of another kind; a file path has a colon only after a drive.
        const size_t colon = target.find(':');
        // A colon at index 1 is a drive, as in "C:\a.pdf"; in "ftp:x" it stands at 3 and makes the
        // target a link. The loop ends at the first character that no scheme has, so "my file: a"
        // goes on as a file name.
        bool schemeLike = colon != std::string_view::npos && colon >= 2;
        for (size_t i = 0; schemeLike && i < colon; ++i) {
            const auto c = static_cast<unsigned char>(target[i]);
            schemeLike = std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }
        if (schemeLike)
            throw RuntimeError(err::InvalidArgument,
                               "Only files and http, https and mailto links can be opened, not \"" +
                                   std::string(target) + "\".");
        // A name from data: it must lead to a file below the program folder.
        const auto native = resolveExisting(target, Containment::Required);
        struct stat st {};
        if (!native || ::stat(native->c_str(), &st) != 0)
            return shellcode::FileNotFound;
        // A folder passes as well as a regular file; devices, pipes and sockets do not.
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            throw RuntimeError(err::InvalidArgument, "\"" + std::string(target) + "\" is not a document.");
        url = QUrl::fromLocalFile(QString::fromStdString(*native));
    }
    return QDesktopServices::openUrl(url) ? shellcode::Success : shellcode::NoAssociation;
}

std::string specialFolder(int csidl)
{
    QStandardPaths::StandardLocation where;
    switch (csidl) {
    case 0: where = QStandardPaths::DesktopLocation; break;
    case 5: where = QStandardPaths::DocumentsLocation; break;
    case 26: where = QStandardPaths::GenericConfigLocation; break;
    case 28: where = QStandardPaths::GenericDataLocation; break;
    case 39: where = QStandardPaths::PicturesLocation; break;
    default: return std::string();
    }
    return QStandardPaths::writableLocation(where).toStdString();
}

std::string userKey()
{
    std::string user;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        user = pw->pw_name;
    // The environment is asked only when the password database gives no name; with neither, the
    // key ends after " # ".
    if (user.empty())
        if (const char* env = std::getenv("USER"))
            user = env;
    return fromQString(QSysInfo::machineHostName()) + " # " + utf8ToCp1252(user);
}

void setClipboardHtml(std::string_view html)
{
    auto* data = new QMimeData;
    data->setHtml(toQString(html));
    // The clipboard takes ownership of `data`, so it is not deleted here.
    clipboard()->setMimeData(data);
}

void setClipboardText(std::string_view text) { clipboard()->setText(toQString(text)); }

std::string clipboardText() { return fromQString(clipboard()->text()); }

void ringBell()
{
    // Without a QApplication this does nothing, whereas the clipboard functions throw.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

} // namespace kw::rt
