/*
 * Opens the working line table on demand and interprets what its rows hold. Quantities are read
 * from behind a mark character, and texts are trimmed before they are compared or tested. The size
 * count of a row is taken from the size scale table when that stands on the row's scale, otherwise
 * from the row itself, and is cut to the cells present.
 */
#include "orders/working_lines/line_table.h"

#include "core/keys/system_key.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_setup.h"
#include "runtime/table/work_areas.h"

#include <cctype>
#include <cstdlib>

namespace kw::orders {

using rt::Value;

rt::WorkArea& workingLines()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kWorkingLinesArea)) {
        // The selection is noted before the open and put back after it, so the caller's selected
        // area stays as it was.
        const int was = areas.selected();
        core::openRequiredTable(core::kWorkingLinesArea);
        areas.select(was);
    }
    return areas.at(core::kWorkingLinesArea);
}

rt::WorkArea& selectWorkingLines()
{
    rt::WorkArea& itt = workingLines();
    rt::workAreas().select(core::kWorkingLinesArea);
    return itt;
}

double cellQuantity(const Value& cell)
{
    if (cell.isNumber())
        return cell.number();
    if (!cell.isCharacter() || cell.text().size() < 2)
        return 0;
    const std::string& s = cell.text();
    // The scan starts behind the mark: "* 12" skips the space, takes positions 2 to 4 and gives
    // 12.
    size_t i = 1;
    while (i < s.size() && s[i] == ' ')
        ++i;
    size_t end = i;
    if (end < s.size() && (s[end] == '-' || s[end] == '+'))
        ++end;
    while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.'))
        ++end;
    if (end == i)
        return 0;
    return std::strtod(s.substr(i, end - i).c_str(), nullptr);
}

std::string sizeCell(int size) { return "nz" + std::to_string(size); }

int sizeCellCount(const rt::WorkArea& itt)
{
    // Counting stops at the first gap, so nz1, nz2 and nz4 count as 2.
    int n = 0;
    while (itt.table().fieldIndex(sizeCell(n + 1)) >= 0)
        ++n;
    return n;
}

int sizesOfRow(rt::WorkArea& itt)
{
    int sizes = 0;
    const std::string scale = textOf(itt.value("z_id"));
    rt::WorkArea* siz = rt::workAreas().find(core::kSizeScalesArea);
    if (siz && siz->table().fieldIndex("z_id") >= 0) {
        if (textOf(siz->value("z_id")) != scale && !scale.empty() && siz->findTag("z_id")) {
            const uint32_t was = siz->recno();
            // A failed seek goes back to the old record, unless that was already past the last
            // one; a successful seek leaves the pointer on the scale.
            if (!siz->seek(Value::character(scale), "z_id") && was <= siz->reccount())
                siz->go(was);
        }
        // Tested again because the seek may have failed or been skipped.
        if (!siz->eof() && textOf(siz->value("z_id")) == scale)
            sizes = static_cast<int>(siz->value("znums").number());
    }
    if (sizes <= 0 && itt.table().fieldIndex("znums") >= 0) {
        const Value own = itt.value("znums");
        sizes = own.isNumber() ? static_cast<int>(own.number()) : 0;
    }
    const int cells = sizeCellCount(itt);
    // With 12 cells, a count of 15 becomes 12 and a negative one 0.
    return sizes < 0 ? 0 : sizes > cells ? cells : sizes;
}

std::string frameRowId() { return "_" + core::xxb36sys(); }

Value totalGender(const rt::WorkArea& itt)
{
    const int i = itt.table().fieldIndex("zsex");
    if (i >= 0 && itt.table().fieldDef(i).type == 'C')
        return Value::character("[");
    return Value::numeric(9, 1);
}

std::string textOf(const Value& v)
{
    if (!v.isCharacter())
        return {};
    const std::string& s = v.text();
    // Only spaces are trimmed, not tabs; a text of nothing but spaces gives "".
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace kw::orders
