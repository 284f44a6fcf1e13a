// The filters a user stacks on the data of an ole_listview.
//
// Every operation runs in one frame: the open text (it makes the data and
// leaves it selected), the user's filters put on the data, the operation's
// own step, the interface text (it sets the list up again, which re-reads
// the rows through the filter), the close text.
//
// Invariants:
// 1. The filter on the data is the newest condition, the older ones in
//    order, then the data's own filter (the base) that the open text left.
// 2. A condition holds the values it compares with as bound constants: a
//    cell's text or a search text never becomes code, whatever quotes,
//    "and" or "&" it holds.
// 3. Each condition is kept as its own entry (newest first), so taking the
//    newest off never cuts a condition that holds ".AND." itself.
// 4. When the open text leaves the data as the last operation left it
//    (nothing was made again), the base is the one found then, not the
//    filter with the user's conditions on it.
#include "lists/listview/ole_listview.h"

#include "lists/listview/filter_tagger.h"
#include "lists/listview/filter_values.h"
#include "lists/listview_setup/code_runners.h"
#include "lists/listview_setup/definition_overrides.h"
#include "lists/listview_setup/definition_text.h"
#include "lists/listview_setup/list_properties.h"
#include "runtime/expr/fn_common.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <span>

namespace kw::lists {

using rt::BoundExpr;
using rt::Value;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kStopBox = 16;        // OK, stop icon
constexpr int kExclamationBox = 48; // OK, exclamation icon
constexpr int kPixelsPerCharacter = 8;

std::string withoutTrailingBlanks(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The column's field qualified with the data's alias, unless it already is.
std::string qualified(const std::string& field, const std::string& alias)
{
    const std::string prefix = rt::lowerAscii(alias) + ".";
    if (rt::upperAscii(field.substr(0, prefix.size())) == rt::upperAscii(prefix))
        return field;
    return prefix + field;
}

// A text literal for a value of the list's own definition (a header text):
// delimited by a character it does not hold.
std::string literal(const std::string& text)
{
    if (text.find('"') == std::string::npos)
        return "\"" + text + "\"";
    if (text.find('\'') == std::string::npos)
        return "'" + text + "'";
    std::string kept;
    for (char c : text)
        if (c != '[' && c != ']')
            kept += c;
    return "[" + kept + "]";
}

void closeCursor(const std::string& alias)
{
    if (const int a = rt::workAreas().areaOf(alias); a > 0)
        rt::workAreas().close(a);
}

void waitNoWait(std::string text)
{
    rt::WaitWindowRequest w;
    w.text = std::move(text);
    w.noWait = true;
    rt::ui().waitWindow(w);
}

} // namespace

// ---------------------------------------------------------------- the frame

QString ole_listview::extraFiltersText() const
{
    BoundExpr all;
    for (auto it = extra_.rbegin(); it != extra_.rend(); ++it)
        all = BoundExpr::conjunction(*it, all);
    return rt::toQString(all.text());
}

void ole_listview::setExtraFiltersText(const QString& t)
{
    // Stored code may set the filters as one condition of its own, or clear them.
    extra_.clear();
    const std::string text = trimmed(rt::fromQString(t));
    if (!text.empty())
        extra_.push_back(BoundExpr(text));
}

rt::WorkArea* ole_listview::filterData() const
{
    rt::WorkAreas& areas = rt::workAreas();
    if (const int a = areas.areaOf(rt::fromQString(controlSource())); a > 0)
        return areas.find(a);
    return areas.find(areas.selected());
}

rt::WorkArea* ole_listview::openWithFilters()
{
    singlelinecommands(open_);
    rt::WorkArea* data = filterData();
    if (!data)
        return nullptr;
    const BoundExpr now = data->filter();
    const bool ours = data->number() == filteredArea_ && !filteredText_.empty() && now.text() == filteredText_;
    if (!ours)
        base_ = now;
    applyFilters(*data);
    return data;
}

void ole_listview::applyFilters(rt::WorkArea& data)
{
    data.setFilter(base_);
    for (auto it = extra_.rbegin(); it != extra_.rend(); ++it)
        data.pushFilter(*it);
    filteredArea_ = data.number();
    filteredText_ = extra_.empty() ? std::string() : data.filter().text();
}

void ole_listview::pushNewFilter(rt::WorkArea& data, const BoundExpr& condition)
{
    extra_.insert(extra_.begin(), condition);
    applyFilters(data);
}

void ole_listview::rereadAndClose()
{
    singlelinecommands(iface_);
    singlelinecommands(close_);
}

int ole_listview::passingRows(rt::WorkArea& data)
{
    const uint32_t recno = data.recno();
    const bool eof = data.eof();
    int n = 0;
    for (data.goTop(); !data.eof(); data.skip(1))
        ++n;
    if (eof || recno < 1 || recno > data.reccount())
        data.goEof();
    else
        data.go(recno);
    return n;
}

// ---------------------------------------------------------------- Filter To

void ole_listview::setfilterto(int row, int column)
{
    rt::WorkArea* data = openWithFilters();
    rt::ListViewColumn* c = this->column(column);
    if (!data || !c || row < 1 || row > rowCount())
        return;
    const std::string field = rt::fromQString(c->sources()->textSource());
    const std::string cell = cellText(row, column);
    // The field's kind in the open data: any of its values has it.
    const Value sample = field.empty() ? Value::character("") : data->evaluate(data->compile(field));
    Value constant;
    const rt::LangSettings& s = rt::settings();
    if (sample.isCharacter()) {
        constant = Value::character(cell);
    } else if (sample.isNumber()) {
        const Value text = Value::character(cell);
        constant = rt::fn::val(s, std::span<const Value>(&text, 1));
    } else if (sample.isDate()) {
        const Value text = Value::character(trimmed(cell));
        constant = rt::fn::ctod(s, std::span<const Value>(&text, 1));
    } else if (sample.isLogical()) {
        constant = Value::logical(nameKey(cell) == ".T.");
    } else {
        waitNoWait("WHAT KIND OF FIELD TYPE IS THIS ?");
        return;
    }
    pushNewFilter(*data, BoundExpr::equals(field.empty() ? "\"\"" : field, constant));
    rereadAndClose();
}

// ---------------------------------------------------------------- Turn Off

void ole_listview::turnofflastfilter(bool all)
{
    singlelinecommands(open_);
    if (rt::WorkArea* data = filterData()) {
        const BoundExpr now = data->filter();
        if (!(data->number() == filteredArea_ && !filteredText_.empty() && now.text() == filteredText_))
            base_ = now;
        if (all || extra_.size() <= 1)
            extra_.clear();
        else
            extra_.erase(extra_.begin());
        applyFilters(*data);
    } else {
        extra_.clear();
    }
    rereadAndClose();
}

void ole_listview::dropfiltersondata()
{
    singlelinecommands(open_);
    if (rt::WorkArea* data = filterData()) {
        const BoundExpr now = data->filter();
        if (!(data->number() == filteredArea_ && !filteredText_.empty() && now.text() == filteredText_))
            base_ = now;
        data->setFilter(base_);
    }
    filteredArea_ = 0;
    filteredText_.clear();
}

// ---------------------------------------------------------------- search

void ole_listview::filterbysherlock(const QString& qtext, int exact)
{
    rt::ListViewColumn* sherlock = columnNamed("SHERLOCK");
    if (!sherlock) {
        rt::ui().messageBox("The 'SHERLOCK' column definition does not exist in LVI.", kStopBox, "Lazy Programmer");
        return;
    }
    std::string text = rt::fromQString(qtext);
    if (text.empty()) {
        turnofflastfilter(true);
        return;
    }
    const std::vector<BoundExpr> before = extra_;
    extra_.clear();
    rt::WorkArea* data = openWithFilters();
    if (!data) {
        singlelinecommands(close_);
        return;
    }
    if (exact == 1)
        text = " " + text + " ";
    // Whole words are found at the ends of the text too.
    const std::string source = rt::fromQString(sherlock->sources()->textSource());
    const std::string haystack = exact == 1 ? "\" \" + UPPER(" + source + ") + \" \"" : "UPPER(" + source + ")";
    const BoundExpr condition = BoundExpr::withValues("? $ " + haystack, {Value::character(text)});
    extra_.push_back(condition);
    applyFilters(*data);
    if (passingRows(*data) == 0) {
        rt::ui().messageBox("The search for " + trimmed(text) + " produced no results.", kExclamationBox, "Search");
        // The rows shown stay, and so do the filters they were read through.
        extra_ = before;
        applyFilters(*data);
    } else {
        singlelinecommands(iface_);
    }
    singlelinecommands(close_);
}

// ---------------------------------------------------------------- Filter By

void ole_listview::filterbytagging(int row, int column)
{
    rt::WorkArea* data = openWithFilters();
    rt::ListViewColumn* c = this->column(column);
    if (!data || !c || row < 1 || row > rowCount() || c->sources()->textSource().isEmpty())
        return;
    const std::string alias = data->alias();
    const std::string field = qualified(rt::fromQString(c->sources()->textSource()), alias);
    const std::string current =
        withoutTrailingBlanks(rt::valueText(data->evaluate(data->compile(field)), rt::settings()));

    FilterValuesQuery query;
    query.alias = alias;
    query.field = field;
    query.condition = data->filter();
    query.cursor = "cur" + rt::lowerAscii(rt::uniqueName());
    const KeptFilterValues kept(query);
    buildFilterValues(query);
    singlelinecommands(close_);

    // The tagger's list takes this list's look, for this call only; a list
    // without a theme of its own leaves the tagger's list its own.
    std::vector<DefinitionValue> lookValues{
        {"FILTFIELD", "COLUMNHEADER.TEXT", literal(trimmed(rt::fromQString(c->header()->text())))},
        {"FILTFIELD", "WIDTH", std::to_string(kPixelsPerCharacter * static_cast<int>(current.size()))}};
    if (const std::string theme = listTheme(*this); !trimmed(theme).empty())
        lookValues.insert(lookValues.begin(), {"", "_COLORTHEME", theme});
    const DefinitionOverride look(kFilterByTaggingList, vendor_, application_, std::move(lookValues));
    FilterTaggerCall call;
    call.source = query.cursor;
    call.initialValue = cellText(row, column);
    call.openText = open_ + kCrLf + kept.rebuildCommand();
    call.interfaceText = iface_;
    call.closeText = close_ + kCrLf + "USE IN " + query.cursor;
    call.vendor = vendor_;
    call.application = application_;
    std::string result;
    try {
        result = runFilterTagger(call);
    } catch (...) {
        closeCursor(query.cursor);
        throw;
    }
    closeCursor(query.cursor); // the tagger's close text has done so unless it failed
    const std::vector<std::string> tagged = taggedKeys(result);
    if (tagged.empty()) {
        setLocked(true);
        setLocked(false);
        return;
    }
    std::string text = "RTRIM(TRANSFORM(" + field + ")) == ?";
    std::vector<Value> values;
    for (const std::string& key : tagged) {
        if (!values.empty())
            text += " .OR. RTRIM(TRANSFORM(" + field + ")) == ?";
        values.push_back(Value::character(withoutTrailingBlanks(key)));
    }
    extra_.insert(extra_.begin(), BoundExpr::withValues(text, std::move(values)));
    openWithFilters();
    rereadAndClose();
}

} // namespace kw::lists
