#pragma once
// The hot keys of date fields. While a date field has the focus five keys
// are bound for the whole program and act on the date value it names:
//   t today (0), Ctrl+Up half a month on (15), Ctrl+Down half a month back
//   (-15), Ctrl+Right a day on (1), Ctrl+Left a day back (-1).
// The bindings act whatever control has the focus, so screens remove them
// when any other field or button receives it.
#include <string_view>

namespace kw::comm {

// datekeys: with a value name ("m.cmdate") remembers it in m.datevar and
// binds the five keys; with an empty text removes the five bindings.
void datekeys(std::string_view valueName);

// datekey: changes the date value m.datevar names by the step and
// redisplays the screen in front. Step 0 gives today. Any other step gives
// the ship date m.oxsdate when the value is the order's empty cancel date
// m.oxcdate, and today on any other empty date; else 1 and -1 move a day,
// 15 goes to the 15th, or from the 15th on to the 1st of the next month,
// and -15 goes back to the 15th, or from the 15th and before to the 1st,
// and from the 1st to the 15th of the month before. Other steps and values
// that are no dates are errors.
void datekey(int step);

} // namespace kw::comm
