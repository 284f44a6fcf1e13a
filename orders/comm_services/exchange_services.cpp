#include "orders/comm_services/exchange_services.h"

#include "core/exchange/dialup_root_file.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/representative.h"
#include "core/vendor_setup/vendor_setup.h"
#include "orders/working_lines/line_table.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/store/ini_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

namespace kw::orders {

using rt::Value;

namespace {

bool flagOf(rt::WorkArea& hdr, const char* field)
{
    const Value v = hdr.value(field);
    return v.isLogical() && v.logical();
}

bool missing(rt::WorkArea& hdr)
{
    return !flagOf(hdr, "o_notsent") && !flagOf(hdr, "o_outbox") && !flagOf(hdr, "o_archive");
}

void refreshScreen()
{
    if (core::hasProcedure("show_gets"))
        core::callProcedure("show_gets");
}

// The program folder as the language writes it, with its closing "\".
std::string programFolderText()
{
    std::string folder = rt::platformFromNative(rt::programFolder());
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

} // namespace

void ord_missng()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    core::openRequiredTable(core::kHeaderArea);
    rt::WorkArea& hdr = areas.at(core::kHeaderArea);
    std::vector<uint32_t> rows;
    for (hdr.goTop(); !hdr.eof(); hdr.skip(1))
        if (missing(hdr))
            rows.push_back(hdr.recno());
    core::setGlobal("oc", Value::numeric(2, 0));
    const Value count = Value::numeric(static_cast<double>(rows.size()), 0);
    if (rows.empty()) {
        core::messbox("_0030JDNOG");
    } else if (core::messbox("_0030JU5ZE", count) == 6) {
        core::setGlobal("oc", Value::numeric(1, 0));
        for (const uint32_t r : rows) {
            hdr.go(r);
            hdr.replace("o_notsent", Value::logical(true));
        }
        hdr.flush();
        core::messbox(rows.size() == 1 ? "_0030OMQDH" : "_0030OSJLY", count);
    }
    areas.select(was);
}

void sccss_flag()
{
    core::setmess("_01U0M3NON");
    const std::string name = core::vendorText("vimp_dsf");
    if (name.empty()) {
        core::messbox("_SAP0Z9DTT");
        refreshScreen();
        return;
    }
    if (core::messbox("_SBC0L8S14") != 6) {
        refreshScreen();
        return;
    }
    try {
        // The name comes from the vendor row, which updates replace: it
        // must stay a file of the inbox.
        const std::string inbox = core::vc_id_path() + "\\inbox\\";
        if (name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos)
            throw rt::RuntimeError(rt::err::InvalidPath, "The success flag file name is not a file name");
        rt::writeWholeFile(inbox + name, "SUCCESS FLAG FILE\r\n", rt::Containment::Required);
        core::messbox("_SBC0LD0MH");
    } catch (const rt::RuntimeError&) {
        core::messbox("_SBC0LG83N");
    }
    refreshScreen();
}

std::string rootFilePath() { return core::dialUpRootFile(); }

bool c_kwl_root()
{
    const std::string vendorFolder = core::vc_id_path();
    const std::string below = vendorFolder.size() > 5 ? vendorFolder.substr(5) : std::string();
    // Read by the terminal program, an outside program: the folder as this
    // system spells it.
    std::string folder = rt::programFolder();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const std::string text = folder + "\r\n" + below + "\r\n" + core::vendorText("vnames") + "\r\n";
    try {
        rt::writeWholeFile(rootFilePath(), text);
        return true;
    } catch (const rt::RuntimeError&) {
        core::messbox("_SAP0Z9DSN");
        return false;
    }
}

std::string data_wax(bool headOffice)
{
    const std::string folder = programFolderText();
    if (headOffice)
        return folder + core::vc_id_path() + "\\" + (core::globalFlag("zz_kwl_dev") ? "zz" : "xx") + "hdq" +
               core::vendorText("v_id") + ".wax";
    core::callProcedure("getcommset");
    const std::string program = textOf(core::globalValue("cspcpxfile"));
    size_t at = rt::upperAscii(program).find(".EXE");
    if (at == std::string::npos) {
        // Terminal programs of other systems carry no ".EXE": the end of the
        // name without its extension stands for the version.
        const size_t slash = program.find_last_of("/\\");
        const size_t dot = program.rfind('.');
        at = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : program.size();
    }
    const std::string code = at >= 3 ? program.substr(at - 3, 3) : program.substr(0, at);
    return folder + "control\\xxkwc" + code + ".wax";
}

Value nft_xxprg(bool skip, bool batch)
{
    const std::string program = "xxnft" + core::vendorText("v_id");
    if (skip)
        return core::callProcedure(program, {Value::logical(true), Value::logical(batch)});
    core::callProcedure(program, {Value::logical(false), Value::logical(batch)});
    return Value::logical(true);
}

} // namespace kw::orders
