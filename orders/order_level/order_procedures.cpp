/*
 * Order-level steps that work on global values and open tables: the order's class, plan numbers,
 * the status message, vendor screens, special instructions and prep notes. Much of the data passes
 * through globals: plnnumget leaves vpnlast for plnnuminc to save, and the vendor screens and the
 * instruction picker report through oc. sitag and tag_prepnts share the "->" marker in front of a
 * chosen entry and strip it before storing the text.
 */
#include "orders/order_level/order_procedures.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/vendor_screen.h"
#include "core/tables/table_order.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/tagger/tagger_arguments.h"
#include "orders/current_values/publicvals.h"
#include "orders/working_lines/line_table.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/keyboard.h"
#include "runtime/value/text_case.h"

#include <cstdio>
#include <vector>

namespace kw::orders {

using rt::Value;

namespace {

constexpr size_t kInstructionWidth = 60;
constexpr const char* kMarker = "->";

void refreshScreen()
{
    if (core::hasProcedure("show_gets"))
        core::callProcedure("show_gets");
}

// Gives 0 when the vendor table is not open, lacks the field or holds no number there, so callers
// need no test of their own.
double vendorNumber(const char* field)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(field) < 0)
        return 0;
    const Value v = core::vendorField(field);
    return v.isNumber() ? v.number() : 0;
}

std::string planFile() { return core::vc_id_path() + "\\yypnlast"; }

std::string upperText(const char* name) { return rt::upperAscii(textOf(core::globalValue(name))); }

// Drops one empty last piece, so a text whose lines all end in CR LF comes back unchanged from
// joinLines. Blank lines inside are kept, and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

bool tagged(const Value& v) { return v.isCharacter() && v.text().rfind(kMarker, 0) == 0; }
// Call only after tagged() has said yes: the 2 is the length of kMarker, and substr throws on a
// shorter text.
std::string withoutMarker(const Value& v) { return textOf(Value::character(v.text().substr(2))); }

} // namespace

int classnum(const std::string& letter)
{
    const std::string t = rt::upperAscii(textOf(Value::character(letter)));
    // 'A' is 65, so A gives 1 and C gives 3. With viclass 2, C is out of range and falls back to
    // 1, as does an empty letter.
    const int n = t.empty() ? 0 : static_cast<unsigned char>(t[0]) - 64;
    return n < 1 || n > vendorNumber("viclass") ? 1 : n;
}

void classorder()
{
    if (core::vendorText("v_id") == "QOB") {
        core::setGlobal("nxaltp", Value::character(upperText("nxaltp")));
        core::setGlobal("nxstaf", Value::character(upperText("nxstaf")));
        // Y in nxaltp wins over S in nxstaf: with both set the class is C.
        const char* cls = upperText("nxaltp") == "Y" ? "C" : upperText("nxstaf") == "S" ? "B" : "A";
        core::setGlobal("oxpcode", Value::character(cls));
    } else {
        core::setGlobal("oxpcode", vendorNumber("voclass") == 0 ? Value::character("") : core::globalValue("nxpcode"));
    }
    // Comes last because the class number is worked out from the oxpcode just set.
    core::setGlobal("onclassno", Value::numeric(classnum(core::globalText("oxpcode")), 0));
}

// The top is 99998 because plnnumget adds one and the result must fit five digits. A number
// outside the range, or a file that fails to load with a RuntimeError, gives 10000, so the next
// plan is 10001.
int plnnumlast()
{
    try {
        for (const auto& [name, v] : rt::loadMemoryFile(planFile()))
            if (rt::upperAscii(name) == "VPNLAST" && v.isNumber() && v.number() >= 10000 && v.number() <= 99998)
                return static_cast<int>(v.number());
    } catch (const rt::RuntimeError&) {
    }
    return 10000;
}

// Nothing is written to the file yet: after 10041 this gives 10042, and gives it again until
// plnnuminc has saved it.
std::string plnnumget()
{
    const int next = plnnumlast() + 1;
    core::setPublic("vpnlast", Value::numeric(next, 0));
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", next);
    return upperText("vrepcpu") + "#" + digits;
}

// Run after plnnumget, whose vpnlast it saves and then releases. If vpnlast holds no number, 10000
// is written and the count starts over.
void plnnuminc()
{
    const Value v = core::globalValue("vpnlast");
    rt::saveMemoryFile(planFile(), {{"vpnlast", Value::numeric(v.isNumber() ? v.number() : 10000, 0)}});
    core::programRuntime().globals.release("vpnlast");
}

void scr_ready()
{
    core::programRuntime().globals.release("xxorders");
    const Value order = core::globalValue("orecno");
    if (!order.isNumber() || order.number() == 0) {
        core::setmess("_01U0M8SI2");
        return;
    }
    // The first flag that is set decides, so an order with both o_notsent and o_archive reads as
    // open.
    std::string state = core::globalFlag("o_notsent")   ? "Order is OPEN"
                        : core::globalFlag("o_outbox")  ? "Order is in the OUTBOX"
                        : core::globalFlag("o_archive") ? "Order was sent to " + core::vendorText("vp_id")
                                                        : "Order is MISSING";
    std::string file = textOf(core::globalValue("hdr_xfname"));
    if (!file.empty()) {
        for (char& c : file)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        state += " - " + file;
    }
    core::setmess("_01U0M8SI2", Value(), state + " - ");
}

void customspr(const std::string& kind)
{
    std::string k = textOf(Value::character(kind));
    for (char& c : k)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // oc is cleared before the screen runs, so a 3 left by an earlier dialog cannot trigger the
    // drop-ship clearing below.
    core::setGlobal("oc", Value::numeric(0, 0));
    if (k == "min")
        core::setmess("_01S0W2GHI");
    else if (k == "drp")
        core::setmess("_01S0W3F72");
    core::runVenscreen(core::venscreen(k));
    const Value oc = core::globalValue("oc");
    rt::WorkAreas& areas = rt::workAreas();
    if (k == "drp" && oc.isNumber() && oc.number() == 3 && areas.used(core::kDropShipArea)) {
        rt::WorkArea& drp = areas.at(core::kDropShipArea);
        const Value orderKey = core::globalValue("o_id");
        if (!drp.eof()) {
            drp.replace("o_id", Value::character(""));
            drp.setDeleted(true);
            drp.flush();
        }
        // The scatter writes the table's fields over the globals, o_id among them, so the order
        // key read above is put back afterwards.
        rt::scatterMemvar(drp, core::programRuntime().globals, false, true);
        core::setGlobal("o_id", orderKey);
        const int was = areas.selected();
        areas.select(core::kDropShipArea);
        core::setorderto("o_id");
        // Whatever the seek finds, the area finishes past its last record. The drop-ship area is
        // selected just for setorderto, and the earlier selection is restored below.
        if (drp.seek(Value::character(kNoDropShipKey)) || !drp.eof())
            drp.goEof();
        areas.select(was);
    }
    refreshScreen();
}

void disp_emb() { core::runVenscreen(core::venscreen("eds")); }

void sitag(int field)
{
    const std::string name = "oxinstr" + std::to_string(field);
    rt::Globals& g = core::programRuntime().globals;
    const auto rows = [&]() -> int {
        const Value n = core::globalValue("nosi");
        return n.isNumber() ? static_cast<int>(n.number()) : 0;
    };
    // The picker starts with no tags: tags left by an earlier Cancel are not
    // appended at a later OK.
    const auto untag = [&](int r) {
        const Value v = g.element("xxinstrus", r, 1);
        if (tagged(v))
            g.setElement("xxinstrus", r, 1, Value::character(v.text().substr(2)));
    };
    // A RuntimeError while reading or clearing the array is swallowed, and the picker opens
    // anyway.
    try {
        for (int r = 1; r <= rows(); ++r)
            untag(r);
    } catch (const rt::RuntimeError&) {
    }
    core::callProcedure("DO_FORM", {Value::character("xxpicksi"), Value::character("m." + name)});
    const Value oc = core::globalValue("oc");
    if (oc.isNumber() && oc.number() == 1) {
        std::string text = textOf(core::globalValue(name));
        for (int r = 1; r <= rows(); ++r) {
            const Value v = g.element("xxinstrus", r, 1);
            if (!tagged(v))
                continue;
            // v was read before untagging, so withoutMarker still has a marker to strip while the
            // array loses its own.
            untag(r);
            const std::string added = (text.empty() ? std::string() : text + " ... ") + withoutMarker(v);
            // The joiner takes 5 characters: a text of 45 has room for an addition of 10, while 11
            // would make 61. An entry that does not fit is reported and skipped, and a shorter one
            // after it may still go in.
            if (added.size() > kInstructionWidth) {
                core::messbox("_KWA0SITFL");
                continue;
            }
            text = added;
        }
        core::setGlobal(name, Value::character(text));
    }
    refreshScreen();
}

// The list is built before the tagger opens and again at the end, whatever the answer was.
void tag_prepnts(const std::string& listId)
{
    std::vector<Value> args{Value::character(listId)};
    core::runVendorHook("tagpreps", args);
    core::callProcedure("makearray", {Value::character(listId)});
    lists::TaggerArguments a;
    a.listName = "XXPREPNTS";
    a.controlSource = "XXPREPNTS";
    a.caption = "Prep Notes";
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    a.returnMarker = true;
    const Value answer = core::callProcedure("tagger_xxx", a.values());
    rt::WorkAreas& areas = rt::workAreas();
    const int cursor = areas.areaOf("XXPREPNTS");
    if (answer.isCharacter() && answer.text().rfind("OK", 0) == 0 && cursor) {
        rt::WorkArea& list = areas.at(cursor);
        std::vector<std::pair<std::string, bool>> notes;
        bool anyChecked = false;
        for (list.goTop(); !list.eof(); list.skip(1)) {
            const Value f1 = list.value("f1");
            const bool checked = tagged(f1);
            anyChecked = anyChecked || checked;
            notes.emplace_back(checked ? withoutMarker(f1) : textOf(f1), checked);
        }
        // With nothing checked the memo is left alone, so unchecked notes already in it are not
        // removed.
        if (anyChecked) {
            const Value memo = core::globalValue("oxprepnts");
            std::vector<std::string> lines = linesOf(memo.isCharacter() ? memo.text() : std::string());
            const auto has = [&](const std::string& note) {
                for (const std::string& l : lines)
                    if (textOf(Value::character(l)) == note)
                        return true;
                return false;
            };
            // Checked notes are added unless present and unchecked ones taken out; lines that
            // match no note stay. A memo of A and X, with B checked and A unchecked, becomes X and
            // B.
            for (const auto& [note, checked] : notes) {
                if (note.empty())
                    continue;
                if (checked && !has(note))
                    lines.push_back(note);
                if (!checked) {
                    const std::string& gone = note;
                    std::erase_if(lines, [&](const std::string& l) { return textOf(Value::character(l)) == gone; });
                }
            }
            core::setGlobal("oxprepnts", Value::character(joinLines(lines)));
        }
    }
    rt::keyboard().clearTypeahead();
    core::callProcedure("makearray", {Value::character(listId)});
}

} // namespace kw::orders
