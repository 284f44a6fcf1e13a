/*
 * Shows the availability of one working line as a list, describes the current availability row for
 * the status bar, and prints the availability rows of a season group. The list is built as text of
 * fixed columns in a public array, which the form xxavrxxx finds through public variables. The
 * printing hands its season group to the report filter through a public variable too. Both
 * therefore set their publics before the form or the report starts.
 */
#include "editions/qel/programs/availability_lists.h"

#include "core/startup/startup_runtime.h"
#include "editions/qel/hook_library/program_text.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "editions/qel/programs/line_availability.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/ui.h"
#include "runtime/value/text_trim.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kCursor = "yyavlrcrds";
constexpr const char* kList = "xxavlrcrds";
constexpr int kAvailabilityArea = 55;

// The column layout the availability grids read: 9 characters for the
// date, then 6 per size.
std::string padded(std::string text, size_t width)
{
    // Text is not cut, and at least one blank follows it: "Date" in 9 places gets five blanks,
    // while a text of six characters in 6 places takes seven.
    text = rt::trimmed(text);
    text.resize(std::max(text.size() + 1, width), ' ');
    return text;
}

Value run(const std::string& program)
{
    return runProgramText(program, "xxpapQel");
}

void status(const std::string& text)
{
    if (rt::hasUi())
        rt::ui().setStatus(text);
}

} // namespace

void showLineAvailability()
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& itt = workingLines();
    // Fills the cursor read below, so it has to run before the cursor's area is looked up.
    rowAvailability(itt.alias(), itt.recno());
    rt::WorkArea& cursor = areas.at(areas.areaOf(kCursor));
    // One field of the cursor is the date; the others are counted as sizes YY1, YY2 and so on.
    const int sizes = cursor.table().fieldCount() - 1;
    std::string prompt = padded("Date", 9);
    // Without a current size scale the labels stay blank, but each keeps its six places so that
    // the prompt still lines up with the rows.
    const bool scale = areas.used(core::kSizeScalesArea) && !areas.at(core::kSizeScalesArea).eof();
    for (int i = 1; i <= sizes; ++i)
        prompt += padded(scale ? fieldText(areas.at(core::kSizeScalesArea), "Z" + std::to_string(i)) : "", 6);
    std::vector<std::string> rows;
    for (cursor.goTop(); !cursor.eof(); cursor.skip(1)) {
        std::string row = padded(fieldText(cursor, "YYDATE"), 9);
        for (int i = 1; i <= sizes; ++i)
            row += padded(fieldText(cursor, "YY" + std::to_string(i)), 6);
        rows.push_back(row);
    }
    rt::Globals& g = core::programRuntime().globals;
    // The array has at least one element even when there are no dates; that element is set to
    // empty text, while noavl below still tells the true count of 0.
    g.dimension(kList, std::max<int>(1, static_cast<int>(rows.size())), 1, rt::VarScope::Public);
    g.setElement(kList, 1, 1, Value::character(""));
    for (size_t r = 0; r < rows.size(); ++r)
        g.setElement(kList, static_cast<int>(r + 1), 1, Value::character(rows[r]));
    // These publics hold names, not the data: arr names the array, and xx and nv name the
    // variables xxavl and noavl, which are set just after.
    core::setPublic("arr", Value::character(kList));
    core::setPublic("xx", Value::character("m.xxavl"));
    core::setPublic("nv", Value::character("m.noavl"));
    core::setPublic("no", Value::character("avl"));
    core::setPublic("xxavl", Value::numeric(1, 0));
    core::setPublic("noavl", Value::numeric(static_cast<double>(rows.size()), 0));
    core::setPublic("arr_prompt", Value::character(prompt));
    rt::DoFormOptions o;
    o.args = {Value::character("Availability")};
    core::programRuntime().forms.doForm("xxavrxxx", std::move(o));
    // The rows were copied into the array as text, so the list does not need the cursor any more.
    areas.close(areas.areaOf(kCursor));
    areas.select(core::kWorkingLinesArea);
}

std::string availabilityStatus()
{
    rt::WorkAreas& areas = rt::workAreas();
    // With no table open or no current row the text is empty, and xxPasQel then blanks the status
    // bar.
    if (!areas.used(kAvailabilityArea) || areas.at(kAvailabilityArea).eof())
        return {};
    const rt::WorkArea& avb = areas.at(kAvailabilityArea);
    std::string text;
    // Empty codes leave no double blank: style A10, colour RED and no dimension give "A10 RED",
    // with " - Excluded" after it when the row is flagged.
    for (const char* code : {"SCODE", "CCODE", "DCODE"}) {
        const std::string c = fieldText(avb, code);
        if (!c.empty())
            text += (text.empty() ? "" : " ") + c;
    }
    if (fieldFlag(avb, "AVB_EXCLUD"))
        text += " - Excluded";
    return text;
}

void printAvailability(bool preview, const Value& seasonGroup, bool styleColourRowsOnly)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    core::TableUse use(kAvailabilityArea);
    if (!use.open())
        return;
    rt::WorkArea& avb = *use.area();
    // Noted before the filter, GO TOP and the report move the row, and put back at the end if it
    // still lies within the table.
    const uint32_t row = avb.recno();
    // A season group that is not text becomes empty, which the filter below takes as all groups.
    core::setPublic("xxavbgrp", Value::character(seasonGroup.isCharacter() ? rt::trimmed(seasonGroup.text()) : ""));
    const std::string area = std::to_string(kAvailabilityArea);
    const FilterCleared unfiltered(kAvailabilityArea, "xxpapQel");
    // The filter names the variable instead of holding its value, so a quote in a group cannot
    // break the program text. The brackets around .OR. are needed because .AND. binds tighter:
    // without them an empty group would let rows of every type through.
    run("SELECT " + area + "\r\nSET FILTER TO (EMPTY(m.xxavbgrp) .OR. ALLTRIM(group1) == m.xxavbgrp)" +
        (styleColourRowsOnly ? " .AND. type = \"2\"" : "") + "\r\nGO TOP\r\nREPORT FORM data\\qel\\xxavbf00 " +
        (preview ? "PREVIEW" : "NOCONSOLE TO PRINTER PROMPT") + "\r\nSET FILTER TO\r\n");
    if (row >= 1 && row <= avb.table().recordCount())
        avb.go(row);
    // 0 means that no area was selected before, so there is none to go back to.
    if (selected)
        areas.select(selected);
}

void registerAvailabilityLists(rt::ProcedureRegistry& r)
{
    r.addProgram("xxfavqel", [](rt::ProcedureCall&) {
        showLineAvailability();
        return Value::logical(true);
    });
    r.addProgram("xxPasQel", [](rt::ProcedureCall&) {
        status(availabilityStatus());
        return Value::logical(true);
    });
    for (const auto& [name, short_] : {std::pair{"xxpapQel", false}, std::pair{"xxppbQel", true}}) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const bool styleColour = short_;
        r.addProgram(name, [styleColour](rt::ProcedureCall& c) {
            printAvailability(c.arg(0).isLogical() && c.arg(0).logical(), c.arg(1), styleColour);
            return Value::logical(true);
        });
    }
}

} // namespace kw::editions::qel
