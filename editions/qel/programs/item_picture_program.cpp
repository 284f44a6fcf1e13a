/*
 * Shows the picture of the current working line's style in one toolbar shared through a global.
 * Showing it finds or builds the toolbar, turns the line's SCODE into a file with nojpg.jpg as the
 * fallback, and leaves that file's name in the image's cfilename property. The double click reads
 * this property and not the row, so it opens the picture on display even after the line has moved.
 */
#include "editions/qel/programs/item_picture_program.h"

#include "classes/app_toolbars/tbr_itt_jpg.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/title.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/os/desktop.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"

#include <QMainWindow>
#include <QPixmap>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kToolbarGlobal = "tbrjpg";
// The picture's size while the toolbar floats, before the user changes it.
constexpr int kFloatingHeight = 120;
constexpr int kFloatingWidth = 160;

// A style code names a file in the bitmaps folder only when it is one plain
// name: no folder, drive or parent step can come in from the data.
bool plainFileName(const std::string& name)
{
    // Both dot names are refused here because they contain none of the characters searched for
    // below.
    if (name.empty() || name == "." || name == "..")
        return false;
    // "AB12" passes, while "..\AB12" and "C:AB12" do not.
    return name.find_first_of("\\/:") == std::string::npos;
}

// Ends in a backslash, so a file name can be appended directly.
std::string bitmapsFolder() { return core::vc_id_path() + "\\bitmaps\\"; }

} // namespace

classes::tbr_itt_jpg* itemPictureToolbar()
{
    rt::Globals& globals = core::programRuntime().globals;
    // A global that is empty or holds another kind of object fails the cast, and a new toolbar
    // replaces it.
    if (globals.exists(kToolbarGlobal))
        if (auto* bar = qobject_cast<classes::tbr_itt_jpg*>(rt::toQObject(core::globalValue(kToolbarGlobal))))
            return bar;
    QMainWindow* frame = core::desktopFrame();
    // The main window becomes the parent and so owns the toolbar; without one the toolbar has no
    // parent and is not docked.
    auto* bar = new classes::tbr_itt_jpg(frame);
    bar->image()->setPictureSize(kFloatingHeight, kFloatingWidth);
    bar->beforedockheight = kFloatingHeight;
    bar->beforedockwidth = kFloatingWidth;
    // Published so that the next call finds this toolbar and does not build a second one.
    core::setPublic(kToolbarGlobal, rt::objectValue(bar));
    if (frame)
        bar->Dock();
    return bar;
}

// Empty when the style is no plain name or has no picture, which lets the caller choose the
// fallback.
std::string stylePictureFile(const std::string& style)
{
    if (plainFileName(style)) {
        const std::string own = bitmapsFolder() + style + ".jpg";
        if (rt::resolveExisting(own))
            return own;
    }
    return "";
}

std::string itemPictureFile()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (areas.used(core::kWorkingLinesArea)) {
        const rt::WorkArea& itt = areas.at(core::kWorkingLinesArea);
        // Checked before the field is read, since the table may stand before its first or after
        // its last row.
        if (!itt.eof() && !itt.bof() && hasField(itt, "SCODE")) {
            const std::string own = stylePictureFile(fieldText(itt, "SCODE"));
            if (!own.empty())
                return own;
        }
    }
    // Answered without checking that it exists; showItemPicture copes when it does not.
    return bitmapsFolder() + "nojpg.jpg";
}

void showItemPicture()
{
    classes::tbr_itt_jpg* bar = itemPictureToolbar();
    const std::string file = itemPictureFile();
    // The resolved path is for loading the pixmap only; cfilename keeps the path as it was built.
    const std::optional<std::string> native = rt::resolveExisting(file);
    bar->image()->setPicture(native ? QPixmap(QString::fromStdString(*native)) : QPixmap());
    if (!native)
        bar->image()->clear();
    // Left empty when nothing could be loaded from disk, so a double click then answers
    // FileNotFound.
    bar->image()->setProperty("cfilename", native ? rt::toQString(file) : QString());
    bar->show();
}

int openItemPicture()
{
    rt::Globals& globals = core::programRuntime().globals;
    // Looks the global up directly, because itemPictureToolbar would build a toolbar just to be
    // asked for its file.
    QObject* bar = globals.exists(kToolbarGlobal) ? rt::toQObject(core::globalValue(kToolbarGlobal)) : nullptr;
    auto* toolbar = qobject_cast<classes::tbr_itt_jpg*>(bar);
    const std::string file = toolbar ? rt::fromQString(toolbar->image()->property("cfilename").toString()) : "";
    // Resolved again, as the file may have gone since it was shown.
    if (file.empty() || !rt::resolveExisting(file))
        return rt::shellcode::FileNotFound;
    return rt::openWithAssociatedProgram(file);
}

void registerItemPictureProgram(rt::ProcedureRegistry& registry)
{
    // The from-availability flag changes nothing here: the picture follows
    // the working line either way.
    registry.addProgram("xxijpqel", [](rt::ProcedureCall&) {
        showItemPicture();
        return Value::logical(true);
    });
    registry.addToLibrary("xxijpqel", "jpeg_dclick",
                          [](rt::ProcedureCall&) { return Value::numeric(openItemPicture(), 0); });
}

} // namespace kw::editions::qel
