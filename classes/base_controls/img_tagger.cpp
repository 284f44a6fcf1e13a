/*
 * Shows a picture scaled to the label and opens a file when it is double-clicked. The double click
 * goes through DblClick, which lets installedFile turn the name into a path relative to the
 * program folder and stops when there is none. The picture takes a separate path: setPicture loads
 * it once into pixmap_, and showScaled draws from that after a load or a resize.
 */
#include "classes/base_controls/img_tagger.h"

#include "core/utilities/utilities_text.h"
#include "runtime/os/desktop.h"
#include "runtime/os/paths.h"
#include "runtime/ui/command_runner.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>

namespace kw::classes {

namespace {

// "/a/b" as the platform writes paths below the program folder ("a\b").
std::string relativeToProgram(const std::string& name)
{
    std::string n = name;
    for (char& c : n)
        if (c == '/')
            c = '\\';
    // Slashes are already backslashes here, so "/a/b" counts as absolute just as "C:\a" does.
    const bool absolute = (n.size() > 1 && n[1] == ':') || (!n.empty() && n[0] == '\\');
    if (!absolute)
        return n;
    std::string home = rt::platformFromNative(rt::programFolder());
    for (char& c : home)
        if (c == '/')
            c = '\\';
    // The closing backslash makes the comparison end at a folder boundary: with home "C:\APP\",
    // "c:/app/pics/a.jpg" gives "pics\a.jpg", while "C:\APP2\a.jpg" gives the empty string, which
    // installedFile takes as no file.
    if (!home.empty() && home.back() != '\\')
        home += '\\';
    const bool below =
        n.size() > home.size() &&
        QString::fromStdString(n.substr(0, home.size())).compare(QString::fromStdString(home), Qt::CaseInsensitive) ==
            0;
    return below ? n.substr(home.size()) : std::string();
}

} // namespace

std::optional<std::string> installedFile(std::string_view nameIn)
{
    const std::string name = rt::trimmed(nameIn);
    if (name.empty())
        return std::nullopt;
    const std::string relative = relativeToProgram(name);
    if (relative.empty())
        return std::nullopt;
    std::optional<std::string> native;
    try {
        native = rt::resolveExisting(relative, rt::Containment::Required);
    } catch (const rt::RuntimeError&) {
        return std::nullopt; // leaves the program folder
    }
    if (!native)
        return std::nullopt;
    // A link inside the folder may still lead out of it.
    const QFileInfo file(QString::fromStdString(*native));
    // Both sides are canonical, with links resolved, before they are compared; the added "/" again
    // keeps a sibling folder with a longer name from matching.
    const QString home = QFileInfo(QString::fromStdString(rt::programFolder())).canonicalFilePath();
    const QString real = file.canonicalFilePath();
    if (!file.isFile() || home.isEmpty() || !real.startsWith(home + '/'))
        return std::nullopt;
    return relative;
}

img_tagger::img_tagger(QWidget* parent, const char* className) : QLabel(parent)
{
    setObjectName(QString::fromLatin1(className));
    setAlignment(Qt::AlignCenter);
}

void img_tagger::setPicture(const QString& path)
{
    picture_ = path;
    pixmap_ = QPixmap();
    if (const auto native = path.trimmed().isEmpty() ? std::nullopt : rt::resolveExisting(rt::fromQString(path)))
        pixmap_.load(QString::fromStdString(*native));
    showScaled();
}

void img_tagger::showScaled()
{
    if (pixmap_.isNull()) {
        clear();
        return;
    }
    // Scaling starts from the full-size pixmap_ every time, so shrinking and enlarging the control
    // does not wear the picture down.
    setPixmap(pixmap_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void img_tagger::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    showScaled();
}

bool img_tagger::DblClick()
{
    const std::optional<std::string> file = installedFile(rt::fromQString(cfilename_));
    if (!file)
        return false;
    // Results up to and including NoAssociation count as not opened.
    return rt::openWithAssociatedProgram(*file) > rt::shellcode::NoAssociation;
}

void img_tagger::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        rt::reportingUiErrors([this] { DblClick(); });
}

} // namespace kw::classes
