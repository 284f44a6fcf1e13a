/*
 * Gives the dial-up settings their values. comm_defa walks the list of setting names and defaults
 * and passes each pair to parm_defa while the codes table is selected, or stores the default
 * directly when that table cannot be opened.
 */
#include "editions/qel/setup_hooks/comm_defaults.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_use.h"
#include "runtime/table/work_areas.h"

namespace kw::editions::qel {

using rt::Value;

const std::vector<DialUpDefault>& dialUpDefaults()
{
    // All defaults are text, the numeric ones too: cswaitcnct gets the characters "30", not the
    // number 30.
    static const std::vector<DialUpDefault> list = {
        {"csphonenum", ""},   {"cscallwait", "*70"}, {"cscwdisabl", "F"}, {"csdialpfix", ""},
        {"cswaitcnct", "30"}, {"csmaxidial", "7"},   {"cscallpaus", "0"}, {"cspcpxfile", ""},
    };
    return list;
}

void comm_defa()
{
    rt::WorkAreas& areas = rt::workAreas();
    // This object must outlive the loop, because parm_defa needs the table open for each setting.
    const core::TableUse codes(core::kCodesArea, core::TableUse::Open::Always);
    core::setPublic("kw_suffix", Value::character("comm"));
    core::setPublic("field_36", Value::character("codedummy"));
    const bool haveCodes = codes.open();
    for (const DialUpDefault& d : dialUpDefaults()) {
        if (!haveCodes) {
            // Without a codes table every setting takes its built-in default.
            core::setGlobal(d.setting, Value::character(d.builtIn));
            continue;
        }
        // parm_defa reads the selected table; the codes table stays selected.
        areas.select(core::kCodesArea);
        core::callProcedure("parm_defa", {Value::character(d.setting), Value::character(d.builtIn)});
    }
}

} // namespace kw::editions::qel
