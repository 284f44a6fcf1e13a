#pragma once
// The date keys of the text boxes, while a box holds a date:
//   T or t       today
//   Ctrl+arrow   on an empty date: the start date its caller gives
//   Ctrl+Right   the next day;  Ctrl+Left the previous day
//   Ctrl+Up      from the 15th on the 1st of the next month, before it the 15th
//   Ctrl+Down    after the 15th the 15th, on the 1st the 15th of the month
//                before, from the 2nd to the 15th the 1st
// Dates are Julian day numbers; 0 is the empty date.
#include <Qt>

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace kw::classes {

enum class DateKey { Today, NextDay, PreviousDay, Up, Down };

// The date key a key press is, if any.
std::optional<DateKey> dateKeyOf(const QKeyEvent& e);

// The date after the key; `emptyStart` is what a Ctrl+arrow gives an empty
// date.
int32_t dateAfterKey(DateKey key, int32_t current, int32_t today, int32_t emptyStart);

// Today as a Julian day number, from the language's clock.
int32_t todayJulian();

} // namespace kw::classes
