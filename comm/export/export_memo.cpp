/*
 * Cuts the memo text of flagged rows into rows of a memo-lines table and has exportfile write that
 * table. exportmemo first gathers the source rows that have text, then empties the memo-lines
 * table, fills it line by line, numbers the lines in a second pass when asked, and exports. Field
 * positions are looked up once before the loop, with -1 for a number or key field that is not
 * wanted.
 */
#include "comm/export/export_memo.h"

#include "comm/export/export_definitions.h"
#include "comm/export/export_file.h"
#include "comm/export/export_messages.h"
#include "core/messages/messages.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/utilities/utilities_text.h"
#include "runtime/table/field_convert.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"

namespace kw::comm {

using rt::Value;

namespace {

bool isText(const rt::FieldDef& f) { return f.type == 'C' || f.type == 'V'; }

// The memo-lines fields that take the source row's value of the same name.
std::vector<std::pair<int, int>> carriedFields(const rt::TableFile& lines, const rt::TableFile& source, int lineField,
                                               int numberField)
{
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < lines.fieldCount(); ++i) {
        // exportmemo and numberLines fill these two, so a source field of the same name must not
        // be carried into them.
        if (i == lineField || i == numberField)
            continue;
        const int from = source.fieldIndex(lines.fieldDef(i).name);
        if (from >= 0)
            pairs.emplace_back(i, from);
    }
    return pairs;
}

// 1 on the first row and wherever the key's value changes, else one more.
void numberLines(rt::WorkArea& lines, int numberField, int keyField)
{
    Value previous;
    int number = 0;
    for (lines.goTop(); !lines.eof(); lines.skip(1)) {
        const Value key = keyField >= 0 ? lines.value(keyField) : Value();
        // Keys A, A, B, A give 1, 2, 1, 1: each row is compared with the one before, so a key that
        // comes back starts again at 1. Without a key field the count runs through the whole
        // table.
        number = number == 0 || (keyField >= 0 && !key.sameAs(previous)) ? 1 : number + 1;
        previous = key;
        lines.replace(numberField, Value::numeric(number, 0));
    }
}

} // namespace

std::string exportmemo(int workArea, std::string_view folder)
{
    const std::optional<ExportDefinition> d = findExportDefinition(workArea, 3);
    if (!d)
        return {};
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& source = areas.at(workArea);
    const int memo = source.fieldIndex(d->memoField);

    std::vector<uint32_t> rows;
    rt::scanRows(source, rt::ScanScope::all("EXPORT .AND. !DELETED()"), [&] {
        const Value v = source.value(memo);
        if (v.isCharacter() && !core::trimmed(v.text()).empty())
            rows.push_back(source.recno());
        return true;
    });
    // Leaves before the memo-lines table is opened or emptied.
    if (rows.empty())
        return {};

    // exportfile leaves the memo-lines table selected; this puts the caller's selection back.
    rt::SelectionGuard keep(areas);
    core::setmess("_01U0J0X7H", Value(), {}, d->description + "...");
    core::xxopen(d->memoLinesArea);
    if (!areas.used(d->memoLinesArea))
        throw rt::RuntimeError(rt::err::FileNotFound, "The memo-lines table of work area " +
                                                          std::to_string(d->memoLinesArea) + " does not exist.");
    rt::WorkArea& lines = areas.at(d->memoLinesArea);
    // Kind 3 exports every row that is not deleted, so lines left from an earlier run would go out
    // again.
    lines.zap();
    // Asked of the table, which answers -1 for a missing field, so that the problem can be shown
    // as a message instead of raised as an error.
    const int lineField = lines.table().fieldIndex(d->lineField);
    if (lineField < 0 || !isText(lines.table().fieldDef(lineField))) {
        tellExportProblem("_SAR0M3T8D", d->lineField);
        return {};
    }
    const int width = static_cast<int>(lines.table().fieldDef(lineField).width);
    const int numberField = d->numberField.empty() ? -1 : lines.fieldIndex(d->numberField);
    // The key only restarts numbers, so it is not looked up when no number field is named.
    const int keyField = numberField >= 0 && !d->numberKey.empty() ? lines.fieldIndex(d->numberKey) : -1;
    const std::vector<std::pair<int, int>> carried =
        carriedFields(lines.table(), source.table(), lineField, numberField);

    for (const uint32_t n : rows) {
        source.go(n);
        std::vector<std::pair<int, Value>> values;
        for (const auto& [to, from] : carried) {
            bool lossy = false;
            values.emplace_back(to, rt::convertForField(source.value(from), lines.table().fieldDef(to), lossy));
        }
        // Kept last, so the loop below can swap in each line through values.back() and reuse the
        // carried values for all lines of the row.
        values.emplace_back(lineField, Value::character(std::string()));
        std::string text = core::trimmed(source.value(memo).text());
        // The loop relies on str_pack taking each line it returns off text; nothing else here
        // shortens it.
        while (!text.empty()) {
            values.back().second = Value::character(core::str_pack(text, width));
            lines.appendBlank();
            lines.replace(values);
        }
    }
    if (numberField >= 0)
        numberLines(lines, numberField, keyField);
    lines.flush();

    // Closes the table whether exportfile returns or throws. Errors are caught inside because one
    // that left a destructor would end the program.
    struct Close {
        rt::WorkAreas& areas;
        int area;
        ~Close()
        {
            try {
                areas.close(area);
            } catch (const rt::RuntimeError&) {
                // The file is written; a scratch table that does not close is no reason to fail.
            }
        }
    } close{areas, d->memoLinesArea};
    // Passing the area on makes exportfile find the same definition as the lookup above.
    return exportfile(workArea, 3, folder, d->memoLinesArea);
}

} // namespace kw::comm
