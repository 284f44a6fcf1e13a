// Text comparison in queries: SET ANSI decides how texts of unequal length
// meet under `=`; `==` pads the shorter text; SET EXACT changes nothing.
#include "tests/runtime/lang/sql_fixture.h"

namespace kwtest {
namespace {

Value C(const char* s) { return Value::character(s); }
Value N(double v) { return Value::numeric(v, 0); }

struct SqlCompareTest : SqlFixture {
    SqlCompareTest()
    {
        // Two fields of different widths: "Bo" is stored as "Bo " and "Bo   ".
        cat.add("people", {fld("ID", 'N', 2), fld("NAME3", 'C', 3), fld("NAME5", 'C', 5)},
                {{N(1), C("Tom"), C("Tommy")},
                 {N(2), C("Tom"), C("Tom")},
                 {N(3), C("Ann"), C("Anne")},
                 {N(4), C("Bo"), C("Bo")}});
    }
    std::string ids(const std::string& where)
    {
        std::string out;
        if (run("SELECT id FROM people WHERE " + where + " INTO ARRAY hits") > 0)
            for (const std::string& r : arrayRows("hits"))
                out += (out.empty() ? "" : ",") + r;
        return out;
    }
};

TEST_F(SqlCompareTest, AnsiSwitchOverBothOrdersOfOperands)
{
    struct Case {
        const char* where;
        const char* ansiOff;
        const char* ansiOn;
    };
    const Case cases[] = {
        // Off: as far as the shorter text goes, whichever side it stands on.
        {"name5 = 'Tom'", "1,2", "2"},
        {"'Tom' = name5", "1,2", "2"},
        {"name3 = 'Tommy'", "1,2", ""},
        {"'Tommy' = name3", "1,2", ""},
        {"name3 = name5", "1,2,3,4", "2,4"},
        {"name5 = name3", "1,2,3,4", "2,4"},
        {"name5 = ''", "1,2,3,4", ""},
        {"'' = name5", "1,2,3,4", ""},
        {"TRIM(name5) = 'Tom  '", "2", "2"}, // a longer literal: its blanks must match
        {"name5 <> 'Tom'", "3,4", "1,3,4"},
        {"name5 > 'Tom'", "", "1"},
        {"'Tom' < name5", "", "1"},
        // == pads the shorter text under either switch.
        {"name5 == 'Tom'", "2", "2"},
        {"'Tom' == name5", "2", "2"},
        {"name3 == name5", "2,4", "2,4"},
        {"name5 == 'Tommy '", "1", "1"},
    };
    for (const Case& c : cases)
        for (bool exact : {false, true}) {
            s.exact = exact; // no effect on a query
            s.ansi = false;
            EXPECT_EQ(ids(c.where), c.ansiOff) << c.where << " ansi off, exact " << exact;
            s.ansi = true;
            EXPECT_EQ(ids(c.where), c.ansiOn) << c.where << " ansi on, exact " << exact;
        }
}

TEST_F(SqlCompareTest, TheQueryLeavesTheLanguageRulesAlone)
{
    s.ansi = true;
    s.exact = false;
    run("SELECT id FROM people WHERE name5 = 'Tom' INTO ARRAY hits");
    // Outside the query `=` follows SET EXACT again.
    Evaluator& e = ev;
    EXPECT_FALSE(e.evaluate(e.compile("'Tom' = 'Tom  '")).logical());
    EXPECT_FALSE(e.evaluate(e.compile("'Tom' == 'Tom  '")).logical());
    EXPECT_TRUE(e.evaluate(e.compile("'Tommy' = 'Tom'")).logical());
}

} // namespace
} // namespace kwtest
