/*
 * Runs a window that shows one built list and lets the user find text in it, choose a row or tag
 * rows, with a Design value steering which parts exist. createControls makes the widgets, and
 * onInit then builds the list, binds it and remembers the names of the globals that hold its
 * current row and count. Finding, tagging and sorting share those globals, so each row action
 * writes them first and ends in Refresh, where onRefresh works out afresh what is enabled.
 * closeDown gives back menu, sort, range tagging and the find key once, whether reached through
 * onDestroy or the destructor.
 */
#include "management/order_lists/frm_list_screen.h"
#include "runtime/value/text_trim.h"

#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/lst_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/base_form/tag_buttons.h"
#include "core/messages/menu_names.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_text.h"
#include "lists/list_forms/list_values.h"
#include "lists/tagging/current_list.h"
#include "lists/tagging/list_search.h"
#include "lists/tagging/marker_tagging.h"
#include "lists/tagging/range_tagging.h"
#include "management/order_lists/dollarfin2.h"
#include "management/order_lists/list_rows.h"
#include "management/order_lists/order_sort.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_area.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

namespace kw::management {

using rt::Value;

namespace {

// Binding and unbinding both use this label, so the key that is released is the one that was
// taken.
constexpr const char* kFindAgainKey = "CTRL+G";

// The Find box: leaving it with text runs the screen's quick find.
class FindBox : public classes::txt_base {
public:
    FindBox(QWidget* parent, std::function<void()> leftWithText)
        : classes::txt_base(parent, "txtQscan"), leftWithText_(std::move(leftWithText))
    {
        setSelectOnEntry(true);
    }
    void onLostFocus() override
    {
        // The base handler runs first; the text is then read from the global the box is bound to,
        // not from the widget.
        classes::txt_base::onLostFocus();
        // Blank text starts no search. Because runFind empties qscan when it is done, leaving the
        // box a second time does not repeat the find.
        if (!rt::trimmed(core::globalText("qscan")).empty())
            rt::reportingUiErrors(leftWithText_);
    }

private:
    std::function<void()> leftWithText_;
};

// A routine of another subsystem that hands a value back in its argument.
Value callWithReference(std::string_view name, Value& arg)
{
    core::ProgramRuntime& p = core::programRuntime();
    if (!core::hasProcedure(name))
        rt::throwNotAvailable("The routine " + std::string(name));
    std::vector<Value> args{arg};
    const Value answer = p.registry.call(p.interpreter.evaluator(), name, args);
    // The routine works on the vector's element, so the caller sees a changed argument only
    // through this copy. If the call throws, arg keeps its old value.
    arg = args[0];
    return answer;
}

int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }

} // namespace

frm_list_screen::frm_list_screen(Design design, QWidget* parent) : frm_640x480(parent), design_(std::move(design))
{
    // The parameter has been moved into the member, so only design_ still holds the texts here.
    setObjectName(rt::toQString(design_.screenName));
    setCaption(rt::toQString(design_.caption));
    setCaption_id(rt::toQString(design_.captionKey));
    setKeyDiscipline(true);
}

frm_list_screen::~frm_list_screen()
{
    // A screen that refused to open still gives back what it took.
    if (rt::Runtime::currentOrNull() && core::hasProgramRuntime())
        closeDown();
}

bool frm_list_screen::onLoad()
{
    if (!frm_640x480::onLoad())
        return false;
    if (design_.pushMenu) {
        core::callProcedure("pushmnuclr", {Value::logical(true)});
        // Set only once the push has returned, so that closeDown never pops a menu this screen did
        // not push.
        menuPushed_ = true;
    }
    // The Find box is bound to m.qscan, which no start-up step declares: the
    // first list screen of a run makes it, empty.
    if (design_.findBox && !lists::listGlobals().exists("qscan"))
        lists::setGlobalValue("qscan", Value::character(""));
    return true;
}

void frm_list_screen::createControls()
{
    // Grid rows: 0 the Find line, 1 kept free for addLineAboveList, 2 the heading, 3 the list,
    // which takes the spare height, and 4 the buttons.
    auto* grid = new QGridLayout(this);
    grid_ = grid;
    // Without a Find box these three pointers stay null, which is why later code tests findBox_
    // and findStatus_ before using them.
    if (design_.findBox) {
        findLabel_ = new classes::lbl_base(this, "lblQscan");
        findLabel_->setCaption(QStringLiteral("\\<Find"));
        findLabel_->setLabel_id(QStringLiteral("_SAS0JLZ7I"));
        findBox_ = new FindBox(this, [this] { quickfind(); });
        findBox_->setControlSource(QStringLiteral("m.qscan"));
        findLabel_->setBuddy(findBox_);
        findStatus_ = new classes::lbl_base(this, "lblFindStatus");
        auto* row = new QHBoxLayout;
        row->addWidget(findLabel_);
        row->addWidget(findBox_, 1);
        row->addWidget(findStatus_, 2);
        grid->addLayout(row, 0, 0, 1, 2);
    }
    heading_ = new classes::txt_array(this, "txtArrPrompt");
    heading_->setReadOnly(true);
    heading_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(heading_, 2, 0, 1, 2);
    list_ = new classes::lst_base(this, design_.listName.empty() ? "lstList" : design_.listName.c_str());
    // A fixed-width font keeps the same character position aligned from row to row.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Qt delivers mouse events of a scrolling view to its viewport but key events to the view
    // itself, so eventFilter has to watch both.
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);
    grid->addWidget(list_, 3, 0, 1, 2);
    // A tag list acts on the single click and a pick list on the double-click below, so for a
    // given design only one of the two handlers does anything.
    connect(list_, &QTreeWidget::itemClicked, this, [this] {
        if (design_.tagList)
            rt::reportingUiErrors([this] { tagCurrentRow(); });
    });
    connect(list_, &classes::ListBox::rowDoubleClicked, this, [this] {
        if (!design_.tagList)
            rt::reportingUiErrors([this] { choose(); });
    });

    auto* buttons = new QHBoxLayout;
    for (size_t i = 0; i < design_.actions.size(); ++i) {
        const ActionButton& a = design_.actions[i];
        // With okCancel the first action is the standard OK button and its name from the design is
        // not used; caption and key still apply.
        classes::cmd_base* b =
            i == 0 && design_.okCancel ? new classes::cmd_oc_ok(this) : new classes::cmd_base(this, a.name.c_str());
        b->setCaption(rt::toQString(a.caption));
        b->setCaption_id(rt::toQString(a.key));
        // The index is captured by value because the loop variable is gone when the click comes.
        // It is the position shared by design_.actions, actions_ and actionRights_.
        b->setInstanceClick([this, i] { act(static_cast<int>(i)); });
        buttons->addWidget(b);
        actions_.push_back(b);
    }
    buttons->addStretch(1);
    if (design_.tagList) {
        tagAll_ = new classes::cmd_tag_all(this);
        untagAll_ = new classes::cmd_untag_all(this);
        // Tagging all rows or none changes what expotagged returns, and the action buttons depend
        // on that.
        tagAll_->setInstanceClick([this] { Refresh(); });
        untagAll_->setInstanceClick([this] { Refresh(); });
        buttons->addWidget(tagAll_);
        buttons->addWidget(untagAll_);
    }
    counter_ = new classes::txt_gen_noedit(this, "txtNoo");
    counter_->setFocusPolicy(Qt::NoFocus);
    counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter_->setFixedWidth(56);
    buttons->addWidget(counter_);
    close_ = design_.okCancel ? new classes::cmd_oc_cancel(this) : new classes::cmd_base(this, "cmdClose");
    close_->setCaption(rt::toQString(design_.closeCaption));
    close_->setCaption_id(rt::toQString(design_.closeKey));
    close_->setInstanceClick([this] {
        classes::setOutcome("oc", 2);
        Release();
    });
    buttons->addWidget(close_);
    for (QWidget* b : actions_)
        b->setMinimumWidth(104);
    close_->setMinimumWidth(90);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setRowStretch(3, 1);
}

// Worked out anew on each call, so for a list pair the answer follows a sort preference that
// changed while the screen was open.
std::string frm_list_screen::definitionId() const
{
    // A list pair's member follows the column the list is sorted by.
    if (design_.pairBuilt) {
        // With sort code "p09" a stored preference of 1 reads the vendor field varr_p09c; any
        // other value, 0 included, reads varr_p09n.
        const bool byCustomer = lists::globalWhole(sortPreferenceName(design_.sortCode)) == 1;
        return vendorFieldText("varr_" + design_.sortCode + (byCustomer ? "c" : "n"));
    }
    return design_.definitionInVendorRow ? vendorFieldText(design_.definitionId) : design_.definitionId;
}

// ordarrmake picks the member of a pair by the same test as definitionId. The two must agree,
// because runFind and tagCurrentRow reopen the list by definitionId.
void frm_list_screen::buildList()
{
    if (design_.pairBuilt) {
        ordarrmake(design_.sortCode);
        return;
    }
    core::callProcedure("makearray", {Value::character(definitionId()), Value::logical(false)});
}

bool frm_list_screen::onInit(std::vector<Value>& args)
{
    if (!frm_640x480::onInit(args))
        return false;
    // The enabled states are taken before the first refresh changes them. Read later, a button
    // switched off for an empty list would look forbidden and stay off for good.
    for (classes::cmd_base* b : actions_)
        actionRights_.push_back(b->isEnabled());
    if (tagAll_) {
        tagRights_[0] = tagAll_->isEnabled();
        tagRights_[1] = untagAll_->isEnabled();
    }
    loadMenus();
    if (design_.editMenu)
        core::get_menu("editap");

    // The names read next are those of the current list, so the list has to be built before them.
    buildList();
    const OrderList list = currentOrderList(core::globalFlag("intocursor"));
    list_name_ = list.name;
    pointerName_ = list.pointer;
    countName_ = list.count;
    // What the build reported through intocursor replaces the flag the design came with; find,
    // tagging and row moves all branch on it afterwards.
    design_.cursor = list.cursor;
    heading_->setValue(Value::character(rt::trimmedRight(core::globalText("arr_prompt"))));
    if (!design_.tagList) {
        // A dfelem other than 0 means that a hit is kept and makes onRefresh show the Find Next
        // text, so a pick list starts from 0.
        lists::setGlobalValue("dfelem", Value::numeric(0, 0));
        findText_.clear();
    }
    if (design_.findMask.empty())
        design_.findMask = rt::trimmed(core::globalText("arr_column"));
    list_->setControlSource(rt::toQString(list.pointer));
    list_->setRowSourceType(list.cursor ? classes::ListBox::AliasSource : classes::ListBox::ArraySource);
    list_->setRowSource(rt::toQString(list.name));
    if (tagAll_) {
        // The two buttons have different pointer types, so both are cast to QObject to fit one
        // initializer list.
        for (QObject* b : {static_cast<QObject*>(tagAll_), static_cast<QObject*>(untagAll_)})
            b->setProperty("lcursor", list.cursor);
    }
    if (!design_.sortCode.empty()) {
        // This also sorts the list at once and moves its current-row global, so the list has to be
        // built by now. The flag makes closeDown release the sort globals.
        ordarrmenu(design_.sortCode, design_.descending, design_.sortMenuKind, list.cursor);
        sortOn_ = true;
    }
    if (design_.tagList) {
        lists::tag_rangei({list.name, list.pointer, statusText(), list.cursor, 0});
        rangeOn_ = true;
    }
    // Anything but the action counts as Close.
    classes::setOutcome("oc", 2);
    return true;
}

void frm_list_screen::addLineAboveList(QWidget* line)
{
    // The grid exists only after createControls; an earlier call does nothing.
    if (grid_)
        grid_->addWidget(line, 1, 0, 1, 2);
}

void frm_list_screen::addLineAboveList(QLayout* line)
{
    if (grid_)
        grid_->addLayout(line, 1, 0, 1, 2);
}

std::string frm_list_screen::statusText() const
{
    if (!design_.rangeStatusKey.empty())
        return classes::captionByKey(design_.rangeStatusKey, "");
    // This is the caption of the moment: onInit sorts before it arms range tagging, so a sort
    // title may already have replaced the design's caption. "Orders " becomes "Orders...".
    return rt::trimmed(rt::fromQString(caption())) + "...";
}

int frm_list_screen::count() const
{
    // The definition's names, as the list was built with them.
    return lists::globalWhole(countName_);
}

// Rows count from 1; 0 means no current row, or that the list widget is not made yet.
int frm_list_screen::row() const { return list_ ? list_->listIndex() : 0; }

void frm_list_screen::onRefresh()
{
    frm_640x480::onRefresh();
    // After closeDown the shared globals may belong to another screen, so they are no longer read.
    if (closed_ || !list_)
        return;
    list_->Requery();
    const int rows = count();
    counter_->setValue(Value::numeric(rows, 0));
    if (findStatus_) {
        std::string status;
        if (whole(core::globalValue("dfelem")) != 0) {
            std::string intro = "Ctrl+G - Find Next: ";
            if (design_.customerScreen) {
                const core::Message m = core::get_messag("_0240S461R");
                // The message's title stands in when it has no text.
                intro = m.text.empty() ? m.title : m.text;
            }
            status = intro + findText_;
        }
        findStatus_->setText(rt::toQString(status));
    }
    // On a tag list with 40 rows and none tagged, expotagged gives 0 and the actions are off; one
    // tagged row turns them on. A pick list needs a current-row global above 0 instead.
    bool actionOn = rows > 0;
    if (actionOn) {
        if (design_.tagList)
            actionOn = whole(core::callProcedure("expotagged")) >= 1;
        else
            actionOn = lists::globalWhole(pointerName_) > 0;
    }
    for (size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->assignEnabled(actionOn && actionRights_[i] && actionAllowed(static_cast<int>(i)));
    list_->setEnabled(rows > 0);
    if (tagAll_) {
        tagAll_->assignEnabled(rows > 0 && tagRights_[0]);
        untagAll_->assignEnabled(rows > 0 && tagRights_[1]);
    }
}

std::string frm_list_screen::mask() const { return design_.findMask; }

QString frm_list_screen::qscanf2() const { return rt::toQString(findText_); }

void frm_list_screen::quickfind() { runFind(false); }
void frm_list_screen::findagain9() { runFind(true); }
void frm_list_screen::findagain() { runFind(true); }

void frm_list_screen::bindFindAgain()
{
    // The binding lives outside the screen and can outlast it. The guarded pointer turns null when
    // the screen is destroyed, so a late key press does nothing.
    QPointer<frm_list_screen> self(this);
    rt::keyBindings().bind(kFindAgainKey, rt::UiAction(std::function<void()>([self] {
                               if (self && !self->isReleased())
                                   self->findagain9();
                           })));
}

// A new Find takes its text from qscan, Find Again from findText_. Both then search the list,
// settle the key binding and messages, call the matching hook and refresh.
void frm_list_screen::runFind(bool again)
{
    if (isReleased())
        return;
    std::string text;
    if (again) {
        rt::keyboard().clearTypeahead();
        // The key is given up before the search and bound again only on a hit, so a Find Again
        // that misses ends the series.
        rt::keyBindings().unbind(kFindAgainKey);
        text = findText_;
    } else {
        Value typed = Value::character(core::globalText("qscan"));
        // qscanner may alter the text it is given. When it answers 0 the search is dropped and the
        // box emptied.
        if (whole(callWithReference("qscanner", typed)) == 0) {
            lists::setGlobalValue("qscan", Value::character(""));
            return;
        }
        text = typed.text();
        core::callProcedure("wait_omp");
        // The place to go on from is kept in dfelem for a cursor and in lastHit_ for an array, so
        // a new Find resets both.
        lists::setGlobalValue("dfelem", Value::numeric(0, 0));
        lastHit_ = 0;
    }

    // Another screen may have made its own list current meanwhile.
    core::callProcedure("openarray", {Value::character(definitionId())});
    bool found = false;
    if (count() > 0) {
        if (design_.cursor) {
            // The previous hit goes in through last and the new place comes back in it, ready for
            // the next Find Again.
            int last = whole(core::globalValue("dfelem"));
            found = dollarfin2(list_name_, Value::character(text), mask(), last);
            lists::setGlobalValue("dfelem", Value::numeric(last, 0));
        } else {
            found = lists::dollarfind(definitionId(), text, mask(), lastHit_);
            const int pointer = lists::globalWhole(pointerName_);
            // For an array dfelem only marks that there is a hit: one in row 7 stores 7, a miss 0.
            // The search itself goes on from lastHit_.
            lists::setGlobalValue("dfelem", Value::numeric(found ? pointer : 0, 0));
        }
    }

    if (again) {
        if (found) {
            bindFindAgain();
        } else {
            lists::setGlobalValue("dfelem", Value::numeric(0, 0));
            // The searched text is lent to the message box through this global. Afterwards it is
            // released until no instance of it is left.
            core::programRuntime().globals.setPublic("gcthismessage", Value::character(text));
            core::messbox("_0240S8CPF");
            while (core::programRuntime().globals.release("gcthismessage")) {}
            if (findBox_)
                findBox_->setFocus();
        }
        rt::keyboard().clearTypeahead();
    } else {
        if (found) {
            // The kept text changes only on a hit; a miss leaves the former one, except on
            // customer screens, which forget it.
            findText_ = text;
            bindFindAgain();
        } else {
            if (design_.customerScreen) {
                rt::keyboard().clearTypeahead();
                core::callProcedure("onkeynone");
                findText_.clear();
            }
            core::messbox("_0240SOW9O");
        }
        // Left filled, the box would start the same find again the next time it loses the focus.
        lists::setGlobalValue("qscan", Value::character(""));
        if (rt::hasUi())
            rt::ui().clearWaitWindow();
    }
    if (found && design_.cursor)
        list_->setListIndex(lists::globalWhole(pointerName_));
    // The hooks run before Refresh so that what they change is shown at once.
    if (found)
        findHit(again);
    else
        findMissed(again);
    Refresh();
}

void frm_list_screen::tagCurrentRow()
{
    if (isReleased() || count() == 0 || row() == 0)
        return;
    // tag1line is given options but no list name, so this list must be made the current one first.
    core::callProcedure("openarray", {Value::character(definitionId())});
    lists::setGlobalValue(pointerName_, Value::numeric(row(), 0));
    // A cursor list has a record position besides its row number, and both must point at the same
    // row. recordOf giving 0 means there is no record to go to.
    if (design_.cursor)
        if (const uint32_t record = list_->recordOf(row()))
            lists::listCursor(list_name_).go(record);
    lists::TagLineOptions o;
    o.cursor = design_.cursor;
    lists::tag1line(o);
    Refresh();
}

void frm_list_screen::rightReleased(bool plain)
{
    if (isReleased() || !list_->isEnabled())
        return;
    // The row is stored before the key is sent, so that the range action starts from the row just
    // clicked.
    lists::setGlobalValue(pointerName_, Value::numeric(row(), 0));
    if (design_.cursor && row() > 0)
        if (const uint32_t record = list_->recordOf(row()))
            lists::listCursor(list_name_).go(record);
    // Sending the stroke through the key bindings makes the mouse button and the function key take
    // the same path.
    rt::keyBindings().dispatch(rt::strokeOfLabel(plain ? "F2" : "F3"));
    Refresh();
}

void frm_list_screen::choose()
{
    if (isReleased() || actions_.empty())
        return;
    // Enter and double-click bypass the button, so its enabled state has to be checked here.
    if (!actions_.front()->isEnabled()) {
        chooseRefused();
        return;
    }
    act(0);
}

// Does not refresh by itself; the Find Next text goes away with the next Refresh.
void frm_list_screen::endSearch()
{
    findText_.clear();
    lists::setGlobalValue("dfelem", Value::numeric(0, 0));
    lists::setGlobalValue("qscan", Value::character(""));
    rt::keyBindings().unbind(kFindAgainKey);
}

// The button number is ignored, so each action ends with the same outcome; a screen with several
// different actions has to override this.
void frm_list_screen::act(int)
{
    classes::setOutcome("oc", 1);
    Release();
}

bool frm_list_screen::eventFilter(QObject* watched, QEvent* e)
{
    if (list_ && watched == list_->viewport() && e->type() == QEvent::MouseButtonRelease && design_.tagList) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() == Qt::RightButton) {
            if (QTreeWidgetItem* item = list_->itemAt(mouse->position().toPoint()))
                list_->setListIndex(list_->indexOfTopLevelItem(item) + 1);
            const bool plain = (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
            rt::reportingUiErrors([this, plain] { rightReleased(plain); });
            return true;
        }
    }
    if (list_ && watched == list_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter. The press is
        // consumed, so the base form does not handle it too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            rt::reportingUiErrors([this] {
                if (design_.tagList)
                    tagCurrentRow();
                else
                    choose();
            });
            return true;
        }
    }
    return frm_640x480::eventFilter(watched, e);
}

void frm_list_screen::onDestroy()
{
    frm_640x480::onDestroy();
    closeDown();
}

void frm_list_screen::closeDown()
{
    if (closed_)
        return;
    // Set before anything is given back, so that a second call or a refresh arriving meanwhile
    // stops at the closed_ test.
    closed_ = true;
    rt::keyBindings().unbind(kFindAgainKey);
    if (rangeOn_) {
        rangeOn_ = false;
        lists::tag_rangeiOff();
    }
    if (sortOn_) {
        sortOn_ = false;
        ordarrmenuRelease();
    }
    if (menuPushed_) {
        menuPushed_ = false;
        rt::menus().popMenu();
    }
    // Runs last: by now the sort globals, range tagging and the pushed menu are already released,
    // so an override cannot rely on them.
    closing();
}

} // namespace kw::management
