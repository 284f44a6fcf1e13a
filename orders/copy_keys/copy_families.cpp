#include "orders/copy_keys/copy_families.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/availability/availability_marks.h"
#include "orders/copy_keys/line_cells.h"
#include "orders/item_options/item_options.h"
#include "orders/line_entry/logos.h"
#include "orders/order_level/order_procedures.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>

namespace kw::orders {

using rt::Value;
using namespace cells;

namespace {

constexpr const char* kCopied = "_01V0GD70P";

bool itemRow(rt::WorkArea& itt) { return textOf(Value::character(text(itt, "zord"))) == kItemRow; }

// Not an item row: the message, and the handler stops.
bool refusedRow(rt::WorkArea& itt, bool sizes = false)
{
    if (itemRow(itt) && !(sizes && !textOf(Value::character(text(itt, "scl_zord"))).empty()))
        return false;
    core::callProcedure("itt_line");
    return true;
}

void step(const char* name, std::vector<Value> args = {}) { core::callProcedure(name, std::move(args)); }
void scope(int key) { step("ivscanner", {Value::numeric(key == 4 ? 1 : 2, 0)}); }

// The rows a paste writes: the current row (4) or the block's item rows.
std::vector<uint32_t> pasteRows(int key)
{
    if (key == 4) {
        const int r = wholeGlobal("zrecno");
        return r > 0 ? std::vector<uint32_t>{static_cast<uint32_t>(r)} : std::vector<uint32_t>{};
    }
    return rowsOf("forexp1");
}

void eachRow(const std::vector<uint32_t>& rows, const std::function<void(rt::WorkArea&)>& fn)
{
    for (uint32_t r : rows) {
        rt::WorkArea& itt = selectWorkingLines();
        itt.go(r);
        itt.refreshRelations();
        fn(itt);
    }
}

// Unit prices, then the row's and the block's prices, over the scope.
void prices(int key)
{
    scope(key);
    backToRow();
    step("ivuprice");
    backToRow();
    step("ivrowtp");
    step("ivsubtp");
}

void runs(int key)
{
    scope(key);
    backToRow();
    step("ivzruns");
}

void finish()
{
    backToRow();
    step("itemupdown");
}

bool copiedFlag(const std::string& flag) { return core::globalFlag(flag); }

// The fields of a simple family, copied and pasted as they are.
struct Simple {
    std::vector<std::string> fields;
    const char* flag;
    const char* nothing;
    enum After { None, Prices, Runs, RowPrices } after;
    bool pasteFlag;
};

// F3 copies the fields into the globals of their names; F4/F5 paste them
// onto the scope's rows that take them. False when nothing was pasted.
bool copyOrPaste(int key, const std::vector<std::string>& fields, const std::string& flag, const std::string& nothing,
                 bool pasteFlag, const std::function<bool(rt::WorkArea&)>& takes,
                 const std::function<void(rt::WorkArea&)>& extra)
{
    rt::WorkArea& itt = selectWorkingLines();
    if (refusedRow(itt))
        return false;
    if (key == 3) {
        for (const std::string& name : fields)
            core::setGlobal(name, itt.value(name));
        core::setGlobal(flag, Value::logical(true));
        core::waitwin(kCopied);
        return false;
    }
    if (!copiedFlag(flag)) {
        core::messbox(nothing);
        return false;
    }
    noteRow(itt);
    if (pasteFlag)
        core::setGlobal("fkey45", Value::logical(true));
    eachRow(pasteRows(key), [&](rt::WorkArea& row) {
        if (takes && !takes(row))
            return;
        for (const std::string& name : fields)
            put(row, name, core::globalValue(name));
        if (extra)
            extra(row);
    });
    return true;
}

void simpleFamily(int key, const Simple& f, const std::function<void(rt::WorkArea&)>& extra = {})
{
    if (!copyOrPaste(key, f.fields, f.flag, f.nothing, f.pasteFlag, {}, extra))
        return;
    if (f.after == Simple::Prices)
        prices(key);
    else if (f.after == Simple::Runs)
        runs(key);
    else if (f.after == Simple::RowPrices) {
        scope(key);
        backToRow();
        step("ivrowtp");
        step("ivsubtp");
    }
    finish();
}

std::vector<std::string> numbered(const char* stem, int from, int to)
{
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back(stem + std::to_string(i));
    return out;
}

std::vector<std::string> tapes()
{
    std::vector<std::string> out = numbered("tape", 1, 4);
    for (const std::string& l : numbered("loca", 1, 4))
        out.push_back(l);
    return out;
}

std::string edition() { return core::vendorText("vp_id"); }

// The totals after the quantities changed: the row's (4) or the block's
// units, the block's totals, then the edition's hooks.
void unitsAndTotals(int key)
{
    scope(key);
    backToRow();
    step("ivrowtu");
    step("ivsubtu");
    backToRow();
    core::runVendorHook("ivssrtu");
    backToRow();
    core::runVendorHook("ivsrstu");
}

void informationBox(const std::string& text)
{
    rt::MessageBoxRequest box;
    box.text = text;
    box.title = "Kwanta";
    box.boxType = 64;
    rt::ui().showMessageBox(box);
}

std::string relatedText(const char* alias, const char* field)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int n = areas.areaOf(alias);
    rt::WorkArea* w = n ? areas.find(n) : nullptr;
    if (!w || w->eof() || w->table().fieldIndex(field) < 0)
        return {};
    return textOf(w->value(field));
}

} // namespace

void fkeysz(int key)
{
    rt::WorkArea& itt = selectWorkingLines();
    if (refusedRow(itt, true))
        return;
    const int sizes = sizesOfRow(itt);
    if (key == 3) {
        core::setGlobal("gnznums", Value::numeric(sizes, 0));
        for (int i = 1; i <= sizes; ++i) {
            const std::string cell = text(itt, sizeCell(i));
            core::setGlobal(sizeCell(i), Value::character(cell.size() > 1 ? cell.substr(1) : std::string()));
        }
        core::setGlobal("keysz", Value::logical(true));
        core::waitwin(kCopied);
        return;
    }
    if (!copiedFlag("keysz")) {
        core::messbox("_SAP0Z9DT6");
        return;
    }
    const int copied = wholeGlobal("gnznums");
    if (copied != sizes) {
        core::messbox("_SBC0N9SMU");
        return;
    }
    noteRow(itt);
    const std::string noSize = vendorMark("vnosize"), notAvailable = vendorMark("vnotavl"),
                      tooMany = vendorMark("vnotenf");
    const std::string hook = core::ven_lib("sku_fkeysz");
    const bool excludes = has(itt, "nzex");
    for (int i = 1; i <= copied; ++i) {
        const std::string name = sizeCell(i);
        const std::string pasted = textOf(core::globalValue(name));
        if (!noSize.empty() && pasted == noSize)
            continue;
        core::setGlobal("nzf", Value::character(name));
        std::vector<uint32_t> rows = key == 4 ? pasteRows(4) : rowsOf("forexp8");
        for (uint32_t r : rows) {
            rt::WorkArea& row = selectWorkingLines();
            row.go(r);
            row.refreshRelations();
            if (excludes && !textOf(Value::character(text(row, "nzex"))).empty())
                continue;
            if (!noSize.empty() && textOf(Value::character(text(row, name))) == noSize)
                continue;
            // The mark is asked for the bare quantity.
            put(row, name, Value::character(pasted));
            long long quantity = static_cast<long long>(std::atof(pasted.c_str()));
            std::string mark = avcell(i);
            if (!hook.empty()) {
                core::setGlobal("nz", Value::character(name));
                core::setGlobal("sizetext", Value::character(pasted));
                core::setGlobal("sizeval", Value::numeric(static_cast<double>(quantity), 0));
                core::setGlobal("sizeprefix", Value::character(mark));
                std::vector<Value> none;
                core::runHookAnswer(hook, none);
                continue;
            }
            if (!tooMany.empty() && mark == tooMany) {
                quantity = static_cast<long long>(number(row, "wz" + std::to_string(i)));
                mark = quantity <= 0 ? (notAvailable.empty() ? " " : notAvailable) : " ";
            }
            write(row, i, mark, quantity);
        }
        backToRow();
        step("ivcoltu", {Value::numeric(i, 0)});
        backToRow();
    }
    unitsAndTotals(key);
    finish();
}

void fieldFamily(int key, const FieldFamily& family)
{
    if (copyOrPaste(key, family.fields, family.flag, family.nothing, false, family.takes, {}))
        finish();
}

void fkeyex(int key) { simpleFamily(key, {{"nzex"}, "keyex", "_SAP0Z9DT0", Simple::None, false}); }
void fkeynt(int key) { simpleFamily(key, {{"nznote"}, "keynt", "_SAP0Z9DT3", Simple::None, false}); }
void fkeytc(int key) { simpleFamily(key, {numbered("tc", 1, 7), "keytc", "_SAP0Z9DT9", Simple::None, false}); }
void fkeytape(int key) { simpleFamily(key, {tapes(), "keytape", "_SAP0Z9DT8", Simple::Prices, true}); }
void fkeytant(int key)
{
    std::vector<std::string> fields = tapes();
    fields.push_back("nznote");
    simpleFamily(key, {fields, "keytant", "_SAP0Z9DT7", Simple::Prices, true});
}
void fkeytp(int key) { simpleFamily(key, {{"tpcode", "tpcost"}, "keytp", "_SAP0Z9DTA", Simple::Prices, true}); }
void fkeytu(int key) { simpleFamily(key, {{"nztu"}, "keytu", "_SAP0Z9DTB", Simple::Runs, true}); }
void fkeyptqob(int key) { simpleFamily(key, {{"pt"}, "keyptqob", "_SAP0Z9DT5", Simple::Runs, true}); }

void fkeyup(int key)
{
    const bool priceCode = edition() == "QOJ" || edition() == "QYM";
    simpleFamily(key, {{"uprice"}, "keyup", "_SAP0Z9DTC", Simple::RowPrices, false}, [priceCode](rt::WorkArea& row) {
        put(row, "pt", Value::character("^"));
        put(row, "po", Value::logical(true));
        if (priceCode)
            put(row, "pcode", Value::character("O"));
    });
}

void fkeyet(int key)
{
    rt::WorkArea& itt = selectWorkingLines();
    if (refusedRow(itt))
        return;
    if (key == 3 && textOf(Value::character(text(itt, "emb_yn"))) == "-") {
        core::messbox("_SAP0Z9DSZ");
        return;
    }
    if (key != 3 && copiedFlag("keyet")) {
        const rt::WorkArea* lin = rt::workAreas().find(core::kCatalogLinesArea);
        const Value embroiders =
            lin && !lin->eof() && lin->table().fieldIndex("xlemb") >= 0 ? lin->value("xlemb") : Value();
        if (!(embroiders.isLogical() && embroiders.logical())) {
            core::messbox("_SBC0PFMN9");
            return;
        }
    }
    simpleFamily(key, {{"emb_yn"}, "keyet", "_SBC0PDW86", Simple::None, false});
}

void fkeyja(int key)
{
    const int logos = std::min(5, std::max(0, wholeGlobal("nologos")));
    simpleFamily(key, {{}, "keyja", "_SAP0Z9DT2", Simple::Prices, false}, [logos](rt::WorkArea& row) {
        for (int i = 1; i <= logos; ++i) {
            const std::string cell(1, static_cast<char>('a' + i - 1));
            put(row, cell, Value::character(textOf(core::globalValue(cell)).empty() ? "" : logoletter(i)));
        }
    });
    if (key == 3) {
        rt::WorkArea& itt = selectWorkingLines();
        if (itemRow(itt))
            for (const char* cell : {"a", "b", "c", "d", "e"})
                core::setGlobal(cell, itt.value(cell));
    }
}

void fkeypt(int key)
{
    rt::WorkArea& itt = selectWorkingLines();
    if (key == 3 && itemRow(itt) && textOf(Value::character(text(itt, "pt"))) == "^") {
        core::messbox("_SAP0Z9DT4");
        core::setGlobal("keypt", Value::logical(false));
        return;
    }
    simpleFamily(key, {{}, "keypt", "_SBC0NQ7BT", Simple::Prices, false}, [](rt::WorkArea& row) {
        std::string letter = textOf(core::globalValue("pt"));
        for (char& c : letter)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        put(row, "pt", Value::character(letter));
        put(row, "po", Value::logical(!letter.empty()));
        put(row, "px", letter.empty() ? core::globalValue("onclassno") : Value::numeric(classnum(letter), 0));
    });
    if (key == 3 && itemRow(selectWorkingLines()))
        core::setGlobal("pt", selectWorkingLines().value("pt"));
}

void fkeycc(int key)
{
    rt::WorkArea& itt = selectWorkingLines();
    if (refusedRow(itt))
        return;
    const int column = std::max(1, std::min(5, wholeGlobal("ccj")));
    const std::string name = "ccopt" + std::to_string(column);
    const std::string flag = "keyc" + std::to_string(column);
    if (key == 3) {
        core::setGlobal(name, itt.value(name));
        core::setGlobal(flag, Value::logical(true));
        core::waitwin(kCopied);
        return;
    }
    if (!copiedFlag(flag)) {
        std::string caption;
        const Value kinds = core::globalValue("xxopts");
        if (kinds.isArray() && column <= kinds.arrayRef()->rows())
            caption = textOf(core::programRuntime().globals.element("xxopts", column, 1));
        informationBox("There is no " + caption + " Option in memory...");
        return;
    }
    noteRow(itt);
    core::setGlobal("fkey45", Value::logical(true));
    const std::string code = textOf(core::globalValue(name));
    const std::vector<uint32_t> rows = pasteRows(key);
    eachRow(rows, [&](rt::WorkArea& row) {
        if (textOf(Value::character(text(row, name))).empty())
            return;
        const uint32_t at = row.recno();
        makeccopts(code);
        rt::WorkArea& back = selectWorkingLines();
        back.go(at);
        back.refreshRelations();
        if (wholeGlobal("xxcc") > 0) {
            if (column == 1)
                mnfswap();
            put(back, name, Value::character(code));
        } else if (key == 4) {
            informationBox(code + " is not a valid option for...\r" + relatedText("sty", "snamel") + "\r" +
                           relatedText("col", "cnamel"));
        }
    });
    if (column >= 2)
        eachRow(rows, [](rt::WorkArea&) { made2order(); });
    prices(key);
    finish();
}

void fkey00(int key)
{
    rt::WorkArea& itt = selectWorkingLines();
    if (refusedRow(itt, true))
        return;
    noteRow(itt);
    const int sizes = sizesOfRow(itt);
    const std::string noSize = vendorMark("vnosize"), notAvailable = vendorMark("vnotavl");
    const std::vector<uint32_t> rows = pasteRows(key == 4 ? 4 : 5);
    for (int i = 1; i <= sizes; ++i) {
        const std::string name = sizeCell(i);
        eachRow(rows, [&](rt::WorkArea& row) {
            if (!noSize.empty() && textOf(Value::character(text(row, name))) == noSize)
                return;
            if (!notAvailable.empty() && markOf(row, i) == notAvailable) {
                write(row, i, notAvailable, 0);
                return;
            }
            put(row, name, Value::character(""));
            write(row, i, avcell(i), 0);
        });
        backToRow();
        step("ivcoltu", {Value::numeric(i, 0)});
        backToRow();
    }
    unitsAndTotals(key == 4 ? 4 : 5);
    finish();
}

void fkeydp(int key)
{
    rt::WorkArea& itt = selectWorkingLines();
    if (refusedRow(itt))
        return;
    noteRow(itt);
    const int k = key == 4 ? 4 : 5;
    const std::string ed = edition(), vendor = core::vendorText("v_id");
    const auto among = [](const std::string& code, std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (code == c)
                return true;
        return false;
    };
    eachRow(pasteRows(k), [&](rt::WorkArea& row) {
        put(row, "pt", Value::character(""));
        put(row, "po", Value::logical(false));
        if (among(ed, {"QYM", "QOJ"}))
            put(row, "pcode", core::globalValue("oxpcode"));
        else if (among(vendor, {"QOV", "QUM"}))
            put(row, "idsc", Value::numeric(0, 2));
        else if (!among(vendor, {"QIH", "QAW", "QAF", "QOB", "QUT", "QIW"}))
            put(row, "px", core::globalValue("onclassno"));
    });
    prices(k);
    finish();
}

} // namespace kw::orders
