// The prompts of the sort bars: each takes the first character not yet a
// hot key of the popup, in the same case; a "-" before it disables the rest.
#include "management/order_lists/sort_bars.h"

#include <gtest/gtest.h>

namespace {

TEST(SortBarPrompt, HotKeysInTurnAndSeparators)
{
    struct Case {
        const char* name;
        const char* prompt;
    };
    // One popup, bars in table order.
    const Case bars[] = {
        {"Order   ", "\\<Order"}, {"Open", "O\\<pen"},  {"Oo", "O\\<o"},
        {"O-pen", "O\\-pen"},     {"-", "\\-"},         {"Opo", "Opo"},
    };
    std::set<char> used;
    for (const Case& c : bars)
        EXPECT_EQ(kw::management::sortBarPrompt(c.name, used), c.prompt) << c.name;
}

} // namespace
