/*
 * Prepares two parts of an export: one writes the user information when a record is marked and
 * clears the marks only after exportfile has returned, the other merely selects the order lines.
 * The first opens the tables it needs, closes those it opened and selects the caller's area again.
 */
#include "editions/qel/programs/export_programs.h"

#include "comm/export/export_file.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/table/work_areas.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr int kUserInformationKind = 5;

// A work area opened for the program and closed again when it was not
// open before.
class Opened {
public:
    // The earlier state is read before opening; read afterwards, the area would look as if the
    // caller had opened it.
    explicit Opened(int area) : area_(area), was_(rt::workAreas().used(area))
    {
        if (!was_)
            core::xxopen(area);
    }
    ~Opened()
    {
        // Tested again because the area may have been closed in the meantime.
        if (!was_ && rt::workAreas().used(area_))
            rt::workAreas().close(area_);
    }
    // A copy would close the same area a second time.
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

private:
    int area_;
    bool was_;
};

// Stops at the first marked record and leaves the table there, so callers must position it again;
// deleted records do not count.
bool marked(rt::WorkArea& rin)
{
    for (rin.goTop(); !rin.eof(); rin.skip(1))
        if (!rin.deleted() && fieldFlag(rin, "EXPORT"))
            return true;
    return false;
}

} // namespace

void exportExtras()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    const Opened rinOpen(kUserInformationArea);
    rt::WorkArea& rin = areas.at(kUserInformationArea);
    if (marked(rin)) {
        const Opened logOpen(core::kExchangeLogArea);
        try {
            comm::exportfile(kUserInformationArea, kUserInformationKind);
            // Reached only when the export did not throw, and starts from the top because the
            // search for marks moved the record pointer.
            for (rin.goTop(); !rin.eof(); rin.skip(1))
                if (fieldFlag(rin, "EXPORT"))
                    setField(rin, "EXPORT", Value::logical(false));
        } catch (const comm::ExportFailed&) {
            // Shown already; the record stays marked for the next session.
        }
    }
    if (areas.used(selected))
        areas.select(selected);
}

void orderLinesForExport()
{
    if (rt::workAreas().used(core::kOrderLinesArea))
        rt::workAreas().select(core::kOrderLinesArea);
}

void registerExportPrograms(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxExpQel", rt::adapt([] { exportExtras(); }, "xxExpQel"));
    registry.addProgram("xxDivQel", rt::adapt([] { orderLinesForExport(); }, "xxDivQel"));
}

} // namespace kw::editions::qel
