/*
 * Builds a spreadsheet from the list cursor in two steps. sheetColumns gathers the column
 * definitions from property rows, and writeCustomerSheet compiles each column's source and
 * evaluates it on the tagged rows. The caller passes the first result to the second, usually with
 * a sort field taken from the same columns. A temporary index orders the cursor just while the
 * rows are written, and the file is saved after that index has been closed.
 */
#include "management/customer_lists/customer_sheet.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagging/current_list.h"
#include "runtime/net/spreadsheet_writer.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"
#include "runtime/value/text_case.h"

#include <algorithm>

namespace kw::management {

using rt::Value;

namespace {

// print_run.cpp uses the same index name for the customer table, so the two temporary orders must
// not stand at the same time.
constexpr const char* kTemporaryIndex = "yytmpndx";

std::string fieldText(rt::WorkArea& w, const char* field) { return rt::trimmed(w.value(field).text()); }

std::string unquoted(std::string s)
{
    s = rt::trimmed(s);
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    return s;
}

// The cursor ordered by the field for the writing, put back afterwards.
class SheetOrder {
public:
    SheetOrder(rt::WorkArea& w, const std::string& field) : w_(w)
    {
        if (!field.empty()) {
            // on_ is set after the index call has returned, so the destructor closes standalone
            // indexes just when this object made one. An empty field leaves the cursor's order
            // alone.
            w_.indexToFile(field, kTemporaryIndex);
            on_ = true;
        }
    }
    ~SheetOrder()
    {
        if (!on_)
            return;
        // A destructor may run while another error is passing through, and a second exception then
        // would end the program, so errors from closing are swallowed.
        try {
            w_.closeStandaloneIndexes();
        } catch (...) {
        }
    }
    SheetOrder(const SheetOrder&) = delete;
    SheetOrder& operator=(const SheetOrder&) = delete;

private:
    rt::WorkArea& w_;
    bool on_ = false;
};

} // namespace

std::vector<SheetColumn> sheetColumns(const std::string& listView, const std::string& vendor,
                                      const std::string& application)
{
    rt::SelectionGuard keep(rt::workAreas());
    core::xxopen(core::kListViewArea);
    rt::WorkArea& lvi = rt::workAreas().at(core::kListViewArea);
    const std::string list = rt::upperAscii(listView);
    std::vector<SheetColumn> columns;
    for (uint32_t r = 1; r <= lvi.reccount(); ++r) {
        lvi.go(r);
        if (lvi.deleted() || rt::upperAscii(fieldText(lvi, "LV_LVNAME")) != list ||
            rt::upperAscii(fieldText(lvi, "LV_VEN")) != rt::upperAscii(vendor) ||
            rt::upperAscii(fieldText(lvi, "LV_APP")) != rt::upperAscii(application))
            continue;
        const std::string name = rt::upperAscii(fieldText(lvi, "LV_CNAME"));
        if (name.empty())
            continue;
        // One definition row holds one property, so a column is assembled from several rows found
        // by name. Its first row fixes its place; a later row for the same property overwrites the
        // earlier value.
        auto column = std::find_if(columns.begin(), columns.end(), [&](const SheetColumn& c) { return c.name == name; });
        if (column == columns.end()) {
            columns.push_back({name, {}, 0, {}});
            // The iterator is taken afresh because push_back can move the vector's elements and
            // make older iterators invalid.
            column = columns.end() - 1;
        }
        const std::string property = rt::upperAscii(fieldText(lvi, "LV_PROP"));
        const std::string value = unquoted(lvi.value("LV_VALUE").text());
        if (property == "COLUMNHEADER.TEXT")
            column->header = value;
        else if (property == "WIDTH")
            column->width = std::atof(value.c_str());
        else if (property == "PROPERTYSOURCES.TEXTSOURCE")
            column->source = value;
    }
    // Filtering waits until all rows are read, as width and source may come in any order. A column
    // without a width row still has width 0 and is dropped here as well.
    std::erase_if(columns, [](const SheetColumn& c) { return c.width <= 1 || c.source.empty(); });
    return columns;
}

int writeCustomerSheet(const std::string& nativePath, const std::vector<SheetColumn>& columns,
                       const std::string& cursor, const std::string& sortField)
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::SelectionGuard keep(areas);
    rt::WorkArea& list = lists::listCursor(cursor);
    // Sources are evaluated as expressions, so the list cursor has to be the selected area for its
    // field names to be found.
    areas.select(areas.areaOf(cursor));
    rt::Evaluator& ev = core::programRuntime().interpreter.evaluator();
    std::vector<rt::CompiledExpr> sources;
    bool sortable = false;
    for (const SheetColumn& c : columns) {
        sources.push_back(ev.compile(c.source));
        // The index is made just when the sort field is the source of one of the columns, compared
        // without regard to letter case; otherwise an empty field goes to SheetOrder.
        sortable = sortable || (!sortField.empty() && rt::upperAscii(c.source) == rt::upperAscii(sortField));
    }

    rt::SpreadsheetWriter sheet(nativePath);
    for (size_t i = 0; i < columns.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        sheet.writeHeader(n, columns[i].header);
        // A list width of 120 pixels gives a sheet width of 20.
        sheet.setColumnWidth(n, columns[i].width / 6);
    }
    const lists::Marker marker = lists::currentMarker();
    // Row 1 holds the headers, so the counter is raised before each row is written. Three tagged
    // customers fill rows 2 to 4, and the method answers 4 - 1 = 3.
    int row = 1;
    {
        SheetOrder order(list, sortable ? sortField : std::string());
        for (list.goTop(); !list.eof(); list.skip(1)) {
            const Value f1 = list.value("f1");
            if (!f1.isCharacter() || !lists::isTagged(f1.text(), marker))
                continue;
            ++row;
            for (size_t i = 0; i < sources.size(); ++i)
                sheet.writeCell(row, static_cast<int>(i) + 1, ev.evaluate(sources[i]));
        }
    }
    sheet.save();
    return row - 1;
}

} // namespace kw::management
