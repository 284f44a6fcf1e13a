/*
 * Sorts a clicked link into an anchor, a web or mail address, or a file, and falls back to Refuse,
 * the default of LinkDecision, where no case fits. File links are first turned into an existing
 * native path and then go through openFile, which refuses what insideProgramFolder does not place
 * in the program folder. Nothing is opened here: the caller acts on the decision.
 */
#include "runtime/ui/html/html_links.h"

#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QDir>
#include <QFileInfo>

namespace kw::rt {

namespace {

bool isAddressScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// An empty path, meaning that no file was found, is refused. With the program folder /srv/app, the
// file /srv/app/docs/a.pdf is handed to platformFromNative as docs\a.pdf.
LinkDecision openFile(const std::optional<std::string>& native)
{
    if (!native)
        return {};
    const auto inside = insideProgramFolder(*native);
    if (!inside)
        return {};
    // Handed on as a name below the program folder, which the guarded open
    // resolves and checks again.
    const QString folder = QFileInfo(QString::fromStdString(programFolder())).canonicalFilePath();
    const QString rel = QDir(folder).relativeFilePath(QString::fromStdString(*inside));
    return {LinkAction::Open, platformFromNative(QString(rel).replace('/', '\\').toStdString())};
}

} // namespace

std::optional<std::string> insideProgramFolder(const std::string& nativePath)
{
    // Canonical paths have symbolic links resolved, so a link in the folder that points out of it
    // is judged by where it leads. A missing path comes back empty and gives nullopt.
    const QString folder = QFileInfo(QString::fromStdString(programFolder())).canonicalFilePath();
    const QString file = QFileInfo(QString::fromStdString(nativePath)).canonicalFilePath();
    if (folder.isEmpty() || file.isEmpty())
        return std::nullopt;
    const QString rel = QDir(folder).relativeFilePath(file);
    // Testing for "../" and not for a bare ".." prefix keeps a file named "..notes" inside.
    if (rel.isEmpty() || rel == QLatin1String("..") || rel.startsWith(QLatin1String("../")) ||
        QDir::isAbsolutePath(rel))
        return std::nullopt;
    return file.toStdString();
}

LinkDecision decideLink(const QString& hrefIn, const QUrl& page)
{
    const QString href = hrefIn.trimmed();
    if (href.isEmpty())
        return {};
    if (href.startsWith('#'))
        return {LinkAction::Anchor, fromQString(href.mid(1))};

    // "C:\..." names a drive, which the resolver maps. A page from the web
    // opens no files at all.
    const bool localPage = page.isLocalFile() || page.isEmpty();
    // This has to come before the URL parsing, where the drive letter would pass for a scheme.
    if (localPage && href.size() >= 3 && href[0].isLetter() && href[1] == ':' && (href[2] == '\\' || href[2] == '/')) {
        try {
            return openFile(resolveExisting(fromQString(href)));
        } catch (const RuntimeError&) {
            return {};
        }
    }

    QString spelled = href;
    const QUrl given(spelled);
    if (given.scheme().isEmpty()) {
        // Templates may spell relative links the Windows way.
        spelled.replace('\\', '/');
        spelled.replace(QLatin1String("%5C"), QLatin1String("/"), Qt::CaseInsensitive);
    }
    const QUrl link = page.resolved(QUrl(spelled));
    const QString scheme = link.scheme().toLower();
    if (isAddressScheme(scheme)) {
        if (!link.isValid())
            return {};
        return {LinkAction::Open, link.toString(QUrl::FullyEncoded).toStdString()};
    }
    if (localPage && (scheme == QLatin1String("file") || scheme.isEmpty())) {
        const QString local = link.isLocalFile() ? link.toLocalFile() : link.path();
        if (local.isEmpty())
            return {};
        // Folds ".." steps before the comparison, so /srv/app/../x is seen as /srv/x.
        const QString absolute = QDir::cleanPath(local);
        if (!QDir::isAbsolutePath(absolute))
            return {};
        // The resolver finds the file however the link spells its case.
        const std::string folder = programFolder();
        const QString rel = QDir(QString::fromStdString(folder)).relativeFilePath(absolute);
        // A path spelled outside the folder may still lead into it through a symbolic link, so
        // openFile decides by the canonical path.
        if (rel.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(rel))
            return openFile(QFileInfo::exists(absolute) ? std::optional(absolute.toStdString()) : std::nullopt);
        try {
            return openFile(resolveExisting(fromQString(rel), Containment::Required));
        } catch (const RuntimeError&) {
            return {};
        }
    }
    return {};
}

} // namespace kw::rt
