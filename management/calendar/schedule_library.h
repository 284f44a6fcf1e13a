#pragma once
// The schedule routines of the procedure library, entry points for menus
// and edition programs. They keep their state in global values:
//   sch1 .. sch4   the kinds listed (calls, meetings, to-dos, notes)
//   shcols         6, the columns of xxschedule
//   shtitle        the period's title
//   gcpressedall   on: the array holds every item of the kinds listed
//   tframe         the period code; sdate, edate its bounds
//   selem, eelem   the window of the array inside the period, as element
//                  numbers (first column of its first row, last column of
//                  its last row)
//   xxsh           1 when the window holds rows, else 0
//   alloff         no kind is listed
// Their rows show two-digit years and the vendor code; the array is in key
// order (true date and time), so the window is one run of rows.
#include "runtime/value/value.h"

namespace kw::management {

// schedmaker: opens the calendar with the stored kind preference ("sch*"
// of the installation) and stores it back afterwards.
void schedmaker(const rt::Value& code);
// schedarray: builds xxschedule for the kinds listed; with gcpressedall off
// only the items dated sdate to edate.
void schedarray();
// scheddates: tframe (the code when one is given), sdate, edate and shtitle,
// then schedelems. 40-42 take their bounds from the array: 40 the first to
// the last listed date, 41 the first to yesterday, 42 today to the last;
// nothing listed, or every kind off, gives today.
void scheddates(const rt::Value& code);
// schedelems: the window inside the period. Every kind off: row 1 says so;
// no row inside: row 1 says nothing is scheduled for the period.
void schedelems();
// schedtime: the period of the code, the array and the window anew; the
// list enabled when the window holds rows; the screen redisplayed.
void schedtime(const rt::Value& code);
// scheduler: the array anew (one all-off row when no kind is listed) and
// the window; the screen redisplayed, then its period buttons enabled
// unless every kind is off and its list unless the window is empty too.
void scheduler();
// schedaoff: true, with alloff set and the array reduced to its all-off
// row, when no kind is listed; else false with alloff cleared.
bool schedaoff();

} // namespace kw::management
