/*
 * Builds the texts of two window titles from the vendor row and the global values and puts them on
 * the windows. modititle is the way in: mode 1 sends frameTitle to the registered frame, another
 * mode sends customerTitle to a widget found by its object name. The frame pointer belongs to the
 * current rt::Runtime, so setDesktopFrame has to run under the same runtime before mode 1 shows
 * anything.
 */
#include "core/startup/title.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/vendor_screen.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace kw::core {

namespace {

// The QPointer turns null when the window is destroyed, so desktopFrame then answers null and not
// a dangling pointer.
struct DesktopFrame {
    QPointer<QMainWindow> frame;
};

QPointer<QMainWindow>& frameSlot() { return rt::Runtime::current().service<DesktopFrame>().frame; }

QString shown(const std::string& cp1252) { return rt::toQString(cp1252); }

} // namespace

void setDesktopFrame(QMainWindow* frame) { frameSlot() = frame; }
QMainWindow* desktopFrame() { return frameSlot().data(); }

std::string frameTitle()
{
    const std::string vid = rt::upperAscii(vendorText("v_id"));
    std::string t = "Kwanta." + vendorText("vtb_id") + " " + trimmed(globalText("vrs_number"));
    // A code of blanks is no code.
    const std::string cpu = globalText("vrepcpu");
    if (!trimmed(cpu).empty())
        t += " {" + cpu + "}";
    t += " - " + vendorText("vnamel");
    const rt::Value orecno = globalValue("orecno");
    if (orecno.isNumber() && orecno.number() != 0) {
        t += " - " + trimmed(globalText("oxnumber"));
        // With a current order these two ids end in an error, so mode 1 leaves the frame's title
        // as it was.
        if (vid == "QIN" || vid == "QUD")
            rt::throwNotAvailable("The season list of the window title");
        if (vid == "QEV")
            t += " (" + rt::upperAscii(trimmed(globalText("oxseagrp"))) + ")";
    }
    return t;
}

std::string customerTitle()
{
    const std::string name = trimmed(globalText("anxname"));
    const std::string ship = trimmed(globalText("ansname"));
    if (!name.empty() && !ship.empty())
        return name + " - " + ship;
    // At most one name is filled here, so the sum is that name or an empty title.
    return name + ship;
}

void modititle(int mode, bool)
{
    if (mode == 1) {
        const std::string t = frameTitle();
        if (QMainWindow* f = desktopFrame())
            f->setWindowTitle(shown(t));
        return;
    }
    // An extension falls away with the cut: "abcdefgh.spr" looks for the window "abcdefgh".
    const std::string window = venscreen("scr").substr(0, 8);
    const std::string t = customerTitle();
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName().compare(QString::fromStdString(window), Qt::CaseInsensitive) == 0) {
            w->setWindowTitle(shown(t));
            break;
        }
}

} // namespace kw::core
