/*
 * Shows a global array in a list box and keeps the current row in another global, counted from 1.
 * CodePicker holds the names of the array, pointer and count globals; the derived forms set the
 * starting state in onInit, and onRefresh draws the list from those globals. Moving in the list
 * writes the pointer back, with filling_ blocking that path while code fills or positions the
 * list. OK and Cancel end through close, which leaves the result in oc. Return and double-click go
 * to chosen, which for special instructions tags or untags a row.
 */
#include "orders/line_pickers/code_picker.h"

#include "classes/base_form/cmd_base.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "orders/item_options/item_options.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_control.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>

namespace kw::orders {

using rt::Value;

namespace {

constexpr const char* kTagPackList = "_QWC1E6SVL";
constexpr const char* kInstructionList = "_QRW0N0DH8";

// Truncates to a whole number and gives 0 for anything not numeric, which the pickers treat as no
// row or no entries.
int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }

// The list box; entering it is the picker's business.
class PickList : public QListWidget, public rt::FormControl {
public:
    explicit PickList(QWidget* parent) : QListWidget(parent) { setObjectName("lstPick"); }
    std::function<void()> entered;
    void onGotFocus() override
    {
        if (entered)
            entered();
    }
};

std::string marker()
{
    const std::string m = core::globalText("marker");
    // The marker must not be empty: an empty prefix matches every text, and chosen would then take
    // each row as already tagged.
    return m.empty() ? std::string("->") : m;
}

} // namespace

// The three strings are names of globals, not values. They are looked up at each use, so changes
// made by called procedures are seen.
CodePicker::CodePicker(const char* name, std::string array, std::string pointer, std::string count,
                       QWidget* parent)
    : frm_base(parent), array_(std::move(array)), pointer_(std::move(pointer)), count_(std::move(count))
{
    setObjectName(name);
    setKeyDiscipline(true);
    resize(460, 300);
}

void CodePicker::createControls()
{
    auto* grid = new QGridLayout(this);
    auto* list = new PickList(this);
    list->entered = [this] { rt::reportingUiErrors([this] { listEntered(); }); };
    list->installEventFilter(this);
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing and filling the list also change the current row. Without the filling_ test a
        // redraw would overwrite the pointer it is about to show. Row -1, no selection, leaves the
        // pointer alone.
        if (!filling_ && row >= 0)
            setPointer(row + 1);
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { rt::reportingUiErrors([this] { chosen(); }); });
    list_ = list;
    grid->addWidget(list_, 0, 0, 1, 3);
    ok_ = new classes::cmd_base(this);
    ok_->setObjectName("cmdOk");
    ok_->setCaption("\\<OK");
    ok_->setInstanceClick([this] { close(1); });
    cancel_ = new classes::cmd_base(this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setCaption("\\<Cancel");
    cancel_->setInstanceClick([this] { close(2); });
    for (auto* b : {ok_, cancel_})
        b->setFixedSize(96, 30);
    grid->addWidget(ok_, 1, 1);
    grid->addWidget(cancel_, 1, 2);
    grid->setColumnStretch(0, 1);
}

int CodePicker::pointer() const { return whole(core::globalValue(pointer_)); }
int CodePicker::count() const { return whole(core::globalValue(count_)); }
void CodePicker::setPointer(int row) { core::setGlobal(pointer_, Value::numeric(row, 0)); }
void CodePicker::enableOk(bool on) { ok_->assignEnabled(on); }

void CodePicker::onActivate()
{
    frm_base::onActivate();
    rt::keyboard().clearTypeahead();
    // OK needs both an entry in the list and a current row, so a picker opened without a match
    // starts with OK disabled.
    enableOk(count() > 0 && pointer() > 0);
}

void CodePicker::onRefresh()
{
    frm_base::onRefresh();
    filling_ = true;
    list_->clear();
    const Value list = core::globalValue(array_);
    if (list.isArray()) {
        const rt::ArrayValue& a = *list.arrayRef();
        for (int r = 1; r <= a.rows(); ++r) {
            const Value& text = a.at(r, a.twoDimensional() ? 1 : 0);
            // An element that is not text still adds a blank item, so list row n stays matched to
            // array row n + 1.
            list_->addItem(text.isCharacter() ? rt::toQString(text.text()) : QString());
        }
    }
    const int at = pointer();
    // Pointer 3 selects list row 2. A pointer of 0 or past the end selects nothing, and the global
    // itself is not changed.
    list_->setCurrentRow(at >= 1 && at <= list_->count() ? at - 1 : -1);
    filling_ = false;
}

void CodePicker::listEntered()
{
    if (pointer() > 0 && count() > 0)
        enableOk(true);
}

// The pointer is not restored on Cancel, so it may hold the last row visited; oc tells whether
// that row was accepted.
void CodePicker::close(int oc)
{
    core::setGlobal("oc", Value::numeric(oc, 0));
    rt::keyboard().clearTypeahead();
    Release();
}

bool CodePicker::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == list_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Return is consumed when a row is current; with pointer 0 it goes on to the base form's
        // filter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && pointer() > 0) {
            rt::reportingUiErrors([this] { chosen(); });
            return true;
        }
    }
    return frm_base::eventFilter(watched, e);
}

frm_xxpickcc::frm_xxpickcc(QWidget* parent) : CodePicker("frm_xxpickcc", "xxccopts", "xxcc", "noccopts", parent) {}

bool frm_xxpickcc::onInit(std::vector<rt::Value>& args)
{
    if (!CodePicker::onInit(args))
        return false;
    // Zeroed before makeccopts runs, so a count left by another option list cannot enable OK for
    // this one.
    core::setGlobal("noccopts", Value::numeric(0, 0));
    const int kind = whole(core::globalValue("ccj"));
    rt::WorkArea& itt = workingLines();
    // ccj selects both the line's field and the caption: kind 3 reads ccopt3 and takes the title
    // from row 3 of xxopts.
    const std::string field = "ccopt" + std::to_string(kind);
    const std::string code =
        itt.eof() || itt.table().fieldIndex(field) < 0 ? std::string() : textOf(itt.value(field));
    makeccopts(code);
    const Value kinds = core::globalValue("xxopts");
    if (kinds.isArray() && kind >= 1 && kind <= kinds.arrayRef()->rows())
        setCaption(rt::toQString(textOf(kinds.arrayRef()->at(kind, kinds.arrayRef()->twoDimensional() ? 1 : 0))));
    return true;
}

frm_xxpicktp::frm_xxpicktp(QWidget* parent) : CodePicker("frm_xxpicktp", "xxtagpacks", "xxtp", "notp", parent)
{
    setCaption("Tagging & Packing");
}

bool frm_xxpicktp::onInit(std::vector<rt::Value>& args)
{
    if (!CodePicker::onInit(args))
        return false;
    rt::WorkArea& itt = workingLines();
    const bool has = !itt.eof() && itt.table().fieldIndex("tpcode") >= 0;
    // findxxline is given the name m.tpcode and not the code, so the global has to be filled
    // before the call. At end of file, or without the field, the search runs on a blank.
    core::setGlobal("tpcode", has ? itt.value("tpcode") : Value::character(""));
    core::callProcedure("findxxline", {Value::character(kTagPackList), Value::character("m.tpcode"),
                                       Value::numeric(1, 0), Value::numeric(0, 0)});
    // Makes the working lines the selected area again, whichever area the lookup left selected.
    rt::workAreas().select(core::kWorkingLinesArea);
    return true;
}

void frm_xxpicktp::onActivate()
{
    CodePicker::onActivate();
    // Cancel is the starting result, so an ending that does not pass through close is not read as
    // OK.
    core::setGlobal("oc", Value::numeric(2, 0));
}

frm_xxpicksi::frm_xxpicksi(QWidget* parent)
    : CodePicker("frm_xxpicksi", "xxinstrus", "xxsi", "nosi", parent)
{
    setCaption("Special Instructions");
}

bool frm_xxpicksi::onInit(std::vector<rt::Value>& args)
{
    if (!CodePicker::onInit(args))
        return false;
    const std::string name = !args.empty() && args[0].isCharacter() ? args[0].text() : std::string();
    // The argument is the name of the global that holds the instruction. With no name or a blank
    // value there is nothing to look up, and the picker opens without a current row.
    if (name.empty() || textOf(core::globalValue(name)).empty())
        setPointer(0);
    else
        core::callProcedure("findxxline", {Value::character(kInstructionList), Value::character(name),
                                           Value::numeric(1, 0), Value::numeric(0, 0), Value::numeric(1, 0)});
    return true;
}

void frm_xxpicksi::onActivate()
{
    CodePicker::onActivate();
    list_->setEnabled(count() > 0);
    rt::ui().setStatus("Tag Special Instructions...");
}

void frm_xxpicksi::listEntered()
{
    if (count() < 1)
        return;
    // Entering the list with no current row takes the first one: pointer 1, list row 0. The
    // pointer is already set by hand, so filling_ keeps the row change from writing it again.
    if (pointer() == 0) {
        setPointer(1);
        filling_ = true;
        list_->setCurrentRow(0);
        filling_ = false;
    }
    enableOk(true);
}

// Toggles the tag by adding or removing the marker in front of the text: with "->", "Rush" becomes
// "->Rush" and the next choice makes it "Rush" again. The form stays open, so several rows can be
// tagged before OK.
void frm_xxpicksi::chosen()
{
    const int row = pointer();
    const Value list = core::globalValue("xxinstrus");
    if (!list.isArray() || row < 1 || row > list.arrayRef()->rows())
        return;
    rt::Globals& g = core::programRuntime().globals;
    const int col = list.arrayRef()->twoDimensional() ? 1 : 0;
    const Value v = g.element("xxinstrus", row, col);
    const std::string text = v.isCharacter() ? v.text() : std::string();
    const std::string m = marker();
    const bool tagged = text.compare(0, m.size(), m) == 0;
    g.setElement("xxinstrus", row, col, Value::character(tagged ? text.substr(m.size()) : m + text));
    // The list items are copies of the array texts, so the list is rebuilt to show the new marker.
    // The pointer is unchanged and brings the same row back as current.
    Refresh();
    // A row chosen is a row current in the list.
    enableOk(true);
    list_->setFocus();
}

} // namespace kw::orders
