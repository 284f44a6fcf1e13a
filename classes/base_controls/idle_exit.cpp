#include "classes/base_controls/idle_exit.h"

#include "classes/base_form/outcome_buttons.h"
#include "core/startup/loop_state.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/title.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>

namespace kw::classes {

using rt::Value;

namespace {

constexpr const char* kQuestion = "You have been idle for 30 seconds. Exit Kwanta now?";
constexpr const char* kTitle = "Kwanta Idle";
constexpr int kQuestionBox = 4 + 32; // Yes/No, question mark
constexpr int kQuestionTimeoutMs = 5000;

void bringForward()
{
    QMainWindow* frame = core::desktopFrame();
    if (!frame)
        return;
    if (frame->isMinimized())
        frame->showNormal();
    frame->raise();
    frame->activateWindow();
}

// A message box answers with its cancelling button: Cancel, else No, else
// the one it has; any other dialog is rejected.
void cancelDialog(QDialog* d)
{
    if (auto* box = qobject_cast<QMessageBox*>(d)) {
        for (const int wanted : {rt::answer::Cancel, rt::answer::No, rt::answer::Ok})
            for (QAbstractButton* b : box->buttons())
                if (b->property("answer").toInt() == wanted) {
                    b->click();
                    return;
                }
    }
    d->reject();
}

void cancelOpenDialogs()
{
    if (rt::hasUi()) {
        rt::ui().closePopupMenu();
        rt::ui().clearWaitWindow();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            cancelDialog(d);
}

// The main window's painting held while the program goes; given back when
// the exit stops half-way.
class PaintHold {
public:
    PaintHold() : frame_(core::desktopFrame())
    {
        if (frame_)
            frame_->setUpdatesEnabled(false);
    }
    ~PaintHold()
    {
        if (frame_ && !kept_)
            frame_->setUpdatesEnabled(true);
    }
    PaintHold(const PaintHold&) = delete;
    PaintHold& operator=(const PaintHold&) = delete;
    void keep() { kept_ = true; }

private:
    QPointer<QMainWindow> frame_;
    bool kept_ = false;
};

void saveSizeRun()
{
    QObject* grid = rt::toQObject(core::globalValue("oSizeRun"));
    if (!grid)
        return;
    rt::WorkAreas& areas = rt::workAreas();
    if (rt::WorkArea* lines = areas.find(core::kWorkingLinesArea))
        lines->clearFilter();
    if (rt::objectHasMethod(grid, "commitedit")) {
        std::vector<Value> none;
        rt::callObjectMethod(grid, "commitedit", none);
    }
    rt::WorkArea& headers = areas.at(core::kHeaderArea);
    const Value orecno = core::globalValue("orecno");
    headers.go(orecno.isNumber() ? static_cast<uint32_t>(orecno.number()) : 0);
    core::programRuntime().globals.assign("o_id", headers.value("o_id"));
    const Value notSent = headers.value("o_notsent");
    if (notSent.isLogical() && notSent.logical())
        core::callProcedure("itemtsave", {Value::logical(true), Value::logical(true), Value::logical(true)});
    else
        core::callProcedure("itemtstrip");
}

bool flagProperty(QObject* o, const char* name)
{
    if (!rt::objectHasProperty(o, name))
        return false;
    const Value v = rt::objectProperty(o, name);
    return v.isLogical() && v.logical();
}

// A send/receive screen whose transfer program ran imports the inbox
// before it goes, and not again when it is destroyed.
void importBeforeClosing(rt::Form* f)
{
    if (f->objectName().toUpper() != QStringLiteral("FRM_XXFTP") || !flagProperty(f, "lwaslaunched") ||
        flagProperty(f, "FromKwelo"))
        return;
    f->hide();
    core::callProcedure("importall", {Value::logical(false), Value::logical(false)});
    rt::setObjectProperty(f, "lwaslaunched", Value::logical(false));
}

// The screen's own cancel path: its cancel_, else its Cancel button; a
// screen still open after it is released (its outcome is Cancel).
void cancelForm(rt::Form* f)
{
    QPointer<rt::Form> form(f);
    if (rt::objectHasMethod(f, "cancel_")) {
        std::vector<Value> none;
        rt::callObjectMethod(f, "cancel_", none);
    } else {
        cmd_base* cancel = f->findChild<cmd_src_cancel*>();
        if (!cancel)
            cancel = f->findChild<cmd_oc_cancel*>();
        if (cancel && cancel->isEnabled())
            cancel->Click();
    }
    if (form && !form->isReleased())
        form->Release();
}

rt::Form* mainScreen() { return qobject_cast<rt::Form*>(rt::toQObject(core::globalValue("go_scr"))); }

// The open screens, the newest first: the modal ones as they stand on
// each other, then the others; the main screen is not among them.
std::vector<QPointer<rt::Form>> openScreens()
{
    std::vector<QPointer<rt::Form>> out;
    rt::Form* main = mainScreen();
    auto add = [&](rt::Form* f) {
        if (f && f != main && !f->isReleased() && std::find(out.begin(), out.end(), QPointer<rt::Form>(f)) == out.end())
            out.emplace_back(f);
    };
    if (auto* modal = qobject_cast<rt::Form*>(QApplication::activeModalWidget()))
        add(modal);
    const QWidgetList all = QApplication::topLevelWidgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (auto* f = qobject_cast<rt::Form*>(*it); f && f->isVisible())
            add(f);
    return out;
}

} // namespace

bool idleTick(int64_t msSinceLastInput)
{
    if (msSinceLastInput / 1000 <= kIdleSecondsBeforeAsking)
        return false;
    bringForward();
    const int a = rt::ui().messageBox(kQuestion, kQuestionBox, kTitle, kQuestionTimeoutMs);
    if (a == rt::answer::No)
        return false;
    idleExit();
    return true;
}

void idleExit()
{
    cancelOpenDialogs();
    PaintHold hold;
    saveSizeRun();
    core::setShutdownHandler(false);
    core::setPublic("do_vendor", Value::logical(false));
    // Each closing may open or close others: take the newest again each time.
    for (std::vector<QPointer<rt::Form>> open = openScreens(); !open.empty(); open = openScreens()) {
        rt::Form* f = open.front();
        importBeforeClosing(f);
        cancelForm(f);
    }
    if (rt::Form* screen = mainScreen())
        screen->Release();
    hold.keep();
    core::endEventLoop();
}

} // namespace kw::classes
