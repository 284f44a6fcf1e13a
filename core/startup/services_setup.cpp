/*
 * Fills the class-letter arrays from the counts in the vendor row and puts the clone options in
 * order; both leave their results in public globals.
 */
#include "core/startup/services_setup.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "runtime/table/work_areas.h"

namespace kw::core {

using rt::Value;

namespace {

void letters(const char* array, double count, const char* codeValue)
{
    rt::Globals& g = programRuntime().globals;
    // The fraction is dropped, and a count below 1 takes the empty branch, where the array still
    // has one element because it is dimensioned with at least one row.
    const int n = count > 0 ? static_cast<int>(count) : 0;
    g.dimension(array, n > 0 ? n : 1, 0, rt::VarScope::Public);
    if (n == 0) {
        g.setElement(array, 1, 0, Value::character(""));
        if (g.exists(codeValue))
            g.assign(codeValue, Value::character(""));
        return;
    }
    // The letters start over after Z: with a count of 28, element 26 is "Z", 27 is "A" and 28 is
    // "B".
    for (int i = 1; i <= n; ++i)
        g.setElement(array, i, 0, Value::character(std::string(1, static_cast<char>('A' + (i - 1) % 26))));
}

} // namespace

void classmaker()
{
    letters("xxnletters", vendorField("vnclass").number(), "nxpcode");
    letters("xxoletters", vendorField("voclass").number(), "oxpcode");
}

void cloneparms()
{
    // The last argument gives the direction: true loads the stored options into globals, and false
    // in the closing call writes them back once they have been corrected.
    callProcedure("makememvar", {Value::logical(true), Value::character("cos*"), Value::logical(true)});
    rt::Globals& g = programRuntime().globals;
    for (const char* name : {"cosn", "cosh", "cosd", "cosj", "cosg", "cosl"}) {
        const rt::Globals::Cell* c = g.find(name);
        if (!c || !c->value.isLogical())
            setPublic(name, Value::logical(false));
    }
    callProcedure("makememvar", {Value::logical(true), Value::character("cos*"), Value::logical(false)});
}

} // namespace kw::core
