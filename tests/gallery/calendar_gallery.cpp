// The calendar, its two item editors and the contact-item pick list over the
// demo installation with a week of items, on Monday 21 December 2026.
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "gallery/gallery_program.h"
#include "lists/built/list_build.h"
#include "management/calendar/frm_schedule.h"
#include "management/calendar/frm_xxecmxxx.h"
#include "management/calendar/frm_xxeditcm.h"
#include "management/calendar/frm_xxpickcm.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"
#include "support/screen_gallery.h"

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Adds calendar items to what GalleryProgram sets up. The base constructor runs first, so the
// runtime, the registered procedures and the open vendor table are in place before this body calls
// a procedure or writes a record. The base destructor undoes the set-up, so nothing is undone
// here.
struct CalendarProgram : GalleryProgram {
    // 10 * 3600 * 1000 is 36,000,000 ms, so the clock stands at 10:00 in the morning. A clockMs
    // other than 0 makes the base fix the clock, which keeps the item days below in the same place
    // around "today" on every run.
    CalendarProgram() : GalleryProgram(GalleryStart{.clockMs = galleryClock(2026, 12, 21, 10 * 3600 * 1000)})
    {
        // Runs before work area 64 is fetched and filled below.
        kw::core::callProcedure("kwlopendbf");
        // One record of area 64. The day is a day of December 2026, and the time is text seven
        // characters wide, so one-digit hours start with a blank, as in " 9:00am".
        struct Item {
            const char* id;
            const char* u_id;
            int type;
            int day;
            const char* time;
            const char* regard;
            const char* name;
            const char* vendor;
        };
        kw::rt::WorkArea& w = kw::rt::workAreas().at(64);
        // Around the clock's day, the 21st, one item lies before it (18), three on it, and three
        // after it (22, 28 and 30). Types 1 to 4 all occur, and one item carries vendor ABC where
        // the others carry QEL.
        for (const Item& i :
             {Item{"_0A001", "_0U001", 1, 18, " 9:00am", "FOLLOW UP ON SPRING ORDER", "Alpine Outfitters", "QEL"},
              Item{"_0A002", "_0U002", 2, 21, "10:30am", "SHOWROOM VISIT", "Bayside Sports", "QEL"},
              Item{"_0A003", "_0U001", 4, 21, "12:15pm", "PREFERS DELIVERY BEFORE MARCH", "Alpine Outfitters", "QEL"},
              Item{"_0A004", "_0U003", 3, 21, " 3:00pm", "SEND CATALOG AND SWATCHES", "Cedar Ridge Trading", "ABC"},
              Item{"_0A005", "_0U001", 1, 22, " 8:45am", "CONFIRM SAMPLE SIZES", "Alpine Outfitters", "QEL"},
              Item{"_0A006", "_0U004", 2, 28, "11:00am", "YEAR-END REVIEW", "Delta Trail Co.", "QEL"},
              Item{"_0A007", "_0U001", 3, 30, " 4:15pm", "PRICE LIST FOR 2027", "Alpine Outfitters", "QEL"}}) {
            // The new blank record becomes the current one, and the replaces below fill that
            // record, so the append has to come first.
            w.appendBlank();
            w.replace("CM_ID", Value::character(i.id));
            w.replace("U_ID", Value::character(i.u_id));
            w.replace("CMTYPE", Value::numeric(i.type, 0));
            w.replace("CMDATE", Value::date(kw::rt::julianFromYmd(2026, 12, i.day)));
            w.replace("CMTIME", Value::character(i.time));
            w.replace("CMREGARD", Value::character(i.regard));
            w.replace("CMNNAME", Value::character(i.name));
            w.replace("CMV_ID", Value::character(i.vendor));
        }
        w.flush();
        // _0U001 is the U_ID of four of the seven items, and nc_id names one of those four, the
        // item of the 22nd at 8:45. Change these together with the table above.
        kw::core::setGlobal("nu_id", Value::character("_0U001"));
        kw::core::setGlobal("u_id", Value::character("_0U001"));
        kw::core::setGlobal("nc_id", Value::character("_0A005"));
        kw::core::setGlobal("nxname", Value::character("Alpine Outfitters"));
        kw::core::setGlobal("nsname", Value::character("Alpine Outfitters - Dock 4"));
    }
};

// Shared by the build and cleanup lambdas, which capture nothing. Reset it before the next
// make_shared: an assignment builds the new program first and destroys the old one afterwards, and
// that destructor would remove the runtime just installed.
std::shared_ptr<CalendarProgram> calendarProgram;

// Builds and shows a modal form without running its loop.
QWidget* shown(kw::rt::Form* form, std::vector<Value> args, const char* focus)
{
    shownForm(form, std::move(args));
    // Looks the child up by object name at any depth. An unknown name gives null and leaves the
    // focus as it is. This follows shownForm, so the window is already shown and active when the
    // focus is set.
    if (QWidget* w = form->findChild<QWidget*>(focus))
        w->setFocus();
    return form;
}

// Overwrites the four globals with one item's sample values; the day is again in December 2026.
void setItem(const char* regard, const char* time, int day, const char* memo)
{
    kw::core::setGlobal("cmregard", Value::character(regard));
    kw::core::setGlobal("cmtime", Value::character(time));
    kw::core::setGlobal("cmdate", Value::date(kw::rt::julianFromYmd(2026, 12, day)));
    kw::core::setGlobal("cmmemo", Value::character(memo));
}

} // namespace

KW_GALLERY_SCREEN(xxschxxx)
{
    return GalleryScreen{"xxschxxx",
                         [] {
                             // The program has to exist before the form, which is created against
                             // its runtime, tables and globals.
                             calendarProgram = std::make_shared<CalendarProgram>();
                             return shown(new kw::management::frmSchedule, {Value::numeric(40, 0)}, "lstSched");
                         },
                         {"frmSchedule",  "chkCalls",    "chkMeetings",   "chkToDos",      "chkNotes",
                          "txtShtitle",   "lblDay",      "lblDate",       "lblTime",       "lblRegarding",
                          "lblCustomer",  "lstSched",    "cmdMinusToday", "cmdToday",      "cmdPlusToday",
                          "cmdMinusWeek", "cmdWeek",     "cmdPlusWeek",   "cmdMinusMonth", "cmdMonth",
                          "cmdPlusMonth", "cmdMinusAll", "cmdAll",        "cmdPlusAll",    "cmdClose"},
                         {640, 480},
                         [] { calendarProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxeditcm)
{
    return GalleryScreen{"xxeditcm",
                         [] {
                             calendarProgram = std::make_shared<CalendarProgram>();
                             kw::core::setGlobal("contype", Value::numeric(1, 0));
                             kw::lists::makearray("_QUY1AHEVI");
                             // Scatter writes globals named after the fields of area 64, among
                             // them cmregard, cmtime and cmdate. It must stay ahead of setItem, or
                             // it would replace the sample values again.
                             kw::rt::scatterMemvar(kw::rt::workAreas().at(64), kw::core::programRuntime().globals, true,
                                                   true);
                             kw::core::setGlobal("new", Value::logical(true));
                             kw::core::setGlobal("amd", Value::numeric(1, 0));
                             kw::core::setGlobal("wintitle", Value::character("Call"));
                             // Day 23 is two days after the fixed clock's day. The \r\n splits the
                             // memo into two lines.
                             setItem("ASK ABOUT THE FALL PROGRAM", " 2:30pm", 23,
                                     "Bring the new swatch cards.\r\nAsk for the buyer's new e-mail address.");
                             return shown(new kw::management::frm_xxeditcm, {}, "txtRegarding");
                         },
                         {"frm_xxeditcm", "lblDate", "txtDate", "lblTime", "txtTime", "lblRegarding", "txtRegarding",
                          "lblMemo", "edtMemo", "cmd_src_save", "cmd_src_refresh", "cmd_src_cancel"},
                         {},
                         [] { calendarProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxecmxxx)
{
    return GalleryScreen{"xxecmxxx",
                         [] {
                             calendarProgram = std::make_shared<CalendarProgram>();
                             kw::rt::Globals& g = kw::core::programRuntime().globals;
                             // These four flags and gcpressedall are published before schedarray
                             // is called, so that the procedure finds them set.
                             for (const char* flag : {"sch1", "sch2", "sch3", "sch4"})
                                 g.setPublic(flag, Value::logical(true));
                             g.setPublic("gcpressedall", Value::logical(true));
                             kw::core::callProcedure("schedarray");
                             // Unlike xxeditcm, this editor gets two arguments and no call of
                             // setItem, so its sample is not set up through those four globals.
                             auto* form = shown(new kw::management::frm_xxecmxxx,
                                                {Value::numeric(2, 0), Value::logical(true)}, "txtTime");
                             return form;
                         },
                         {"frm_xxecmxxx", "lblDate", "txtDate", "lblTime", "txtTime", "lblRegarding", "txtRegarding",
                          "lblMemo", "edtMemo", "cmd_src_save", "cmd_src_refresh", "cmd_src_cancel"},
                         {},
                         [] { calendarProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxpickcm)
{
    return GalleryScreen{
        "xxpickcm",
        [] {
            calendarProgram = std::make_shared<CalendarProgram>();
            kw::core::setGlobal("contype", Value::numeric(1, 0));
            // The same list name as in xxeditcm, again built after contype is set and before the
            // form is created.
            kw::lists::makearray("_QUY1AHEVI");
            return shown(new kw::management::frm_xxpickcm, {}, "lstCmstuff");
        },
        {"frm_xxpickcm", "lstCmstuff", "cmdAdd", "cmdModify", "cmdDelete", "cmdOk", "cmdCancel", "cmdClear"},
        {},
        [] { calendarProgram.reset(); }};
}

} // namespace kw::test
