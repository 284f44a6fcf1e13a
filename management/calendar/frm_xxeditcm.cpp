/*
 * Edits one contact item that lives in global values. The fields write what is typed to those
 * globals, so outcome() works on the globals for Save (1), Refresh (2) and Cancel (3) and does not
 * read the boxes itself. The first init argument picks the path: without it the routine srcxx does
 * the storing and reloading, with it outcome() works on the row of the contact-items work area
 * directly. The date hot keys are bound only through bindDateKeys(), and both onDestroy() and the
 * destructor make sure they are unbound.
 */
#include "management/calendar/frm_xxeditcm.h"

#include "classes/base_form/outcome_buttons.h"
#include "core/keys/key_counter.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "lists/built/code_list_save.h"
#include "management/calendar/schedule_time.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>

#include <cctype>

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kContactItemList = "_QUY1AHEVI";

// The second used() test turns an open that left the area unused into an exception, so a caller
// gets either a usable reference or a RuntimeError.
rt::WorkArea& openArea(int wa)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(wa))
        core::xxopen(wa);
    if (!areas.used(wa))
        throw rt::RuntimeError(rt::err::NoTableOpen,
                               "The table of work area " + std::to_string(wa) + " cannot be opened.");
    return areas.at(wa);
}

// The ship-to name when the customer table has one and it is not empty,
// else the sold-to name.
std::string customerName()
{
    // The customer area is current only while field_find runs. The former selection is put back on
    // the normal and on the throwing path, which outcome() relies on: it has selected the
    // contact-items area before a name is looked up.
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    openArea(core::kCustomerArea);
    areas.select(core::kCustomerArea);
    bool hasShipTo = false;
    try {
        const Value answer = core::callProcedure("field_find", {Value::character("nsname")});
        hasShipTo = answer.isLogical() && answer.logical();
    } catch (...) {
        areas.select(selected);
        throw;
    }
    areas.select(selected);
    // The global alone is not enough: without the field in the table, a value left in nsname is
    // ignored.
    const std::string shipTo = core::globalText("nsname");
    return hasShipTo && !core::trimmed(shipTo).empty() ? shipTo : core::globalText("nxname");
}

// The first 30 characters of the customer list's current row.
std::string clientListName()
{
    rt::Globals& g = core::programRuntime().globals;
    const Value pointer = core::globalValue("xxn");
    if (g.exists("xxclients") && g.get("xxclients").isArray() && pointer.isNumber()) {
        const rt::ArrayValue& a = g.array("xxclients");
        const int row = static_cast<int>(pointer.number());
        // xxn counts rows from 1, so 0 or a number past the last row falls through to
        // customerName(). A two-dimensional array is read in column 1, a one-dimensional one with
        // column 0.
        if (row >= 1 && row <= a.rows() && a.at(row, a.twoDimensional() ? 1 : 0).isCharacter())
            return a.at(row, a.twoDimensional() ? 1 : 0).text().substr(0, 30);
    }
    return customerName();
}

// This editor keeps the time in lower case.
void lowerTime()
{
    // "10:30AM" becomes "10:30am". The cast to unsigned char is needed because tolower() is
    // undefined for negative char values.
    std::string t = core::globalText("cmtime");
    for (char& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    core::setGlobal("cmtime", Value::character(t));
}

} // namespace

frm_xxeditcm::frm_xxeditcm(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName("frm_xxeditcm");
    resize(460, 320);
}

frm_xxeditcm::~frm_xxeditcm()
{
    // Covers a form deleted while the keys are still bound. At program end the runtime may already
    // be gone, hence the two tests, and no exception may leave a destructor.
    if (dateKeysBound_ && rt::Runtime::currentOrNull() && core::hasProgramRuntime()) {
        try {
            bindDateKeys(false);
        } catch (...) {
        }
    }
}

void frm_xxeditcm::createControls()
{
    auto* grid = new QGridLayout(this);
    static const char* const keys[4] = {"_SAS0KDG9S", "_SAS0KEN9C", "_SAS0KFP4U", "_SAS0LKJ04"};
    fields_.build(this, grid, 0, keys);

    auto* buttons = new QHBoxLayout;
    // Save is kept in a member because empty_save() switches it later; the other two buttons are
    // not touched again.
    save_ = new classes::cmd_src_save(this);
    auto* refresh = new classes::cmd_src_refresh(this);
    refresh->setCaption_id(QStringLiteral("_SAQ0NQ9DA"));
    auto* cancel = new classes::cmd_src_cancel(this);
    // The casts give the braced list one element type, which the range loop needs to deduce it.
    for (classes::cmd_base* b : {static_cast<classes::cmd_base*>(save_), static_cast<classes::cmd_base*>(refresh),
                                 static_cast<classes::cmd_base*>(cancel)}) {
        b->setMinimumSize(96, 32);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 3);
    save_->setInstanceClick([this] { outcome(1); });
    refresh->setInstanceClick([this] { outcome(2); });
    cancel->setInstanceClick([this] { outcome(3); });

    // Save follows what is typed; leaving a field checks it again.
    const auto check = [this] { empty_save(); };
    // Each box connected its own handler in its constructor, and Qt runs slots in connection
    // order. The global is therefore already updated when empty_save() reads it; build() has to
    // stay ahead of this loop.
    for (ItemLine* box : {fields_.date, fields_.time, fields_.regarding}) {
        connect(box, &QLineEdit::textEdited, this, check);
        box->left = check;
    }
    connect(fields_.memo, &QPlainTextEdit::textChanged, this, check);
    fields_.memo->left = check;
    // Replaces the handler the loop gave this box: the global is lowered first, then shown again,
    // then Save is checked.
    fields_.time->left = [this] {
        lowerTime();
        fields_.time->onRefresh();
        empty_save();
    };
    // The date hot keys act on the date while it has the focus, and only then.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // now is null when no widget takes the focus, so it is tested before isAncestorOf() uses
        // it.
        if (now && isAncestorOf(now) && !isReleased())
            rt::reportingUiErrors([&] { bindDateKeys(now == fields_.date); });
    });
}

bool frm_xxeditcm::onInit(std::vector<rt::Value>& args)
{
    // A missing or non-logical first argument means the pick-list path.
    fromCalendar_ = !args.empty() && args[0].isLogical() && args[0].logical();
    if (!frm_inside_screen::onInit(args))
        return false;
    const Value amd = core::globalValue("amd");
    // With amd 1 and wintitle "Call" the caption is "Add Call"; any other amd gives "Modify Call".
    const bool adding = amd.isNumber() && amd.number() == 1;
    setCaption(rt::toQString(std::string(adding ? "Add" : "Modify") + " " + core::trimmed(core::globalText("wintitle"))));
    fields_.applyRights(*this);
    empty_save();
    setInitialfocusobjectname(QStringLiteral("txtDate"));
    setinitialfocus();
    return true;
}

void frm_xxeditcm::onDestroy()
{
    frm_inside_screen::onDestroy();
    rt::reportingUiErrors([this] { bindDateKeys(false); });
}

void frm_xxeditcm::bindDateKeys(bool on)
{
    // Focus changes arrive often, so datekeys runs only when the state really changes. The flag is
    // set before the call, so a datekeys that throws is not called again for the same state.
    if (on == dateKeysBound_)
        return;
    dateKeysBound_ = on;
    core::callProcedure("datekeys", {Value::character(on ? "m.cmdate" : "")});
}

void frm_xxeditcm::empty_save()
{
    // save_ is null until createControls() has run.
    if (save_)
        save_->assignEnabled(!itemValuesEmpty());
}

void frm_xxeditcm::outcome(int src)
{
    // Only Save checks the input. A refused date or time returns here, with the form still open
    // and nothing stored.
    if (src == 1) {
        if (!fields_.checkBeforeSave())
            return;
        lowerTime();
    }
    const bool isNew = core::globalFlag("new");
    // An item keeps the vendor it was made under; a new one (or one that
    // never had a vendor) takes the active vendor's code.
    if (isNew || core::trimmed(core::globalText("cmv_id")).empty())
        core::setGlobal("cmv_id", Value::character(core::activeVendorCode()));
    if (!fromCalendar_) {
        const Value kind = core::globalValue("contype");
        if (kind.isNumber())
            core::setGlobal("cmtype", Value::numeric(kind.number(), 0));
        if (isNew)
            core::setGlobal("cmnname", Value::character(customerName()));
        // Runs for all three outcomes; the globals set above must be ready by then.
        lists::srcxx(kContactItemList);
    } else {
        rt::WorkArea& w = openArea(core::kContactItemsArea);
        rt::workAreas().select(core::kContactItemsArea);
        if (src == 1) {
            if (isNew) {
                // The key is fetched before the row is appended, so a failure there leaves no
                // blank row behind.
                const std::string key = core::xxbase36(false);
                w.appendBlank();
                core::setGlobal("cm_id", Value::character(key));
                core::setGlobal("cmnname", Value::character(clientListName()));
            }
            // Comes after cm_id and cmnname are set, so that a new row receives them as well.
            core::callProcedure("gather_mvm");
        } else {
            // Refresh and Cancel drop the edits by filling the globals again. isNew is passed on
            // because a new item has no row of its own before Save.
            rt::scatterMemvar(w, core::programRuntime().globals, true, isNew);
        }
    }
    core::setGlobal("u_id", core::globalValue("nu_id"));
    if (src == 2) {
        // QLineEdit does not emit textEdited when code sets its text, so Save has to be checked
        // again by hand after the boxes are refilled.
        refresh_form();
        empty_save();
        fields_.date->setFocus(Qt::OtherFocusReason);
    } else if (src == 1) {
        Release();
    }
}

frm_xxeditcm* openItemEditor()
{
    frm_xxeditcm* found = nullptr;
    // A released form can still be among the widgets, so it is skipped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<frm_xxeditcm*>(w); e && !e->isReleased())
            found = e;
    return found;
}

bool itemValuesEmpty()
{
    // Looks at the globals, not the boxes. A date with Julian day 0 counts as empty; a memo of "x"
    // alone is enough to return false and so enable Save.
    const Value date = core::globalValue("cmdate");
    return !(date.isDate() && date.julianDay() > 0) && isEmptyTime(core::globalText("cmtime")) &&
           core::trimmed(core::globalText("cmregard")).empty() && core::trimmed(core::globalText("cmmemo")).empty();
}

} // namespace kw::management
