/*
 * Prints or previews the working lines by running small pieces of program text, with the output
 * clauses checked word by word before they are joined into it. The order of steps is fixed: frame
 * rows are made, the report runs under a filter, the filter is lifted, and only then are the frame
 * rows stripped and the table packed.
 */
#include "editions/qel/order_hooks/order_print.h"

#include "core/startup/startup_runtime.h"
#include "editions/qel/hook_library/program_text.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"

#include <array>
#include <sstream>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr std::array<const char*, 7> kClauseWords = {"PREVIEW", "NOCONSOLE", "TO",    "PRINT",
                                                     "PRINTER", "PROMPT",    "NOWAIT"};

void status(const std::string& text)
{
    if (rt::hasUi())
        rt::ui().setStatus(text);
}

Value run(const std::string& program)
{
    return runProgramText(program, "ORD_PRINTO");
}

} // namespace

std::string printClauses(std::string_view clauses)
{
    std::istringstream words{std::string(clauses)};
    std::string out, w;
    while (words >> w) {
        const std::string upper = core::upperTrimmed(w);
        bool known = false;
        for (const char* k : kClauseWords)
            known = known || upper == k;
        // One unknown word refuses the whole text: "to file x" stops at "file", while "to
        // printer" passes as "TO PRINTER".
        if (!known)
            throw rt::RuntimeError(rt::err::InvalidArgument,
                                   "The print clause '" + w + "' is not one of the report's.");
        out += (out.empty() ? "" : " ") + upper;
    }
    return out;
}

void ord_printo(std::string_view clauses)
{
    // Checked before itemtmakeb, so a refused clause throws while the working lines are still
    // without frame rows.
    const std::string how = printClauses(clauses);
    core::callProcedure("itemtmakeb");
    const std::string text = std::string(core::globalFlag("printorder") ? "Printing" : "Previewing") + " Order #" +
                             core::trimmed(core::globalText("oxnumber")) + "...";
    status(text);
    const std::string area = std::to_string(core::kWorkingLinesArea);
    const FilterCleared unfiltered(core::kWorkingLinesArea, "ORD_PRINTO");
    run("SELECT " + area +
        "\r\nSET FILTER TO INLIST(zord, \"1\", \"2\")\r\nGO TOP\r\nREPORT FORM data\\qel\\xxordf00 " + how + "\r\n");
    status(text);
    // The filter hid rows whose zord is neither 1 nor 2; it is lifted so that itemtstrip runs
    // without it.
    run("SELECT " + area + "\r\nSET FILTER TO\r\n");
    core::callProcedure("itemtstrip");
    run("SELECT " + area + "\r\nPACK\r\n");
}

} // namespace kw::editions::qel
