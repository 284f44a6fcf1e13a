#pragma once
// The environment and the global defaults of every pass of the vendor loop
// (xxdeclar), and the two-digit-year window it sets.
namespace kw::core {

struct YearWindow {
    int century = 0;  // first two digits of (year - 20)
    int rollover = 0; // last two digits of (year - 20)
};
// Two-digit years are read within the hundred years that begin 20 years
// before the given year.
YearWindow yearWindow(int currentYear);

// Status, switches, year window, then the globals in their fixed order.
void xxdeclar();

} // namespace kw::core
