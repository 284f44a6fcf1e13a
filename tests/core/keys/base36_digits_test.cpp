// Counting in base 36: the increment of the record-key counter and of the
// code-list keys, its carries, and the end of the digits.
#include "core/keys/base36_digits.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

TEST(Base36Digits, AdvanceCarriesToTheLeft)
{
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"0000Z", "00010"}, {"00ZZZ", "01000"}, {"00009", "0000A"}, {"0000A", "0000B"},
        {"0ZZZZ", "10000"}, {"09Z", "0A0"},     {"Y", "Z"},
    };
    for (const auto& c : cases) {
        std::string digits = c.from;
        EXPECT_TRUE(kw::core::advanceBase36(digits)) << c.from;
        EXPECT_EQ(digits, c.to) << c.from;
    }
}

TEST(Base36Digits, NoNextValueAfterTheLastAndNoneForOtherCharacters)
{
    for (const char* s : {"ZZZZZ", "ZZZZZZZZZ", "", "00a00", "_0000", "12 34"}) {
        std::string digits = s;
        EXPECT_FALSE(kw::core::advanceBase36(digits)) << s;
        EXPECT_EQ(digits, s);
    }
}

} // namespace
} // namespace kw::test
