/*
 * Counts the distinct values of a field over the filtered rows of a work area and writes them to a
 * cursor of text and count. A query can also be kept under a number in a service of the current
 * runtime, so that a command text holding just the number can make the cursor again. The kept
 * query lasts as long as the object that registered it.
 */
#include "lists/listview/filter_values.h"

#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/error.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace kw::lists {

using rt::Value;

namespace {

constexpr int kMaxTextWidth = 254;
constexpr int kCountWidth = 7;

struct Kept {
    int next = 1;
    std::map<int, FilterValuesQuery> queries;
};

Kept& kept() { return rt::Runtime::current().service<Kept>(); }

std::string withoutTrailingBlanks(std::string s)
{
    // For text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Puts a filter on the data for the length of a walk, and the old one back.
class FilterFor {
public:
    FilterFor(rt::WorkArea& data, const rt::BoundExpr& condition)
        : data_(data), saved_(data.filter()), recno_(data.recno()), eof_(data.eof())
    {
        data_.setFilter(condition);
    }
    ~FilterFor()
    {
        data_.setFilter(saved_);
        // A record number outside 1 to reccount cannot be gone to, so the pointer is left at the
        // end of file.
        if (eof_ || recno_ < 1 || recno_ > data_.reccount())
            data_.goEof();
        else
            data_.go(recno_);
    }
    FilterFor(const FilterFor&) = delete;
    FilterFor& operator=(const FilterFor&) = delete;

private:
    rt::WorkArea& data_;
    rt::BoundExpr saved_;
    uint32_t recno_;
    bool eof_;
};

} // namespace

void buildFilterValues(const FilterValuesQuery& q)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int number = areas.areaOf(q.alias);
    rt::WorkArea* data = number > 0 ? areas.find(number) : nullptr;
    if (!data)
        throw rt::RuntimeError(rt::err::AliasNotFound, "Alias " + q.alias + " is not found");
    const rt::CompiledExpr field = data->compile(q.field);
    std::map<std::string, int> counts; // value as text -> rows
    // Starting from the field text keeps the column a usable width even when no row passes the
    // filter.
    size_t widest = q.field.size();
    {
        // The inner block ends before the cursor is made, so filter and record pointer are back by
        // then, also when an evaluation throws.
        FilterFor rows(*data, q.condition);
        for (data->goTop(); !data->eof(); data->skip(1)) {
            std::string text = withoutTrailingBlanks(rt::valueText(data->evaluate(field), rt::settings()));
            widest = std::max(widest, text.size());
            ++counts[std::move(text)];
        }
    }
    // A longest text of 12 gives width 13, one of 300 gives 254.
    const int width = static_cast<int>(std::min<size_t>(widest + 1, kMaxTextWidth));
    std::vector<std::vector<Value>> rows;
    rows.reserve(counts.size());
    for (const auto& [text, n] : counts) {
        char count[16];
        // Right-aligned in seven places, so that counts compare as text in the order of their
        // numbers.
        std::snprintf(count, sizeof count, "%*d", kCountWidth, n);
        rows.push_back({Value::character(text), Value::character(count)});
    }
    if (const int old = areas.areaOf(q.cursor); old > 0)
        areas.close(old);
    const int selected = areas.selected();
    rt::cursorFromRows(areas, 0, q.cursor, {{"FILTFIELD", 'C', width}, {"FILTCOUNT", 'C', kCountWidth}}, rows);
    rt::workAreas().at(areas.areaOf(q.cursor)).goTop();
    areas.select(selected);
}

KeptFilterValues::KeptFilterValues(FilterValuesQuery query) : number_(kept().next++)
{
    kept().queries.emplace(number_, std::move(query));
}

KeptFilterValues::~KeptFilterValues()
{
    // The kept queries belong to the runtime, so without one there is nothing left to erase.
    if (rt::Runtime* r = rt::Runtime::currentOrNull())
        r->service<Kept>().queries.erase(number_);
}

std::string KeptFilterValues::rebuildCommand() const
{
    return "=listview_filtervalues(" + std::to_string(number_) + ")";
}

void rebuildFilterValues(int number)
{
    const auto it = kept().queries.find(number);
    if (it == kept().queries.end())
        throw rt::RuntimeError(rt::err::InvalidArgument, "No list of filter values " + std::to_string(number));
    buildFilterValues(it->second);
}

} // namespace kw::lists
