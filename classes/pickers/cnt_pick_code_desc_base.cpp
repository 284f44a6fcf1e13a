/*
 * Runs a code box with a description beside it and a lookup button, checking the code against a
 * global array. openarray leaves the names of the array and of its row pointer in shared globals,
 * and find_array_row stores the matching row number in that pointer, 0 for none. get_description
 * reads the pointer, so it must follow a search or a lookup, before another list is opened. Typed
 * codes go through validate_txt_code_input, the button through lookupClicked and, after a choice,
 * takeChosenRow. oldcode_ holds the code that a cancelled lookup puts back.
 */
#include "classes/pickers/cnt_pick_code_desc_base.h"
#include "runtime/value/text_trim.h"

#include "classes/base_controls/control_source.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/field_rights.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/pickers/code_lookup.h"
#include "classes/pickers/picker_focus.h"
#include "classes/pickers/picker_screen.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_text.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QHBoxLayout>
#include <QStringList>

namespace kw::classes {

using rt::Value;

namespace {

std::string trimmed(const QString& s) { return rt::trimmed(rt::fromQString(s)); }

// The name a definition gives as "m.xxcm": the bare name.
std::string bareName(const std::string& name)
{
    std::string n = rt::trimmed(name);
    // The name must be longer than the prefix, so a lone "m." stays as it is.
    if (n.size() > 2 && (n[0] == 'm' || n[0] == 'M') && n[1] == '.')
        n.erase(0, 2);
    return n;
}

// The pointer leads into the global array and owns nothing. Fetch it again after a step that may
// rebuild or release the array. Null means there is no such array.
const rt::ArrayValue* listArray(const std::string& name)
{
    const rt::Globals::Cell* cell = core::programRuntime().globals.find(name);
    if (name.empty() || !cell || !cell->value.isArray())
        return nullptr;
    return cell->value.arrayRef().get();
}

int rowsOf(const rt::ArrayValue& a) { return a.twoDimensional() ? a.rows() : a.size(); }

// The element of a row and column; a list of one column holds its rows in
// its elements. Nothing outside the array.
const Value* cell(const rt::ArrayValue& a, int row, int column)
{
    // Row 0, the pointer's value for no match, gives null here, so callers may pass a row without
    // testing it first.
    if (row < 1 || row > rowsOf(a) || column < 1)
        return nullptr;
    if (!a.twoDimensional())
        return column == 1 ? &a.element(row) : nullptr;
    return column <= a.cols() ? &a.at(row, column) : nullptr;
}

std::string textOf(const Value& v)
{
    if (v.isCharacter())
        return v.text();
    if (v.isArray() || v.isObject())
        return {};
    return rt::valueText(v, rt::settings());
}

} // namespace

// Gives 35 key codes, ALT+1 to ALT+9 and ALT+A to ALT+Z, joined by commas, the form that
// enteredByAccessKey splits again.
QString cnt_pick_code_desc_base::accessKeyCodes()
{
    QStringList codes;
    for (char k = '1'; k <= '9'; ++k)
        codes << QString::number(rt::keyCode(rt::strokeOfLabel(std::string("ALT+") + k)));
    for (char k = 'A'; k <= 'Z'; ++k)
        codes << QString::number(rt::keyCode(rt::strokeOfLabel(std::string("ALT+") + k)));
    return codes.join(',');
}

cnt_pick_code_desc_base::cnt_pick_code_desc_base(QWidget* parent, const char* className, PickerFamily family)
    : cnt_base(parent, className)
{
    setFrameShape(QFrame::NoFrame);
    // A wrong code does not hold the focus: the validation itself empties the box and opens the
    // lookup.
    code_ = makePickerBox(family, PickerBoxRole::Edit, this, "txt_code", [this] {
        validate_txt_code_input();
        return true; // the focus may always leave
    });
    // Codes are typed in upper case.
    connect(code_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        // Text already in upper case is left alone, since setting it again would clear the box's
        // undo history.
        if (upper == text)
            return;
        // setText puts the cursor at the end, so its place is restored for typing in the middle of
        // a code. setText does not send textEdited, so this handler is not entered again.
        const int at = code_->cursorPosition();
        code_->setText(upper);
        code_->setCursorPosition(at);
    });
    description_ = makePickerBox(family, PickerBoxRole::NoEdit, this, "txt_description");
    description_->setEnabled(false);
    lookup_ = new cmd_base(this, "Cmd_Lookup");
    lookup_->setCaption(QStringLiteral("..."));
    lookup_->setInstanceClick([this] { lookupClicked(); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(code_, 2);
    row->addWidget(description_, 5);
    row->addWidget(lookup_, 0);
    lookup_->setFixedWidth(32);

    focus_ = new PickerFocus(
        this, [this] { gotfocus_steps(); }, [this] { left(); });
}

cnt_pick_code_desc_base::~cnt_pick_code_desc_base()
{
    delete focus_; // no focus steps while the boxes go
    // The same build flags that made onInit build the list decide here whether to make the closing
    // call, which also needs a running program.
    if (!anyBuildFlag() || !rt::Runtime::currentOrNull() || !core::hasProgramRuntime())
        return;
    // An exception that leaves a destructor ends the program, so a failed call is swallowed.
    try {
        core::callProcedure("openarray", {Value::character(trimmed(array_id_)), Value::logical(true)});
    } catch (...) {
        // The list goes with the program's values when the runtime goes.
    }
}

void cnt_pick_code_desc_base::setCodeSource(const QString& source) { code_->setControlSource(source); }

// The globals describe the list opened last. Call this before reading them whenever another picker
// may have opened its own list in between.
void cnt_pick_code_desc_base::loadDefinition() const
{
    core::callProcedure("openarray", {Value::character(trimmed(array_id_))});
}

// With a control source set, the value stored there counts, not the text in the box.
Value cnt_pick_code_desc_base::codeValue() const
{
    const QString source = code_->controlSource().trimmed();
    return source.isEmpty() ? code_->value() : readControlSource(rt::fromQString(source));
}

// Clearing keeps the type of the source: "" for character, date 0 for a date or date-time, 0 for a
// number. Integer is asked before number, so that an integer source gets an integer back.
Value cnt_pick_code_desc_base::emptyOfSource() const
{
    const Value v = codeValue();
    if (v.isCharacter())
        return Value::character("");
    if (v.isDate() || v.isDateTime())
        return Value::date(0);
    if (v.isInteger())
        return Value::integer(0);
    if (v.isNumber())
        return Value::numeric(0, 0);
    return Value::logical(false);
}

// Takes two steps: the global xx holds the name of a variable, and that variable holds the row.
// With xx at "m.ptr" and ptr at 3 the answer is 3. A missing name or a value that is not a number
// gives 0.
int cnt_pick_code_desc_base::listPointer() const
{
    const std::string name = bareName(core::globalText("xx"));
    if (name.empty())
        return 0;
    const Value v = core::globalValue(name);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

void cnt_pick_code_desc_base::setListPointer(int row) const
{
    // Without a pointer name nothing is stored and listPointer goes on answering 0, so the picker
    // then finds no row.
    const std::string name = bareName(core::globalText("xx"));
    if (!name.empty())
        core::setGlobal(name, Value::numeric(row, 0));
}

int cnt_pick_code_desc_base::listCount() const
{
    // The global no holds the end of the count's name: "12" leads to the variable no12. When it is
    // blank, nv gives the whole name.
    std::string name = "no" + rt::trimmed(core::globalText("no"));
    if (name == "no")
        name = bareName(core::globalText("nv"));
    const Value v = core::globalValue(name);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

void cnt_pick_code_desc_base::make_container_array()
{
    core::callProcedure("makearray", {Value::character(trimmed(array_id_))});
}

// Whatever it finds, it leaves both the pointer and oc set: 1 for a row that may be chosen,
// otherwise 2. The validation, the opening and the focus steps all rely on this.
void cnt_pick_code_desc_base::find_array_row()
{
    loadDefinition();
    const bool alternate = !alternate_.trimmed().isEmpty();
    const Value wanted = alternate ? evaluateForPicker(trimmed(alternate_)) : codeValue();
    int row = 0;
    const rt::ArrayValue* a = listArray(rt::trimmed(core::globalText("arr")));
    // An empty value is not searched for, so it gives row 0 even if the list has a blank row.
    if (a && !isEmptyValue(wanted)) {
        // An alternate value is looked for in all columns, a code only in codecolumn_. The loops
        // stop at the first hit, so of two rows with the same code the upper one wins. If that row
        // may not be chosen, the search does not go on to the lower one.
        const int columns = a->twoDimensional() ? a->cols() : 1;
        for (int r = 1; r <= rowsOf(*a) && row == 0; ++r)
            for (int c = alternate ? 1 : codecolumn_; c <= (alternate ? columns : codecolumn_) && row == 0; ++c)
                if (const Value* v = cell(*a, r, c); v && sameValue(*v, wanted))
                    row = r;
        // A row whose first column begins with "\" may not be chosen.
        if (const Value* first = cell(*a, row, 1);
            first && first->isCharacter() && !first->text().empty() && first->text()[0] == '\\')
            row = 0;
    }
    setListPointer(row);
    setOutcome("oc", row > 0 ? 1 : 2);
}

// Row 0 shows an empty description. A found row also makes its code the one a cancelled lookup
// returns to, so the code must be in place before this call.
void cnt_pick_code_desc_base::get_description()
{
    const int row = listPointer();
    const rt::ArrayValue* a = listArray(rt::trimmed(core::globalText("arr")));
    const Value* v = a && row > 0 ? cell(*a, row, descriptioncolumn_) : nullptr;
    description_->showValue(Value::character(v ? textOf(*v) : std::string()));
    oldcode_ = row > 0 ? codeValue() : emptyOfSource();
}

bool cnt_pick_code_desc_base::get_additional_values()
{
    // A function set on the picker takes the place of the screen's own step.
    if (additionalValues_)
        return additionalValues_();
    return screenAdditionalValues(this);
}

void cnt_pick_code_desc_base::get_additional_descriptions()
{
    if (additionalDescriptions_)
        additionalDescriptions_();
}

void cnt_pick_code_desc_base::refreshScreen() { refreshPickerScreen(this); }

void cnt_pick_code_desc_base::releasePainting() { releaseScreenPainting(this); }

// There are three ways through: no row for a code that is wrong or required, no row for an
// optional code left empty, and a row found.
void cnt_pick_code_desc_base::validate_txt_code_input()
{
    find_array_row();
    if (listPointer() == 0) {
        if (mustfillin_ || !isEmptyValue(codeValue())) {
            // The rejected code is cleared before the lookup opens, while oldcode_ still holds the
            // one accepted before it.
            code_->setValue(emptyOfSource());
            description_->showValue(Value::character(""));
            lookup_->Click();
        } else {
            description_->showValue(Value::character(""));
            // find_array_row has set oc to 2 because there is no row; an empty optional code is
            // valid, so oc goes back to 1.
            setOutcome("oc", 1);
            get_additional_values();
            get_additional_descriptions();
        }
    } else {
        get_description();
        get_additional_values();
        get_additional_descriptions();
        refreshScreen();
    }
    // The lookup may have changed both the row and the code, so they are read again here.
    oldcode_ = listPointer() > 0 ? codeValue() : emptyOfSource();
}

void cnt_pick_code_desc_base::onInit()
{
    // The array has to be there before the search that follows.
    if (anyBuildFlag())
        make_container_array();
    find_array_row();
    get_description();
    get_additional_descriptions();
    // No answer leaves the enabled state as it was. The question is put with the picker's object
    // name in upper case.
    if (const std::optional<bool> enabled = askFieldEnable(this, rt::upperAscii(rt::fromQString(objectName())), true))
        setEnabled(*enabled);
    usercanceled_ = false;
}

void cnt_pick_code_desc_base::onRefresh() { lookup_->setEnabled(isEnabled()); }

bool cnt_pick_code_desc_base::enteredByAccessKey() const
{
    // Without this test an entry that is not a number would match, since toInt turns it into 0 as
    // well.
    const int last = rt::keyboard().lastKey();
    if (last == 0)
        return false;
    for (const QString& code : inkeyvalue_.split(',', Qt::SkipEmptyParts))
        if (code.trimmed().toInt() == last)
            return true;
    return false;
}

void cnt_pick_code_desc_base::gotfocus_steps()
{
    // Entering by one of the listed keys skips the rest, so no lookup opens on the way in.
    if (enteredByAccessKey())
        return;
    // A rebuilt array may hold its rows in another order, so the old pointer is worthless and the
    // search is repeated. Otherwise it is enough to bring back this list's globals.
    if (make_array_gotfocus_) {
        make_container_array();
        find_array_row();
        get_description();
        get_additional_descriptions();
    } else {
        loadDefinition();
    }
    const std::string arrayName = trimmed(array_name_);
    // What follows is only for a required code that is still empty, in a picker the user can see
    // and use.
    if (!isEnabled() || !isVisible() || !mustfillin_ || !isEmptyValue(codeValue()) || arrayName.empty())
        return;
    const rt::ArrayValue* a = listArray(arrayName);
    // A list with a single entry is taken without asking. The count is tested too, because an
    // empty list can be an array of one row with a count of 0; then the lookup opens instead.
    if (a && rowsOf(*a) == 1 && listCount() != 0) {
        const Value* only = cell(*a, 1, codecolumn_);
        code_->setValue(only ? *only : Value::character(""));
        // Setting the code does not move the pointer, and the description is read through it, so
        // the search comes in between.
        find_array_row();
        get_description();
        get_additional_values();
        get_additional_descriptions();
        refreshScreen();
        focusPastPickerLater(this);
    } else if (!usercanceled_) {
        // After a cancel the focus may come back here, and the lookup would open again at once.
        // left() clears the flag, so the next visit offers it anew.
        lookup_->Click();
    }
    releasePainting();
}

void cnt_pick_code_desc_base::left() { usercanceled_ = false; }

void cnt_pick_code_desc_base::lookupClicked()
{
    loadDefinition();
    const bool alternate = !alternate_.trimmed().isEmpty();
    CodeLookup lookup;
    lookup.id = trimmed(array_id_);
    lookup.arrayName = rt::trimmed(core::globalText("arr"));
    lookup.listViewName = trimmed(listviewname_);
    lookup.title = rt::fromQString(picklist_title_);
    lookup.valueName = alternate ? trimmed(alternate_) : trimmed(code_->controlSource());
    // The lookup starts from the alternate value if there is one, otherwise from the current code,
    // in both cases as trimmed text.
    lookup.initialValue = rt::trimmed(textOf(alternate ? evaluateForPicker(trimmed(alternate_)) : codeValue()));
    lookup.pictureColumn = bmp_filename_column_;
    lookup.pictureLocation = bmp_location_;
    lookup.statusColumn = status_column_;
    lookup.waitWindowColumn = waitwindow_column_;
    lookup.colourColumn = color_column_;
    // The chosen row comes back through the list pointer, so an accepted dialog without a row
    // counts as cancelled.
    const bool chosen = runCodeLookup(lookup) && listPointer() > 0;
    if (!chosen) {
        code_->setValue(oldcode_);
        // The search may have left a row here; 0 tells the validation that nothing was chosen.
        setListPointer(0);
        usercanceled_ = true;
        return;
    }
    takeChosenRow();
}

void cnt_pick_code_desc_base::takeChosenRow()
{
    // The array is fetched after the dialog has closed, not carried over from before it.
    const rt::ArrayValue* a = listArray(rt::trimmed(core::globalText("arr")));
    const Value* code = a ? cell(*a, listPointer(), codecolumn_) : nullptr;
    // The code goes in before get_description, which records the current code as the one to fall
    // back on.
    code_->setValue(code ? *code : Value::character(""));
    get_description();
    get_additional_values();
    get_additional_descriptions();
    refreshScreen();
    focusPastPickerLater(this);
    releasePainting();
}

} // namespace kw::classes
