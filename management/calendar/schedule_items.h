#pragma once
// The contact items of the calendar (work area 64, sch) as the calendar
// array xxschedule lists them, one row per item, six columns:
//   1 display text   2 record number in sch   3 cm_id
//   4 sort key       5 cmdate                  6 cmtype
// Row 1 is an empty row (column 1 "") and the items follow from row 2 on;
// an array without items is one row whose column 1 holds a message text (or
// "" until one is written). The array is global and lives until released.
//
// Display text: kind letter and two blanks ("C", "M", "T", "N"; any other
// kind shows as a note), the weekday's first three letters and a blank, the
// date as month/day/year and two blanks, the time (seven characters) and two
// blanks, the first 20 characters of the subject and two blanks, the
// customer name; the library's rows add two blanks and the vendor code.
//
// Sort key: the date as YYYYMMDD, a blank and the time on the 24-hour clock
// (HH:MM), so that items sort in true time order across noon, midnight and
// centuries; an empty or unreadable time sorts first on its day. Items with
// the same key keep their order in the table.
#include "management/calendar/schedule_period.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kw::management {

inline constexpr const char* kScheduleArray = "xxschedule";
inline constexpr int kScheduleColumns = 6;

inline constexpr const char* kAllOffText = "All Schedule Elements are off...";
inline constexpr const char* kNothingScheduledText = "Nothing Scheduled...";
inline constexpr const char* kNothingInPeriodText = "Nothing is Scheduled for that time period...";

struct ScheduleItem {
    std::string text;
    uint32_t recno = 0;
    std::string cm_id;
    std::string key;
    int32_t date = 0;
    int type = 0;
};

// Which items are read: the kinds switched on (calls, meetings, to-dos,
// notes) and a condition on the date.
struct ItemSelection {
    enum class Dates { Any, Between, Before, FromOn };
    std::array<bool, 4> kinds{};
    Dates dates = Dates::Any;
    int32_t from = 0; // Between, FromOn; Before: the first date not taken
    int32_t to = 0;   // Between, both bounds included
};

// How the rows look: the calendar screen shows four-digit years, the
// library two and the vendor code.
struct ItemLook {
    YearDigits years = YearDigits::Four;
    bool vendorCode = false;
};

std::string scheduleKey(int32_t date, std::string_view time);
std::string scheduleText(int type, int32_t date, std::string_view time, std::string_view regard,
                         std::string_view customer, std::string_view vendor, const ItemLook& look);

// Every item of the contact-item table that the selection takes, of every
// vendor and customer, in key order; deleted rows never. The table is
// opened when it is not; its record pointer and the selected work area stay.
std::vector<ScheduleItem> selectScheduleItems(const ItemSelection& selection, const ItemLook& look);

// The array declared as one empty row (a public array).
void declareScheduleArray();
// The items after an empty row 1; with none, one row holding `emptyText`.
void fillScheduleArray(const std::vector<ScheduleItem>& items, std::string_view emptyText);
// One row holding the text.
void reduceScheduleArray(std::string_view text);
// The array's row of an item (its cm_id, trailing blanks aside) from row 2
// on; 0 when it is not listed or there is no array.
int scheduleRowOfKey(std::string_view cm_id);
// Rows of the array; 0 when there is none.
int scheduleRows();

// Work area 64 selected (opened when it is not) and on the item: the row of
// the record number when it still holds that key, else the first row that
// does; 0 when none does (the pointer is then anywhere).
uint32_t goToScheduleItem(uint32_t recno, std::string_view cm_id);

} // namespace kw::management
