#pragma once
// The twelve period buttons of the calendar, in their rows of three
// (previous, this, next), with the period code each runs. The library
// routines enable and disable controls of these names and the list
// lstSched on the screen in front.
namespace kw::management {

struct PeriodButton {
    const char* name;
    const char* caption;
    const char* key; // "" for the minus and plus buttons
    int code;
};

inline constexpr PeriodButton kPeriodButtons[12] = {
    {"cmdMinusToday", "-", "", 11}, {"cmdToday", "Today", "_SAQ0G6KVL", 10},      {"cmdPlusToday", "+", "", 12},
    {"cmdMinusWeek", "-", "", 21},  {"cmdWeek", "This Week", "_SAQ0G7JSV", 20},   {"cmdPlusWeek", "+", "", 22},
    {"cmdMinusMonth", "-", "", 31}, {"cmdMonth", "This Month", "_SAQ0G8D2S", 30}, {"cmdPlusMonth", "+", "", 32},
    {"cmdMinusAll", "-", "", 41},   {"cmdAll", "All", "_SAQ0G98Q7", 40},          {"cmdPlusAll", "+", "", 42},
};

inline constexpr const char* kScheduleList = "lstSched";

} // namespace kw::management
