/*
 * Runs a code box whose values come from a named list built by makearray. The event filter on the
 * code box drives it: gaining focus arms F2, losing focus disarms it, and F2 or a right click runs
 * f2_list. The list screens answer through globals: pc_dummy carries the code to start on, oc
 * tells whether the choice was accepted, and the list's own pointer or row markers tell what was
 * chosen. create has to run after the screen has set the properties, since it reads the prompt and
 * list ids.
 */
#include "orders/line_entry/cnt_lin_pcd.h"

#include "classes/base_controls/txt_base.h"
#include "classes/base_form/captions.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/built/list_definition.h"
#include "lists/built/list_forms.h"
#include "lists/tagger/tagger_arguments.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>

#include <cctype>

namespace kw::orders {

using rt::Value;

namespace {

int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }
// Zero, false, an empty date and empty text are blank, and so is a value of any type not tested
// here.
bool blank(const Value& v)
{
    if (v.isCharacter())
        return textOf(v).empty();
    if (v.isNumber())
        return v.number() == 0;
    if (v.isDate())
        return v.julianDay() == 0;
    return !v.isLogical() || !v.logical();
}

} // namespace

cnt_lin_pcd::cnt_lin_pcd(QWidget* parent) : QWidget(parent)
{
    setObjectName("cnt_lin_pcd");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    prompt_ = new classes::txt_base(this, "txt_Prompt");
    // Prompt and description are display only and left out of the tab order, so Tab stops at the
    // code alone.
    prompt_->setReadOnly(true);
    prompt_->setTabStop(false);
    code_ = new classes::txt_base(this, "txt_Code");
    desc_ = new classes::txt_base(this, "txt_Desc");
    desc_->setReadOnly(true);
    desc_->setTabStop(false);
    row->addWidget(prompt_, 2);
    row->addWidget(code_, 1);
    row->addWidget(desc_, 3);
    code_->installEventFilter(this);
}

cnt_lin_pcd::~cnt_lin_pcd()
{
    // Applies only when this box built the list at creation or on focus, and only while the
    // program runtime still exists. Errors are swallowed because a destructor must not throw.
    if ((makeArrayInit_ || makeArrayGotFocus_) && !arrayId_.isEmpty() && core::hasProgramRuntime()) {
        try {
            lists::openarray(rt::fromQString(arrayId_), true);
        } catch (const rt::RuntimeError&) {
        }
    }
}

void cnt_lin_pcd::create()
{
    if (!promptId_.isEmpty())
        promptName_ = rt::toQString(classes::captionByKey(rt::fromQString(promptId_), rt::fromQString(promptName_)));
    prompt_->setText(promptName_);
    if (makeArrayInit_)
        build();
    // Gives the first F2 a code to start on, before anything has been picked.
    lastValidCode_ = code_->text();
}

void cnt_lin_pcd::build() const
{
    // Does nothing without a list id, so callers need not test for one.
    if (!arrayId_.isEmpty())
        core::callProcedure("makearray", {Value::character(rt::fromQString(arrayId_))});
}

std::string cnt_lin_pcd::arrayName() const
{
    // Upper case like the list-view name in listScreen, so both reach listScreenFor in the same
    // form.
    return rt::upperAscii(lists::openarray(rt::fromQString(arrayId_)).name);
}

void cnt_lin_pcd::gotFocus()
{
    if (makeArrayGotFocus_)
        build();
    prompt_->setText(promptName_.trimmed() + rt::toQString(classes::captionByKey("_0220G8XPY", " - F2 (List)")));
    // Each visit starts with empty boxes. lastValidCode_ is left alone, so the list can still open
    // on the previous code.
    code_->setText(QString());
    desc_->setText(QString());
    core::programRuntime().globals.setPublic("ocurrentcontrol", rt::objectValue(code_));
    // The action holds this object's pointer, so the binding must not outlive the focus; lostFocus
    // removes it.
    rt::keyBindings().bind("F2", rt::UiAction(std::function<void()>([this] {
                               rt::reportingUiErrors([this] { f2_list(); });
                           })));
}

// Undoes gotFocus: the key, the global and the F2 hint in the prompt all go, and the prompt text
// returns to its plain form.
void cnt_lin_pcd::lostFocus()
{
    rt::keyBindings().unbind("F2");
    core::programRuntime().globals.release("ocurrentcontrol");
    if (makeArrayLostFocus_)
        build();
    prompt_->setText(promptName_.trimmed());
}

cnt_lin_pcd::ListScreen cnt_lin_pcd::listScreen() const
{
    // A list-view name set by the screen wins over the name in the list definition.
    return listScreenFor(listViewName_.isEmpty() ? arrayName() : rt::upperAscii(rt::fromQString(listViewName_)));
}

// Opens the list screen, then reads the choice back from the globals it leaves. With f2TagList_
// each marked row goes to Tag_List_Item; otherwise the one picked row fills the code and
// description boxes.
void cnt_lin_pcd::f2_list()
{
    core::setGlobal("pc_dummy", Value::character(rt::fromQString(lastValidCode_)));
    const ListScreen screen = listScreen();
    const std::string id = rt::fromQString(arrayId_).empty() ? std::string() : textOf(Value::character(rt::fromQString(arrayId_)));
    if (screen != ListScreen::OlderLists) {
        build();
        const lists::ListDefinition d = lists::openarray(id);
        const std::string source = rt::upperAscii(d.name);
        lists::TaggerArguments a;
        a.listName = listViewName_.isEmpty() ? source : rt::upperAscii(rt::fromQString(listViewName_));
        a.controlSource = source;
        a.initialColumn = "PRIMARYKEY";
        a.initialValue = rt::fromQString(lastValidCode_);
        // The same build call as a text the tagger can be given: id _ABC becomes
        // =MAKEARRAY("_ABC").
        a.openText = "=MAKEARRAY(\"" + id + "\")";
        a.caption = pickListTitle_.isEmpty() ? core::globalText("formcap") : rt::fromQString(pickListTitle_);
        a.vendor = screen == ListScreen::TaggerForVendor ? core::vendorText("v_id") : std::string();
        a.application = "KWANTA";
        a.pick = !f2TagList_;
        a.showAvailability = f6Avail_;
        // The tagger gets a column name where the older lists get the number, so here bmpColumn_
        // only switches the picture on or off.
        a.pictureColumn[0] = bmpColumn_ > 0 ? "JPGFNAME" : "";
        a.statusColumn = statusColumn_ > 0 ? "STATUSCOL" : "";
        a.returnMarker = true;
        a.arrayId = id;
        core::callProcedure("tagger_xxx", a.values());
    } else if (f2TagList_) {
        lists::TagListCall call;
        call.id = id;
        // The older lists receive the name of the global, not the code itself.
        call.caption = rt::fromQString(pickListTitle_);
        call.preselect = "pc_dummy";
        call.pictureColumn = bmpColumn_;
        call.availability = f6Avail_;
        call.statusColumn = statusColumn_;
        lists::tag_xxx(call);
    } else {
        lists::PickListCall call;
        call.id = id;
        call.caption = rt::fromQString(pickListTitle_);
        call.preselect = "pc_dummy";
        call.pictureColumn = bmpColumn_;
        call.statusColumn = statusColumn_;
        lists::pick_xxx(call);
    }
    // Anything but 1 leaves the boxes and lastValidCode_ as they were.
    if (whole(core::globalValue("oc")) != 1)
        return;
    const lists::ListDefinition d = lists::openarray(id);
    const Value list = core::globalValue(d.name);
    if (!list.isArray())
        return;
    const rt::ArrayValue& a = *list.arrayRef();
    if (f2TagList_) {
        const std::string marker = core::globalText("marker").empty() ? "->" : core::globalText("marker");
        const int count = whole(core::globalValue(d.count));
        // Stops at the smaller of count and array size: a count of 5 in an array of 20 rows reads
        // 5.
        for (int r = 1; r <= count && r <= a.rows(); ++r) {
            // A tagged row begins with the marker: with "->", the text "->RED" counts and "RED"
            // does not. A flat array is read with column 0.
            const Value& first = a.at(r, a.twoDimensional() ? 1 : 0);
            if (first.isCharacter() && first.text().compare(0, marker.size(), marker) == 0 && Tag_List_Item)
                Tag_List_Item(r);
        }
    } else {
        const int row = whole(core::globalValue(d.pointer));
        // Both columns must exist; with the defaults 2 and 3 the array needs at least 3 columns.
        if (row >= 1 && row <= a.rows() && a.cols() >= std::max(codeColumn_, descColumn_)) {
            code_->setValue(a.at(row, codeColumn_));
            // Taken from the box after setValue, so it holds the code as the box shows it.
            lastValidCode_ = code_->text();
            desc_->setValue(a.at(row, descColumn_));
            if (Next_SetFocus)
                Next_SetFocus();
        }
    }
    // Runs after the hooks in both cases, because a hook may have changed the values the boxes are
    // bound to.
    code_->onRefresh();
    desc_->onRefresh();
}

bool cnt_lin_pcd::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == code_) {
        if (e->type() == QEvent::FocusIn) {
            // A code that depends on an empty value cannot be entered.
            if (!emptySource_.isEmpty() && blank(core::globalValue(rt::fromQString(emptySource_)))) {
                code_->clearFocus();
                // The event ends here, so gotFocus does not run and F2 is not armed.
                return true;
            }
            rt::reportingUiErrors([this] { gotFocus(); });
        } else if (e->type() == QEvent::FocusOut) {
            rt::reportingUiErrors([this] { lostFocus(); });
        } else if (e->type() == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            rt::reportingUiErrors([this] { f2_list(); });
            // Consumed, so the box does not handle the right click as well. Focus events are
            // passed on to it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace kw::orders
