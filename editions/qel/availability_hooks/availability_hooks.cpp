/*
 * Tests and refreshes the availability of the working lines, edits exclusion markers, and offers
 * these routines as hooks. registerAvailabilityHooks ties each hook name to a function here or to
 * a program run by name; the test hooks hand their mark back through the first argument. The
 * routines share the open work areas, with their current rows, and the global variables, so a row
 * or selection that later steps depend on is put back after it may have moved. avl_recs reaches
 * the per-line work through the AVL_REC hook, not by a direct call.
 */
#include "editions/qel/availability_hooks/availability_hooks.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"

#include <array>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr int kAvailabilityArea = 55;
constexpr const char* kNotComplete = "Not complete for Velloran Sports...";
// The values that say which availability a line has.
constexpr std::array<const char*, 7> kLineIdentity = {"BUNIT_ID", "WH_ID", "SCODE",    "CCODE",
                                                      "ICODE",    "DCODE", "DTL_SDATE"};

// One character in each case: the first of vnosize, so "NA" gives "N", or a blank when the value
// is empty or not text.
std::string noSizeMark()
{
    const Value v = core::vendorField("vnosize");
    return v.isCharacter() && !v.text().empty() ? v.text().substr(0, 1) : std::string(" ");
}

rt::WorkArea* catalog()
{
    rt::WorkAreas& areas = rt::workAreas();
    return areas.used(core::kCatalogLinesArea) ? &areas.at(core::kCatalogLinesArea) : nullptr;
}

// Zero when the size scales are not open, which makes the size loop in avl_test1 run no times.
int sizesOfLine()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kSizeScalesArea))
        return 0;
    return static_cast<int>(fieldNumber(areas.at(core::kSizeScalesArea), "ZNUMS"));
}

// The exclusion table related to the product availability.
rt::WorkArea* exclusions()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int area = areas.areaOf("avx");
    return area ? &areas.at(area) : nullptr;
}

void setMark(rt::ProcedureCall& c, const std::string& mark) { c.arg(0) = Value::character(mark); }

} // namespace

void avl_recs()
{
    rt::WorkAreas& areas = rt::workAreas();
    areas.select(core::kWorkingLinesArea);
    rt::WorkArea& itt = workingLines();
    int left = static_cast<int>(itt.reccount());
    for (itt.goTop(); !itt.eof(); itt.skip(1)) {
        rt::ui().waitWindow({"Updating Availability - Item #" + std::to_string(left--), true, false, 0});
        // A field the lines lack is skipped, so its global keeps the value it had.
        for (const char* field : kLineIdentity)
            if (hasField(itt, field))
                core::setGlobal(field, fieldValue(itt, field));
        // The hook may select another area or move the row, so both are set again before the skip;
        // otherwise the loop could go on from the wrong line.
        const uint32_t row = itt.recno();
        callHook("AVL_REC");
        areas.select(core::kWorkingLinesArea);
        itt.go(row);
    }
    rt::ui().clearWaitWindow();
}

// Gives one of three marks. With a no-size mark of "N", a line without XLAV, or with no catalog
// open, gives "N"; a line with XLAV and at least one size flag gives a blank; a line with XLAV but
// no size flag gives "NN".
std::string avl_test1()
{
    rt::WorkArea* lin = catalog();
    if (!lin || !fieldFlag(*lin, "XLAV"))
        return noSizeMark();
    const int sizes = sizesOfLine();
    for (int i = 1; i <= sizes; ++i)
        if (fieldFlag(*lin, "XLZ" + std::to_string(i)))
            return " ";
    return noSizeMark() + noSizeMark();
}

std::string avl_test3()
{
    // Accepts the column with or without its alias: "lin.xlz3" becomes "LIN.XLZ3" and then "XLZ3",
    // which is read straight from the catalog area.
    std::string column = core::upperTrimmed(core::globalText("xlz"));
    if (column.rfind("LIN.", 0) == 0)
        column = column.substr(4);
    rt::WorkArea* lin = catalog();
    return lin && !column.empty() && fieldFlag(*lin, column) ? " " : noSizeMark();
}

std::string avb_code()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(kAvailabilityArea))
        return {};
    const rt::WorkArea& avb = areas.at(kAvailabilityArea);
    return !fieldText(avb, "GROUP1LAST").empty() && fieldText(avb, "TYPE") == "2" ? "*" : "";
}

void avb_exc(std::string_view kind, int action)
{
    const std::string k = core::upperTrimmed(kind);
    if (k != "X" && k != "P")
        throw rt::RuntimeError(rt::err::InvalidArgument, "There is no exclusion marker '" + std::string(kind) + "'.");
    // The stored markers differ in case, "x" but "P", and the delete loop compares with this exact
    // text.
    const std::string marker = k == "X" ? "x" : "P";
    rt::WorkAreas& areas = rt::workAreas();
    core::xxopen(kAvailabilityArea);
    rt::WorkArea* avx = exclusions();
    if (!areas.used(kAvailabilityArea) || !avx)
        throw rt::RuntimeError(rt::err::AliasNotFound, "The product availability and its exclusions are not open.");
    rt::WorkArea& avb = areas.at(kAvailabilityArea);
    const uint32_t row = avb.recno();
    if (action == 3) {
        // 4 Yes/No + 32 question + 256 No as the default.
        if (plainBox("Delete Every '" + marker + "' ?", 292, "Are you sure?") != 6)
            return;
        for (avx->goTop(); !avx->eof(); avx->skip(1))
            if (fieldText(*avx, "EXCLUDE") == marker)
                setField(*avx, "EXCLUDE", Value::character(""));
    } else if (action == 1 || action == 2) {
        // Brings avx to the row related to the current availability row; end of file there means
        // no related row, and nothing is written.
        avb.refreshRelations();
        if (!avx->eof())
            setField(*avx, "EXCLUDE", Value::character(action == 1 ? marker : ""));
    }
    // A row number outside 1 to the record count, as at end of file, cannot be gone to.
    if (row >= 1 && row <= avb.table().recordCount())
        avb.go(row);
    avb.refreshRelations();
    // The browser redraws its rows.
    rt::Runtime::current().keyboard().type("{DNARROW}{UPARROW}");
}

void avb_nzex()
{
    // 4 Yes/No + 32 question.
    const int answer = plainBox("Copy Exclude Markers from Product Availability?", 36, "Kwanta");
    // Yes is 6 and No is 7, so oc becomes 1 or 2; it is set before the early return so that both
    // answers are recorded.
    core::setGlobal("oc", Value::numeric(answer - 5, 0));
    if (answer != 6)
        return;
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& itt = workingLines();
    const uint32_t start = itt.recno();
    if (core::TableUse use(kAvailabilityArea, core::TableUse::Open::Always); use.open()) {
        rt::WorkArea& avb = *use.area();
        const std::string season = core::trimmed(core::globalText("oxseagrp"));
        for (itt.goTop(); !itt.eof(); itt.skip(1)) {
            if (fieldText(itt, "ZORD") != "2")
                continue;
            // Scans from the top for each item line and stops at the first match. A line without a
            // match keeps its NZEX, while a match without AVB_EXCLUD empties it.
            for (avb.goTop(); !avb.eof(); avb.skip(1)) {
                if (fieldText(avb, "GROUP1") != season || fieldText(avb, "SCODE") != fieldText(itt, "SCODE") ||
                    fieldText(avb, "CCODE") != fieldText(itt, "CCODE") ||
                    fieldText(avb, "DCODE") != fieldText(itt, "DCODE") || fieldText(avb, "TYPE") != "2")
                    continue;
                setField(itt, "NZEX", Value::character(fieldFlag(avb, "AVB_EXCLUD") ? "x" : ""));
                break;
            }
        }
    }
    areas.select(core::kWorkingLinesArea);
    if (start >= 1 && start <= itt.table().recordCount())
        itt.go(start);
}

void registerAvailabilityHooks(rt::ProcedureRegistry& r)
{
    addHook(r, "AVL_RECS", rt::adapt([] { avl_recs(); }, "AVL_RECS"));
    addHook(r, "AVL_REC", [](rt::ProcedureCall&) { return runByName("xxavrQel"); });
    addHook(r, "AVL_TEST1", [](rt::ProcedureCall& c) {
        setMark(c, avl_test1());
        return Value::logical(true);
    });
    addHook(r, "AVL_TEST2", [](rt::ProcedureCall& c) {
        // This edition has no date or lead-time mark.
        setMark(c, " ");
        return Value::logical(true);
    });
    addHook(r, "AVL_TEST3", [](rt::ProcedureCall& c) {
        setMark(c, avl_test3());
        return Value::logical(true);
    });
    addHook(r, "QTY_XAVL", [](rt::ProcedureCall& c) {
        std::vector<Value> fromHeader = {Value::logical(c.arg(0).isLogical() && c.arg(0).logical())};
        return runByName("xxqxaQel", fromHeader);
    });
    addHook(r, "FKEYAVLIST", [](rt::ProcedureCall&) { return runByName("xxfavqel"); });
    addHook(r, "AVB_BROWSE", [](rt::ProcedureCall&) {
        plainBox(kNotComplete, 0, "Kwanta");
        return Value::logical(true);
    });
    addHook(r, "HST_BROWSE", [](rt::ProcedureCall&) {
        plainBox(kNotComplete, 0, "");
        return Value::logical(true);
    });
    addHook(r, "AVB_CODE", [](rt::ProcedureCall&) { return Value::character(avb_code()); });
    addHook(r, "AVB_EXC", [](rt::ProcedureCall& c) {
        // A kind that is not text becomes empty and makes avb_exc throw; an action that is not a
        // number becomes 0, which changes no marker.
        avb_exc(c.arg(0).isCharacter() ? c.arg(0).text() : "",
                c.arg(1).isNumber() ? static_cast<int>(c.arg(1).number()) : 0);
        return Value::logical(true);
    });
    addHook(r, "AVB_NZEX", rt::adapt([] { avb_nzex(); }, "AVB_NZEX"));
    for (const auto& [hook, target] :
         std::array<std::pair<const char*, const char*>, 2>{{{"AVB_PRINT", "xxpapQel"}, {"AVB_PRINTB", "xxppbQel"}}}) {
        // Lambdas cannot capture a structured binding before C++20, so the pointer gets a name of
        // its own; copying it is enough because string literals live as long as the program.
        const char* program = target;
        addHook(r, hook, [program](rt::ProcedureCall& c) { return handOff(program, c, 2); });
    }
    addHook(r, "AVB_STATUS", [](rt::ProcedureCall&) { return runByName("xxPasQel"); });
}

} // namespace kw::editions::qel
