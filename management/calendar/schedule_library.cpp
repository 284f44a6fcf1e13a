/*
 * Runs the library's calendar on global values: a period code becomes the bounds sdate and edate,
 * the listed kinds become the array, and schedelems marks the rows inside the bounds. schedmaker
 * creates this state, shows the screen and releases the state; schedtime and scheduler bring
 * array, window and controls up to date. Whether the array or the bounds must come first depends
 * on gcpressedall, because the open periods read their bounds from the array while a closed list
 * is selected by them.
 */
#include "management/calendar/schedule_library.h"

#include "core/messages/messages.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "management/calendar/kind_preference.h"
#include "management/calendar/period_buttons.h"
#include "management/calendar/schedule_items.h"
#include "management/calendar/screen_front.h"
#include "runtime/ui/form_runner.h"

namespace kw::management {

using rt::Value;

namespace {

constexpr ItemLook kLibraryLook{YearDigits::Two, true};

rt::Globals& globals() { return core::programRuntime().globals; }

void set(const char* name, const Value& v) { core::setGlobal(name, v); }

// Anything but a date gives 0, which schedulePeriod takes as an empty start and replaces by today.
int32_t dateValue(const char* name)
{
    const Value v = core::globalValue(name);
    return v.isDate() ? v.julianDay() : 0;
}

// The dated rows of the array: the first and last date listed.
bool listedDates(int32_t& first, int32_t& last)
{
    first = last = 0;
    if (scheduleRows() < 2)
        return false;
    rt::ArrayValue& a = globals().array(kScheduleArray);
    for (int r = 2; r <= a.rows(); ++r) {
        const Value& d = a.at(r, 5);
        // Undated rows are passed over. The others are in date order, so the first one met is the
        // earliest and the last one the latest, with no comparison needed.
        if (!d.isDate() || d.julianDay() <= 0)
            continue;
        if (first == 0)
            first = d.julianDay();
        last = d.julianDay();
    }
    return first != 0;
}

// schedaoff has already written its message row when it returns true; building the array then
// would overwrite that message.
void rebuild()
{
    if (!schedaoff())
        schedarray();
}

void enablePeriodButtons(bool enabled)
{
    for (const PeriodButton& b : kPeriodButtons)
        enableInFront({b.name}, enabled);
}

} // namespace

bool schedaoff()
{
    if (noKindListed()) {
        set("alloff", Value::logical(true));
        reduceScheduleArray(kAllOffText);
        return true;
    }
    set("alloff", Value::logical(false));
    return false;
}

void schedarray()
{
    ItemSelection s;
    s.kinds = listedKinds();
    // With the flag on, dates stays Any and undated items are listed too.
    if (!core::globalFlag("gcpressedall")) {
        s.dates = ItemSelection::Dates::Between;
        s.from = dateValue("sdate");
        s.to = dateValue("edate");
    }
    // The empty text is enough here, as schedelems writes the message for an empty window into row
    // 1.
    fillScheduleArray(selectScheduleItems(s, kLibraryLook), "");
}

void scheddates(const Value& code)
{
    // The period is the code given, else the tframe kept from the last call, else 40.
    int frame = 40;
    if (code.isNumber()) {
        frame = static_cast<int>(code.number());
    } else {
        const Value kept = core::globalValue("tframe");
        if (kept.isNumber())
            frame = static_cast<int>(kept.number());
    }
    // Checked before any global is set, so a wrong code leaves the present period untouched.
    if (!isPeriodCode(frame))
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "There is no calendar period of code " + std::to_string(frame) + ".");
    const int32_t today = scheduleToday();
    SchedulePeriod p = schedulePeriod(frame, dateValue("sdate"), today, YearDigits::Two);
    int32_t first = 0;
    int32_t last = 0;
    // The kinds are tested as well because the array may still hold rows from before they were
    // switched off. If no dated row is found, the today-to-today bounds remain.
    if (isOpenPeriodCode(frame) && !noKindListed() && listedDates(first, last)) {
        // With items from 1 to 31 December and today the 21st, 40 gives the 1st to the 31st, 41
        // the 1st to the 20th and 42 the 21st to the 31st. If all items lie ahead, 41 ends before
        // it starts and its window is empty.
        p.start = frame == 42 ? today : first;
        p.end = frame == 41 ? today - 1 : last;
    }
    set("tframe", Value::numeric(frame, 0));
    set("sdate", Value::date(p.start));
    set("edate", Value::date(p.end));
    set("shtitle", Value::character(p.title));
    schedelems();
}

void schedelems()
{
    // Makes sure that row 1 exists, since each branch below writes to it.
    if (scheduleRows() < 1)
        reduceScheduleArray("");
    rt::ArrayValue& a = globals().array(kScheduleArray);
    set("selem", Value::numeric(0, 0));
    set("eelem", Value::numeric(0, 0));
    if (noKindListed()) {
        a.at(1, 1) = Value::character(kAllOffText);
        set("xxsh", Value::numeric(0, 0));
        return;
    }
    const int32_t from = dateValue("sdate");
    const int32_t to = dateValue("edate");
    // Undated rows are never inside, even when the bounds themselves are empty.
    const auto inside = [&](int r) {
        const Value& d = a.at(r, 5);
        return d.isDate() && d.julianDay() > 0 && d.julianDay() >= from && d.julianDay() <= to;
    };
    int firstRow = 0;
    int lastRow = 0;
    for (int r = 2; r <= a.rows(); ++r) {
        if (!inside(r))
            continue;
        // The array is sorted by date, so the rows inside are adjacent and the first run found is
        // the whole window.
        firstRow = lastRow = r;
        while (lastRow + 1 <= a.rows() && inside(lastRow + 1))
            ++lastRow;
        break;
    }
    if (firstRow == 0) {
        a.at(1, 1) = Value::character(kNothingInPeriodText);
        set("xxsh", Value::numeric(0, 0));
        return;
    }
    // Removes a message that an earlier call may have left in row 1.
    a.at(1, 1) = Value::character("");
    set("selem", Value::numeric(a.indexOf(firstRow, 1), 0));
    set("eelem", Value::numeric(a.indexOf(lastRow, kScheduleColumns), 0));
    set("xxsh", Value::numeric(1, 0));
}

void schedtime(const Value& code)
{
    // Every item is listed while gcpressedall is on, and the open periods
    // take their bounds from the array: build it first. Otherwise the
    // period chooses the items.
    if (core::globalFlag("gcpressedall")) {
        rebuild();
        scheddates(code);
    } else {
        scheddates(code);
        rebuild();
        // scheddates has already set a window, but over the old array; it must be found again for
        // the rebuilt one.
        schedelems();
    }
    // The screen shows the new rows first, so that its own refresh cannot
    // undo the enabling.
    refreshScreenInFront();
    enableInFront({kScheduleList}, core::globalValue("xxsh").isNumber() && core::globalValue("xxsh").number() != 0);
}

void scheduler()
{
    rebuild();
    schedelems();
    refreshScreenInFront();
    // Read only after rebuild, because schedaoff sets this flag there.
    const bool allOff = core::globalFlag("alloff");
    enablePeriodButtons(!allOff);
    const Value pointer = core::globalValue("xxsh");
    enableInFront({kScheduleList}, !allOff && pointer.isNumber() && pointer.number() != 0);
}

void schedmaker(const Value& code)
{
    core::setmess("_01U0M6B71");
    rt::Globals& g = globals();
    g.setPublic("shcols", Value::numeric(kScheduleColumns, 0));
    g.setPublic("gcpressedall", Value::logical(true));
    declareScheduleArray();
    // Used on both the normal and the failing way out. The array is not in the list, so it
    // outlives the screen.
    const auto releaseState = [&g] {
        for (const char* name : {"shcols", "shtitle", "tframe", "sdate", "edate", "selem", "eelem", "xxsh"})
            g.release(name);
        releaseKindFlags();
    };
    try {
        // The order matters: the kinds must be restored before schedaoff looks at them, and the
        // array must stand before scheddates derives the bounds of an open period from it.
        restoreKindPreference();
        if (!schedaoff())
            schedarray();
        scheddates(code.isNumber() ? code : Value::numeric(40, 0));
        core::programRuntime().forms.doForm("xxschxxx");
        // Has to run before releaseState drops the kind flags. An exception from the form skips
        // it, so the stored preference then stays as it was.
        storeKindPreference();
    } catch (...) {
        releaseState();
        throw;
    }
    releaseState();
    refreshScreenInFront();
}

} // namespace kw::management
