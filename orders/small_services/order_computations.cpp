/*
 * Small helpers that share no data of their own; the ones that do more than compute work through
 * program globals and work areas. roundup() takes its mode as a number, and roundupType() turns
 * the letter form into that number.
 */
#include "orders/small_services/order_computations.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "core/vendor_setup/vendor_setup.h"
#include "orders/recalc/scope_steps.h"
#include "runtime/expr/fn_common.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

#include <cmath>

namespace kw::orders {

using rt::Value;

namespace {

bool endsWith(const std::string& s, const char* tail)
{
    const std::string t(tail);
    return s.size() >= t.size() && rt::upperAscii(s.substr(s.size() - t.size())) == rt::upperAscii(t);
}

} // namespace

std::string pluralname(const std::string& name)
{
    const std::string n = core::trimmed(name);
    if (endsWith(n, "ery") || endsWith(n, "ing"))
        return n;
    return n + "s";
}

// The caller's text is changed in place, trimmed in every mode: "-ab1" comes back as "_AB1" with
// 1.
int qscanner(std::string& text)
{
    text = core::trimmed(text);
    if (text.empty())
        return 0;
    if (text[0] == '_' || text[0] == '-') {
        text = "_" + rt::upperAscii(text.substr(1));
        return 1;
    }
    return 2;
}

bool schedaoff()
{
    // The first schedule flag found on settles the answer, and xxschedule is then left as it was.
    for (const char* kind : {"sch1", "sch2", "sch3", "sch4"})
        if (core::globalFlag(kind)) {
            core::setGlobal("alloff", Value::logical(false));
            return false;
        }
    core::setGlobal("alloff", Value::logical(true));
    rt::Globals& g = core::programRuntime().globals;
    const Value columns = core::globalValue("shcols");
    // A shcols that is not a number or is below 1 still gives one column, so the message has a
    // cell to go in.
    const int cols = columns.isNumber() && columns.number() >= 1 ? static_cast<int>(columns.number()) : 1;
    g.dimension("xxschedule", 1, cols);
    for (int c = 1; c <= cols; ++c)
        g.setElement("xxschedule", 1, c, Value::character(c == 1 ? "All Schedule Elements are off..." : ""));
    return true;
}

void mkxxgr5()
{
    for (const char* id : {"_QMU199GLY", "_QMU19AKBM", "_QMU19CQY4", "_QMU19DDKE", "_QMU19DUY4"})
        core::callProcedure("makearray", {Value::character(id), Value::logical(true)});
}

void makecursor(int workArea, const std::string& name, bool keepOpen)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    // Noted before the table is opened: a table that was open already stays open even when
    // keepOpen is false.
    const bool wasOpen = areas.used(workArea);
    core::openRequiredTable(workArea);
    // A cursor left under this name is closed first, so the name is free for the new one.
    if (const int old = areas.areaOf(name))
        areas.close(old);
    rt::cursorLike(areas, 0, name, areas.at(workArea));
    if (!keepOpen && !wasOpen)
        areas.close(workArea);
    areas.select(was);
}

int roundupType(const std::string& type)
{
    const std::string t = rt::upperAscii(core::trimmed(type));
    return t == "U" ? 1 : t == "D" ? 2 : 3;
}

double roundup(double number, double step, int type)
{
    if (step == 0)
        return number;
    // The remainder with the sign of the step, exact for decimal inputs.
    double r = std::fmod(number, step);
    // fmod takes the sign of the number, so it is shifted here: -7.3 by 0.5 gives -0.3, then 0.2.
    // Up is then -7.0 and down -7.5.
    if (r != 0 && ((r < 0) != (step < 0)))
        r += step;
    // Removes binary noise. 0.3 by 0.1 leaves a remainder just under 0.1; rounded, it equals the
    // step, and 0.3 is returned as already a multiple.
    r = rt::fn::roundHalfAway(r, 10);
    if (r == 0 || std::fabs(r) == std::fabs(step))
        return number;
    switch (type) {
    case 1: return number + step - r;
    case 2: return number - r;
    // An exact half is not below half the step, so it takes the second branch: 2.5 by 1 gives 3,
    // and -2.5 gives -2.
    case 3: return std::fabs(r) < std::fabs(step) / 2 ? number - r : number + step - r;
    default: return number;
    }
}

double half_cent(double amount) { return toCents(amount); }

void not_yet() { core::messbox("_SAP0Z9DTO"); }

} // namespace kw::orders
