/*
 * Turns vendor settings into program names, looks up the version of the active edition and gives
 * the path of the backup stop file. venscreen answers with a file name or a form command, and
 * programName cuts the extension off such an answer. vrs_number leaves its two results in public
 * globals and puts the selected work area back.
 */
#include "core/startup/services_vendor.h"

#include "core/messages/language.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"

namespace kw::core {

namespace {

// Changes the letters A to Z and leaves other characters alone, whatever the locale.
std::string lower(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

} // namespace

std::string venscreen(std::string_view kind, std::string_view type, std::string_view letter)
{
    const std::string t = rt::upperName(type.empty() ? "S" : type);
    const std::string k(kind.empty() ? "SCR" : kind);
    const std::string l(letter.empty() ? "l" : letter);
    // With the defaults (type S, kind SCR, letter l) the field is vspr_l_SCR; type P reads
    // vprg_l_SCR.
    const std::string field = t == "P" ? "vprg_" + l + "_" + k : "v" + lower(t) + "pr_" + l + "_" + k;
    const std::string value = vendorText(field);
    if (value.empty())
        return {};
    // The first three characters go into the name, and a plus sign at the end asks for a form:
    // under the defaults "ABC" gives xxSCRABC.spr and "ABC+" gives "form xxSCRABC".
    const std::string abc = value.substr(0, 3);
    if (value.back() == '+')
        return "form xx" + k + abc;
    // Type M puts the language code where the other types have xx, with XE when no language is
    // set.
    if (t == "M") {
        std::string lang = languageCode();
        if (lang.empty())
            lang = "XE";
        return lang + k + abc + ".mpr";
    }
    return "xx" + k + abc + (t == "P" ? ".prg" : ".spr");
}

// Cuts at the last dot: "xxSCRABC.spr" gives "xxSCRABC", and an answer without a dot comes back
// unchanged.
std::string programName(const std::string& answer)
{
    const size_t dot = answer.rfind('.');
    return dot == std::string::npos ? answer : answer.substr(0, dot);
}

void vrs_number()
{
    rt::Globals& g = programRuntime().globals;
    g.declarePublic("vrs_number");
    g.declarePublic("vrs_date");
    const std::string edition = vendorText("vp_id");
    const rt::Value program = globalValue("kw_program");

    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    openArea(kVersionArea);
    rt::WorkArea& vrs = areas.at(kVersionArea);
    uint32_t last = 0;
    // The scan runs to the end, so the last matching row wins; if kw_program is not a number, no
    // row matches.
    for (vrs.goTop(); !vrs.eof(); vrs.skip())
        if (trimmed(vrs.value("vrs_vendor").text()) == edition && program.isNumber() &&
            vrs.value("vrs_kw").number() == program.number())
            last = vrs.recno();
    // Without a match the table is put at its end, so the globals do not pick up the version of an
    // unrelated row.
    if (last)
        vrs.go(last);
    else
        vrs.goEof();
    g.assign("vrs_number", vrs.value("vrs_number"));
    g.assign("vrs_date", vrs.value("vrs_date"));
    // Closed after both values have been assigned, since they are read from the table's current
    // row.
    areas.close(kVersionArea);
    areas.select(was);
}

std::string backup_ini() { return "data\\" + vendorText("vs_id") + "\\yybkstop.ini"; }

void wait_omp() { waitwin("_01V0K4QCT"); }

} // namespace kw::core
