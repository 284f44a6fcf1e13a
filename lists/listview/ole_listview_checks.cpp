// The check boxes of ole_listview and its checked set.
//
// The set is the text checkeditems, "<tag>key</tag>" per checked row in the
// order of checking, where key is the row's PRIMARYKEY cell. It is kept
// with a count of each element, so that a check or a lookup over many rows
// never searches the text. Rows hidden by a filter keep their elements.
#include "lists/listview/ole_listview.h"

#include "lists/listview_setup/definition_text.h"
#include "lists/listview_setup/object_utilities.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kTagClose = "</tag>";

bool isTrueText(std::string_view text) { return nameKey(text) == ".T."; }

// Painting held for a pass over many rows, and let go again.
class Held {
public:
    // Remembers whether the list was locked already, so a pass inside a longer hold does not let
    // painting go too early.
    explicit Held(rt::ListView& list) : list_(list), was_(list.locked()) { list_.setLocked(true); }
    ~Held() { list_.setLocked(was_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    rt::ListView& list_;
    bool was_;
};

} // namespace

// ---------------------------------------------------------------- the set

std::string ole_listview::checkElement(std::string_view key) { return "<tag>" + std::string(key) + kTagClose; }

// Replaces the set and counts its elements again from the text. Text after the last close mark
// stays in checked_ but is not counted. The pictures of the rows are not changed here.
void ole_listview::setCheckedItems(std::string items)
{
    checked_ = std::move(items);
    checkedCount_.clear();
    const std::string close = kTagClose;
    size_t start = 0;
    // Each element reaches from the end of the one before to the end of its own close mark. Keys
    // 7, 9, 7 give a count of 2 for 7 and 1 for 9.
    for (size_t end; (end = checked_.find(close, start)) != std::string::npos; start = end + close.size())
        ++checkedCount_[checked_.substr(start, end + close.size() - start)];
}

bool ole_listview::isInCheckedSet(const std::string& element) const { return checkedCount_.count(element) > 0; }

void ole_listview::appendToCheckedSet(const std::string& element)
{
    // Text and count must change together. There is no test for an element already present, so
    // callers make sure of that first.
    checked_ += element;
    ++checkedCount_[element];
}

void ole_listview::removeFromCheckedSet(const std::unordered_set<std::string>& elements)
{
    bool any = false;
    // The erase stands left of the || on purpose: the other way round, the first hit would
    // short-circuit the rest and leave their counts behind. Erasing drops the whole count, as the
    // pass below drops every occurrence.
    for (const std::string& e : elements)
        any = checkedCount_.erase(e) > 0 || any;
    if (!any)
        return;
    // One pass over the text, keeping the elements that stay.
    std::string kept;
    kept.reserve(checked_.size());
    const std::string close = kTagClose;
    size_t start = 0;
    for (size_t end; (end = checked_.find(close, start)) != std::string::npos; start = end + close.size()) {
        const std::string e = checked_.substr(start, end + close.size() - start);
        if (!elements.count(e))
            kept += e;
    }
    // What follows the last close mark forms no element and is carried over unchanged.
    kept += checked_.substr(start);
    checked_ = std::move(kept);
}

std::string ole_listview::rowElement(int row) const { return checkElement(cellText(row, columnOrThrow("PRIMARYKEY"))); }

int ole_listview::columnOrThrow(const char* name) const
{
    // Columns count from 1, so position 0 means that the list has no such column.
    const int c = columnPosition(QString::fromLatin1(name));
    if (c == 0)
        throw rt::RuntimeError(rt::err::ElementNotFound,
                               "List view \"" + listName_ + "\" has no " + name + " column to check rows by");
    return c;
}

// The insert reports whether the key was new, so asking and remembering are one step.
bool ole_listview::firstPrecheck(const std::string& key) { return prechecked_.insert(key).second; }

bool ole_listview::isDisabledRow(int row) const
{
    const int c = columnPosition(QStringLiteral("DISABLED"));
    // Without a DISABLED column, or for a row outside the list, the answer is false; the bounds
    // are tested before the cell is read.
    return c > 0 && row >= 1 && row <= rowCount() && isTrueText(cellText(row, c));
}

// ---------------------------------------------------------------- callbacks

QObject* ole_listview::callbackForm() const
{
    if (QObject* form = find_target_form(const_cast<ole_listview*>(this)))
        return form;
    return window();
}

QString ole_listview::parentWindowName() const
{
    const QObject* form = callbackForm();
    return form ? form->objectName() : QString();
}

void ole_listview::callFormOrParent(const char* method, std::vector<Value> args)
{
    if (QObject* form = callbackForm())
        rt::callCallback(form, method, args);
}

// ---------------------------------------------------------------- checking

void ole_listview::checker(int row, int column, bool check)
{
    if (row == 0) {
        if (check)
            checkAll(column);
        else
            uncheckAll(column);
        return;
    }
    if (check) {
        if (hasDisabledItems_ && isDisabledRow(row))
            return;
        // The picture, not the set, tells whether the row is checked already. Returning here keeps
        // a second check from adding the element twice and calling check_ again.
        if (cellProperty(row, column, rt::CellProperty::PictureIndex).number() == kCheckedPicture)
            return;
        // Made before anything changes: it throws when there is no PRIMARYKEY column, and picture
        // and set then still agree.
        const std::string element = rowElement(row);
        setCellProperty(row, column, rt::CellProperty::PictureIndex, Value::integer(kCheckedPicture));
        appendToCheckedSet(element);
        // Called last, so the form's code finds the picture and the set already up to date.
        callFormOrParent("check_", {Value::numeric(row, 0)});
        return;
    }
    // Unchecking does not look at DISABLED, so a disabled row that is checked can still be
    // unchecked.
    if (cellProperty(row, column, rt::CellProperty::PictureIndex).number() == kUncheckedPicture)
        return;
    const std::string element = rowElement(row);
    setCellProperty(row, column, rt::CellProperty::PictureIndex, Value::integer(kUncheckedPicture));
    removeFromCheckedSet({element});
    callFormOrParent("uncheck_", {Value::numeric(row, 0)});
}

void ole_listview::checkAll(int column)
{
    // Looked up first, so a list without the column fails before any row is changed.
    const int key = columnOrThrow("PRIMARYKEY");
    const int rows = rowCount();
    // Row numbers start at 1 and index this directly: 3 rows need 4 places, and place 0 stays
    // unused.
    std::vector<char> disabled(static_cast<size_t>(rows) + 1, 0);
    if (const int d = columnPosition(QStringLiteral("DISABLED")); d > 0 && hasDisabledItems_)
        scanColumnTexts(d, [&](int r, const std::string& t) { disabled[static_cast<size_t>(r)] = isTrueText(t); });
    {
        Held painting(*this);
        scanColumnTexts(key, [&](int r, const std::string& k) {
            if (disabled[static_cast<size_t>(r)])
                return;
            std::string element = checkElement(k);
            // The lookup uses the counts, so its cost does not grow with the length of the checked
            // text.
            if (isInCheckedSet(element))
                return;
            appendToCheckedSet(element);
            setCellProperty(r, column, rt::CellProperty::PictureIndex, Value::integer(kCheckedPicture));
        });
    }
    // One call for the whole pass instead of check_ for each row, made after the painting lock is
    // put back.
    callFormOrParent("checkall_", {});
}

void ole_listview::uncheckAll(int column)
{
    const int key = columnOrThrow("PRIMARYKEY");
    // The shown rows' elements are gathered first so that the text is rewritten once, not once per
    // row.
    std::unordered_set<std::string> shown;
    shown.reserve(static_cast<size_t>(rowCount()));
    scanColumnTexts(key, [&](int, const std::string& k) { shown.insert(checkElement(k)); });
    {
        Held painting(*this);
        // An empty list has no cells to fill, yet uncheckall_ is still called.
        if (rowCount() > 0)
            fillColumn(column, rt::CellProperty::PictureIndex, Value::integer(kUncheckedPicture));
        removeFromCheckedSet(shown);
    }
    callFormOrParent("uncheckall_", {});
}

void ole_listview::checkrange(bool check, int row, int column)
{
    // A reference to the member, so check and uncheck ranges stay pending independently and the
    // assignments below reach the right one.
    int& start = check ? checkRangeStart_ : uncheckRangeStart_;
    const std::string what = check ? "Check Range" : "Uncheck Range";
    rt::WaitWindowRequest w;
    w.noWait = true;
    if (start == 0) {
        w.text = what + " Start";
        rt::ui().waitWindow(w);
        start = row;
        return;
    }
    w.text = what + " End";
    rt::ui().waitWindow(w);
    const int from = start;
    // Cleared before the rows are handled, so the next call begins a new range even if a row
    // throws or a callback calls back in.
    start = 0;
    // A start of 8 and an end of 5 give step -1 and the rows 8, 7, 6, 5.
    const int step = from <= row ? 1 : -1;
    for (int i = from;; i += step) {
        // The list may have fewer rows than when the start was marked, so rows outside it are
        // passed over. This also keeps row 0 from reaching checker, where it would mean every row.
        if (i >= 1 && i <= rowCount())
            checker(i, column, check);
        // Tested after the work, so both ends are included and a range of one row is handled once.
        if (i == row)
            break;
    }
}

bool ole_listview::clickCheckBox(int row, int column)
{
    if (row < 1 || column < 1 || row > rowCount() || column > columnCount())
        return false;
    // A click on any cell of a disabled row counts as taken, not just one on its check box.
    if (isDisabledRow(row))
        return true;
    const int picture = static_cast<int>(cellProperty(row, column, rt::CellProperty::PictureIndex).number());
    // A cell showing neither picture is no check box, and false lets the rest of the click run.
    if (picture != kCheckedPicture && picture != kUncheckedPicture)
        return false;
    const std::string element = rowElement(row);
    if (picture == kCheckedPicture) {
        setCellProperty(row, column, rt::CellProperty::PictureIndex, Value::integer(kUncheckedPicture));
        removeFromCheckedSet({element});
        callFormOrParent("uncheck_", {Value::numeric(row, 0)});
    } else {
        setCellProperty(row, column, rt::CellProperty::PictureIndex, Value::integer(kCheckedPicture));
        appendToCheckedSet(element);
        callFormOrParent("check_", {Value::numeric(row, 0)});
    }
    return true;
}

} // namespace kw::lists
