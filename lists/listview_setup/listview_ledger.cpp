/*
 * Paints the rows by theme in whole-column fills, then overrides the colour and font of disabled
 * rows cell by cell. It works on row numbers, so it has to run after the rows are loaded and
 * sorted.
 */
#include "lists/listview_setup/listview_ledger.h"

#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/colour_themes.h"
#include "lists/listview_setup/definition_text.h"
#include "lists/listview_setup/list_properties.h"

#include <algorithm>
#include <vector>

namespace kw::lists {

using rt::CellProperty;
using rt::Value;

void listview_ledger(ole_listview& list, int rows)
{
    // The count is cut to the rows the list has, so each fill holds one value per coloured row and
    // none beyond the end.
    rows = std::min(rows, list.rowCount());
    if (rows <= 0)
        return;
    const ThemeColours theme(listTheme(list));
    struct Pair {
        CellProperty property;
        int32_t even, odd;
    };
    const Pair pairs[] = {
        {CellProperty::ForeColor, theme.colour("LR1FC"), theme.colour("LR2FC")},
        {CellProperty::BackColor, theme.colour("LR1BC"), theme.colour("LR2BC")},
        {CellProperty::SelectedForeColor, theme.colour("LR1SFC"), theme.colour("LR2SFC")},
        {CellProperty::SelectedBackColor, theme.colour("LR1SBC"), theme.colour("LR2SBC")},
    };
    // The values are built once for each colour property and reused for every column. Entry i here
    // belongs to entry i of pairs.
    std::vector<std::vector<Value>> fills;
    for (const Pair& p : pairs) {
        std::vector<Value> values;
        values.reserve(static_cast<size_t>(rows));
        for (int r = 1; r <= rows; ++r)
            values.push_back(Value::integer(r % 2 == 0 ? p.even : p.odd));
        fills.push_back(std::move(values));
    }
    for (int c = 1; c <= list.columnCount(); ++c) {
        const rt::ListViewColumn* column = list.column(c);
        if (column->defaults()->contentType() == rt::kContentPicture)
            continue;
        // A source for the back colour also keeps the theme off the selected back colour, and the
        // same goes for the text colours. A column with just one source still takes the theme for
        // the other pair.
        const bool ownBack = !column->sources()->backColorSource().isEmpty();
        const bool ownFore = !column->sources()->foreColorSource().isEmpty();
        for (size_t i = 0; i < std::size(pairs); ++i) {
            const bool back =
                pairs[i].property == CellProperty::BackColor || pairs[i].property == CellProperty::SelectedBackColor;
            if (back ? ownBack : ownFore)
                continue;
            list.fillColumn(c, pairs[i].property, fills[i]);
        }
    }

    // Position 0 means that the list has no such column.
    const int disabled = list.columnPosition(QStringLiteral("DISABLED"));
    if (disabled == 0)
        return;
    list.setHasDisabledItems(true);
    // Runs after the fills, which would otherwise overwrite the grey text. It covers every column,
    // including those skipped above, and leaves the back colours alone.
    for (int r = 1; r <= rows; ++r) {
        if (nameKey(list.cellText(r, disabled)) != ".T.")
            continue;
        for (int c = 1; c <= list.columnCount(); ++c) {
            list.setCellProperty(r, c, CellProperty::LogicalFontIndex, Value::integer(kDisabledFont));
            list.setCellProperty(r, c, CellProperty::ForeColor, Value::integer(kDisabledText));
            list.setCellProperty(r, c, CellProperty::SelectedForeColor, Value::integer(kDisabledText));
        }
    }
}

} // namespace kw::lists
