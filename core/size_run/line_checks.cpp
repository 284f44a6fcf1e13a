/*
 * Three separate checks around size-run lines: a count of working lines with zero units, a lookup
 * of a letter that reports a miss in a message box, and a choice of code from two dates. The last
 * two exchange values with the rest of the program through global values.
 */
#include "core/size_run/line_checks.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/vendor_setup/vendor_setup.h"
#include "runtime/table/work_areas.h"

namespace kw::core {

using rt::Value;

namespace {

// A value that is no number is not zero, so such a line is not counted.
bool isZero(const Value& v) { return v.isNumber() && v.number() == 0; }

// A date's day; 0 for an empty date and for anything that is no date.
int32_t dayOf(const Value& v) { return v.isDate() || v.isDateTime() ? v.julianDay() : 0; }

} // namespace

int lin_zeros(bool alsoNzru)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    if (!areas.used(kWorkingLinesArea))
        openRequiredTable(kWorkingLinesArea);
    rt::WorkArea& itt = areas.at(kWorkingLinesArea);
    // The end-of-file state is kept apart from the record number, because going to a row would not
    // bring it back.
    const bool atEnd = itt.eof();
    const uint32_t row = itt.recno();
    const int units = itt.fieldIndex("NZTU");
    const int remaining = alsoNzru ? itt.fieldIndex("NZRU") : -1;
    int count = 0;
    for (itt.goTop(); !itt.eof(); itt.skip(1))
        if (isZero(itt.value(units)) && (!alsoNzru || isZero(itt.value(remaining))))
            ++count;
    if (atEnd)
        itt.goEof();
    else
        itt.go(row);
    areas.select(was);
    return count;
}

bool validqob5(std::string_view letter)
{
    rt::Globals& g = programRuntime().globals;
    // The private variable lives in this frame. findxxline is handed its name, not its value, and
    // the answer is read from xxzr.
    const rt::FrameGuard frame(g, "VALIDQOB5");
    g.setPrivate("qobratio", Value::character(letter));
    callProcedure("findxxline", {Value::character(kRatioListId), Value::character("m.qobratio"), Value::integer(0),
                                 Value::integer(0), Value::integer(1)});
    const Value pointer = globalValue("xxzr");
    if (pointer.isNumber() && pointer.number() != 0)
        return true;
    messbox("_SAP0Z9DTX");
    return false;
}

void vboyd_qob()
{
    const int32_t beginning = dayOf(globalValue("vboydate"));
    // An empty beginning date gives "1". So does an empty oxsdate, whose day 0 lies before any
    // real date; equal days give "2".
    const bool first = beginning == 0 || dayOf(globalValue("oxsdate")) < beginning;
    setGlobal("oxycode", Value::character(first ? "1" : "2"));
}

} // namespace kw::core
