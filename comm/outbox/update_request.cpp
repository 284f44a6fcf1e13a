/*
 * Leaves a flag file that asks for a full update, and drops saved list layouts after new
 * definitions came in. The request is made only after a Yes, and a message tells whether the file
 * is there afterwards. The layout routine first gathers names from the exchange log, then marks
 * the matching layout rows and packs their table. The two routines do not depend on each other.
 */
#include "comm/outbox/update_request.h"

#include "comm/export/export_names.h"
#include "core/errors/error_log.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_system.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/value/text_case.h"

#include <algorithm>
#include <set>

namespace kw::comm {

using rt::Value;

namespace {

constexpr int kListLayoutsArea = 323;
constexpr const char* kRequestLine = "COMPLETE PRODUCT UPDATE FLAG FILE";

std::string trimmedText(const Value& v) { return v.isCharacter() ? core::trimmed(v.text()) : std::string(); }

} // namespace

void updat_flag()
{
    core::setPublic("ven_vname", Value::character(core::vendorText("vnames")));
    // The destructor runs on each return below and on an exception, so ven_vname does not outlive
    // the call.
    struct Release {
        ~Release() { core::programRuntime().globals.release("ven_vname"); }
    } release;
    core::setmess("_01U0MUMO6");
    const std::string outbox = exportFolder({});
    const std::string request = outbox + "xxupdate.new";
    if (rt::fileExists(request)) {
        core::messbox("_SAP0Z9DTW");
        core::callProcedure("show_gets");
        return;
    }
    if (core::messbox("_SBC0SFD33") != rt::answer::Yes) {
        core::callProcedure("show_gets");
        return;
    }
    bool written = false;
    try {
        // A missing outbox folder is not created; it counts as not written, as a runtime error
        // does, and both lead to the same message.
        if (rt::folderExists(outbox)) {
            rt::writeTextLines(request, {kRequestLine});
            written = rt::fileExists(request);
        }
    } catch (const rt::RuntimeError&) {
        written = false;
    }
    core::messbox(written ? "_SBC0SHNC5" : "_SBC0SNADM");
    core::callProcedure("show_gets");
}

void imp_023()
{
    const std::string v_id = core::vendorText("v_id");
    if (!rt::fileExists("data\\" + v_id + "\\sslvm.dbf"))
        return;
    rt::WorkAreas& areas = rt::workAreas();
    rt::SelectionGuard keep(areas);
    std::vector<std::string> names;
    {
        // The inner block ends the use of the log before the layout table is opened; only the
        // gathered names outlive it.
        const core::TableUse log(core::kExchangeLogArea);
        if (!log.open())
            return;
        rt::WorkArea& w = areas.at(core::kExchangeLogArea);
        const int32_t today = core::todayJulian();
        std::set<std::string> seen;
        for (uint32_t n = 1; n <= w.reccount(); ++n) {
            w.go(n);
            if (w.deleted())
                continue;
            const Value date = w.value("LOG_LDATE");
            // The vendor is compared without regard to ASCII case, the type exactly. The date's
            // type is tested before julianDay is asked, so a row without a date is skipped.
            if (rt::upperAscii(trimmedText(w.value("LOG_V_ID"))) != rt::upperAscii(v_id) ||
                trimmedText(w.value("LOG_TYPE")) != "I" || !date.isDate() || date.julianDay() != today)
                continue;
            const std::string name = trimmedText(w.value("LOG_FNAME"));
            // A file logged twice today must give one name: the loop below deletes one row per
            // name, so a repeat could delete a second row with the same A_ID.
            if (name.find(".023") != std::string::npos && seen.insert(name).second)
                names.push_back(name);
        }
    }
    if (names.empty())
        return;
    // The layouts live in data\<v_id>\ whatever the vendor's company folder.
    const bool layoutsOpen = areas.used(kListLayoutsArea);
    if (!layoutsOpen) {
        const std::optional<std::string> native = rt::resolveExisting("data\\" + v_id + "\\sslvm.dbf");
        if (!native)
            return;
        areas.open(kListLayoutsArea, *native);
    }
    // Closes the table only if this call opened it. Errors stop here because an exception leaving
    // a destructor would end the program.
    struct Close {
        bool keep;
        ~Close()
        {
            try {
                if (!keep && rt::workAreas().used(kListLayoutsArea))
                    rt::workAreas().close(kListLayoutsArea);
            } catch (const rt::RuntimeError&) {
            }
        }
    } close{layoutsOpen};
    rt::WorkArea& slv = areas.at(kListLayoutsArea);
    for (std::string name : names) {
        // Makes the list's id from the file name, so "L10.023" is looked up as "L10".
        for (size_t at; (at = name.find(".023")) != std::string::npos;)
            name.erase(at, 4);
        for (uint32_t n = 1; n <= slv.reccount(); ++n) {
            slv.go(n);
            if (!slv.deleted() && trimmedText(slv.value("A_ID")) == name) {
                slv.setDeleted(true);
                break;
            }
        }
    }
    // Packing removes the marked rows for good and renumbers the rest, so it waits until the last
    // name is done.
    slv.pack();
    slv.flush();
}

} // namespace kw::comm
