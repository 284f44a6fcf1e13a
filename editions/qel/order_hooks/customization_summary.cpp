/*
 * Builds a caption by comparing two counts over the working lines: rows with a tape for
 * customization n and rows whose ZORD is "2". The selected area and, where possible, the current
 * row are put back afterwards.
 */
#include "editions/qel/order_hooks/customization_summary.h"

#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

namespace kw::editions::qel {

std::string scr_emb(int n)
{
    if (n < 1 || n > 9)
        throw rt::RuntimeError(rt::err::InvalidArgument, "There is no customization " + std::to_string(n) + ".");
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    int tapes = 0, items = 0;
    if (areas.used(core::kWorkingLinesArea)) {
        rt::WorkArea& itt = areas.at(core::kWorkingLinesArea);
        const uint32_t at = itt.recno();
        // A missing field gives a negative index, and its count then stays 0.
        const int tape = itt.table().fieldIndex("EMB_TP" + std::to_string(n));
        const int kind = itt.table().fieldIndex("ZORD");
        for (itt.goTop(); !itt.eof(); itt.skip(1)) {
            if (tape >= 0 && !core::trimmed(itt.value(tape).text()).empty())
                ++tapes;
            if (kind >= 0 && core::trimmed(itt.value(kind).text()) == "2")
                ++items;
        }
        // An empty table or a pointer past the last record has no row to return to.
        if (at >= 1 && at <= itt.table().recordCount())
            itt.go(at);
    }
    areas.select(selected);
    const std::string head = "EMB " + std::to_string(n) + " - ";
    // None is tested first, so 0 tapes and 0 items give None; 3 and 3 give All, 2 and 3 give Some.
    return head + (tapes == 0 ? "None" : tapes == items ? "All" : "Some");
}

} // namespace kw::editions::qel
