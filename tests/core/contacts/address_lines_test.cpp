// The one-line forms of address, contact, phone and time fields, as lists,
// reports and panes call them by name, with empty parts, a city ending in a
// comma, foreign postcodes and long names.
#include "core/contacts/address_lines.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

// The city brings its comma and blank along even when nothing follows it, so a city alone gives
// "Portland, ". A state is followed by two blanks before the zip code, and the four digits join
// with a dash only when they are not blank: "1234" gives "97201-1234", while four blanks give
// plain "97201".
TEST(AddressLines, CszJoinsThePartsThatAreThere)
{
    struct Case {
        const char *city, *state, *zip, *zip4, *line;
    };
    for (const Case& c : {
             Case{"Portland  ", "OR", "97201", "1234", "Portland, OR  97201-1234"},
             Case{"Portland", "OR", "97201", "    ", "Portland, OR  97201"},
             Case{"Portland,", "OR", "97201", "", "Portland, OR  97201"},
             Case{"Portland", "", "", "", "Portland, "},
             Case{"", "", "97201", "", "97201"},
             Case{"", "BC", "V6B 4Y8", "", "BC  V6B 4Y8"},
             Case{"", "", "", "", ""},
         }) {
        EXPECT_EQ(kw::core::csz(c.city, c.state, c.zip, c.zip4), c.line) << c.city << "|" << c.state;
    }
}

// Unlike csz, a city standing alone gets no comma here. A blank zip still leaves the two blanks
// that follow a state, as in "Portland, OR  ".
TEST(AddressLines, StrcszDropsASixthZipCharacterAndLeavesOutEmptyParts)
{
    struct Case {
        const char *city, *state, *zip, *line;
    };
    for (const Case& c : {
             Case{"Portland", "OR", "97201", "Portland, OR  97201"},
             Case{"  ", "  ", "97201-", "97201"},
             Case{"Portland", "", "", "Portland"},
             Case{"Portland", "OR", "     ", "Portland, OR  "},
             Case{"", "OR", "97201", "OR  97201"},
             Case{"Vancouver", "BC", "V6B 4Y8", "Vancouver, BC  V6B 4Y8"},
         }) {
        EXPECT_EQ(kw::core::strcsz(c.city, c.state, c.zip), c.line) << c.city << "|" << c.zip;
    }
    // Blanks go first: " 123456 " becomes six characters and is cut to five. Other lengths stay
    // whole, such as the ten of "97201-1234" or the seven of "V6B 4Y8".
    EXPECT_EQ(kw::core::zipstrip(" 123456 "), "12345");
    EXPECT_EQ(kw::core::zipstrip("97201-1234"), "97201-1234");
}

TEST(AddressLines, StrphoneAndStrcontact)
{
    // A blank extension returns the phone untrimmed, so callers must not count on trailing blanks
    // being gone.
    EXPECT_EQ(kw::core::strphone("503-555-0100  ", "   "), "503-555-0100  ") << "unchanged, blanks and all";
    EXPECT_EQ(kw::core::strphone("503-555-0100", " 12 "), "503-555-0100 x.12");
    struct Case {
        const char *sal, *first, *mi, *last, *title, *line;
    };
    // The initial gains a period, and the comma before the title appears only when some part of
    // the name precedes it.
    for (const Case& c : {
             Case{"Mr.", "John", "Q", "Public", "Owner", "Mr. John Q. Public, Owner"},
             Case{"", "", "", "Public", "Owner", "Public, Owner"},
             Case{"", "", "", "", "Buyer", "Buyer"},
             Case{" ", "Anne", " ", "Lee ", "", "Anne Lee"},
             Case{"", "Maximiliane", "", "Wolkenstein-Rodenegg", "Director of Purchasing",
                  "Maximiliane Wolkenstein-Rodenegg, Director of Purchasing"},
             Case{"", "", "", "", "", ""},
         }) {
        EXPECT_EQ(kw::core::strcontact(c.sal, c.first, c.mi, c.last, c.title), c.line) << c.line;
    }
}

TEST(AddressLines, TimeampmShowsTwelveHourTimes)
{
    struct Case {
        const char *time, *shown;
    };
    // Hour 00 shows as 12am and hour 12 as 12pm; 14 becomes 02, keeping its leading zero.
    for (const Case& c : {Case{"00:30", "12:30am"}, Case{"12:15", "12:15pm"}, Case{"09:05", "09:05am"},
                          Case{"14:05", "02:05pm"}, Case{"23:59", "11:59pm"}, Case{"11:00", "11:00am"}}) {
        EXPECT_EQ(kw::core::timeampm(c.time), c.shown) << c.time;
    }
}

} // namespace
} // namespace kw::test
