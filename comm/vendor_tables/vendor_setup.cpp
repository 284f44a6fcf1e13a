/*
 * Prepares the globals and tables the vendor loop starts from and finds the edition's version.
 * kwlsetup runs its steps in a fixed order with kwlopendbf last, so the table that call selects is
 * still selected on return. vrs_number opens the version table for its own search and gives back
 * the earlier selection.
 */
#include "comm/vendor_tables/vendor_setup.h"

#include "comm/vendor_tables/vendor_tables.h"
#include "core/messages/messages.h"
#include "core/startup/declar.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "runtime/table/work_areas.h"

namespace kw::comm {

void kwlsetup()
{
    core::setPublic("avc_path", rt::Value::character(core::vc_id_path()));
    core::xxdeclar();
    vrs_number();
    core::programRuntime().globals.dimension("xxlogos", 6, 7, rt::VarScope::Public);
    core::setmess("_01U0NEPKP");
    kwlopendbf();
}

void vrs_number()
{
    rt::Globals& g = core::programRuntime().globals;
    g.declarePublic("vrs_number");
    g.declarePublic("vrs_date");
    const std::string edition = core::vendorText("vp_id");
    const rt::Value program = core::globalValue("kw_program");

    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    core::openArea(core::kVersionArea);
    rt::WorkArea& vrs = areas.at(core::kVersionArea);
    // Record numbers start at 1, so 0 stands for no match. The scan goes on to the end and
    // overwrites this at each match.
    uint32_t last = 0;
    for (vrs.goTop(); !vrs.eof(); vrs.skip())
        if (core::trimmed(vrs.value("vrs_vendor").text()) == edition && program.isNumber() &&
            vrs.value("vrs_kw").number() == program.number())
            last = vrs.recno();
    if (last)
        vrs.go(last);
    else
        vrs.goEof();
    // Read after go or goEof has set the position and before close takes the table away.
    g.assign("vrs_number", vrs.value("vrs_number"));
    g.assign("vrs_date", vrs.value("vrs_date"));
    areas.close(core::kVersionArea);
    areas.select(was);
}

void wait_omp() { core::waitwin("_01V0K4QCT"); }

} // namespace kw::comm
