// Joins on a key equality: served by a tag where one matches, else by an
// index the query builds once; the rows are the same either way, under both
// SET ANSI rules, with trailing blanks, blank keys, duplicates, keys of
// different widths and deleted rows.
#include "tests/runtime/lang/sql_fixture.h"

#include <optional>

namespace kwtest {
namespace {

Value C(const char* s) { return Value::character(s); }

struct JoinKeyTest : SqlFixture {
    JoinKeyTest()
    {
        // The orders' key is wider than the customers'.
        cat.add("orders", {fld("O_ID", 'C', 2), fld("CUST", 'C', 6)},
                {{C("O1"), C("A1")},
                 {C("O2"), C("B2")},
                 {C("O3"), C("")},
                 {C("O4"), C("D4")},
                 {C("O5"), C("A1")},
                 {C("O6"), C("A1X")},
                 {C("O7"), C("C3")}});
        cat.add("customers", {fld("CUST", 'C', 4), fld("NAME", 'C', 6)},
                {{C("A1"), C("Alpha")},
                 {C("B2"), C("Beta")},
                 {C(""), C("Blank")},
                 {C("A1"), C("Alpha2")},
                 {C("C3"), C("Gamma")},
                 {C("B2"), C("Gone")}},
                {6});
    }
    void tagCustomers(bool on)
    {
        if (on)
            cat.tagsOf["CUSTOMERS"] = {{SqlTag{"CUST", "CUST", 'C', false}, 0}};
        else
            cat.tagsOf["CUSTOMERS"] = {}; // counted, never sought
    }
    std::vector<std::string> rows(const std::string& q)
    {
        return run(q + " INTO CURSOR j") == 0 ? std::vector<std::string>{} : cat.dump("j");
    }
};

TEST_F(JoinKeyTest, TagAndBuiltIndexGiveTheSameRows)
{
    using Rows = std::vector<std::string>;
    struct Case {
        const char* query;
        Rows ansiOff;
        std::optional<Rows> ansiOn; // none: as with SET ANSI OFF
    };
    const Rows plain = {"O1|Alpha ", "O1|Alpha2", "O2|Beta  ", "O3|Blank ", "O5|Alpha ", "O5|Alpha2", "O7|Gamma "};
    const std::vector<Case> cases = {
        {"SELECT o.o_id, c.name FROM orders o JOIN customers c ON o.cust = c.cust", plain, std::nullopt},
        {"SELECT o.o_id, c.name FROM orders o, customers c WHERE c.cust = o.cust", plain, std::nullopt},
        // A trimmed blank key is empty: with SET ANSI OFF it meets every key.
        {"SELECT o.o_id, c.name FROM orders o JOIN customers c ON c.cust = TRIM(o.cust) WHERE o.o_id = 'O3'",
         {"O3|Alpha ", "O3|Beta  ", "O3|Blank ", "O3|Alpha2", "O3|Gamma "},
         Rows{"O3|Blank "}},
        // A key longer than the customers' compares as far as theirs goes.
        {"SELECT o.o_id, c.name FROM orders o JOIN customers c ON c.cust = o.cust + 'Z' WHERE o.o_id = 'O1'",
         {"O1|Alpha ", "O1|Alpha2"},
         Rows{}},
        {"SELECT o.o_id, c.name FROM orders o JOIN customers c ON c.cust == o.cust WHERE o.o_id = 'O1'",
         {"O1|Alpha ", "O1|Alpha2"},
         std::nullopt},
        // Orders without a customer keep their row, with nulls.
        {"SELECT o.o_id, c.name FROM orders o LEFT JOIN customers c ON o.cust = c.cust WHERE o.o_id > 'O3'",
         {"O4|.NULL.", "O5|Alpha ", "O5|Alpha2", "O6|.NULL.", "O7|Gamma "},
         std::nullopt},
        {"SELECT c.name, COUNT(o.o_id) AS n FROM customers c LEFT JOIN orders o ON o.cust = c.cust GROUP BY c.name",
         {"Alpha |2", "Alpha2|2", "Beta  |1", "Blank |1", "Gamma |1"},
         std::nullopt},
    };
    s.deleted = true;
    for (const Case& c : cases)
        for (bool ansi : {false, true})
            for (bool tag : {false, true}) {
                s.ansi = ansi;
                tagCustomers(tag);
                const Rows& want = ansi && c.ansiOn ? *c.ansiOn : c.ansiOff;
                EXPECT_EQ(rows(c.query), want)
                    << c.query << (ansi ? " ansi on" : " ansi off") << (tag ? " with tag" : " without tag");
            }
}

TEST_F(JoinKeyTest, TheInnerTableIsReadOnceNotOncePerOuterRow)
{
    std::vector<std::vector<Value>> outer, inner;
    for (int i = 0; i < 300; ++i)
        outer.push_back({Value::character("K" + std::to_string(i % 150))});
    for (int i = 0; i < 200; ++i)
        inner.push_back({Value::character("K" + std::to_string(i)), Value::numeric(i, 0)});
    cat.add("many", {fld("KEY", 'C', 5)}, outer);
    cat.add("keys", {fld("KEY", 'C', 5), fld("N", 'N', 4)}, inner);
    cat.tagsOf["KEYS"] = {};
    for (const char* q : {"SELECT k.n FROM many t JOIN keys k ON k.key = t.key INTO CURSOR j",
                          "SELECT k.n FROM many t LEFT JOIN keys k ON t.key = k.key INTO CURSOR j",
                          "SELECT k.n FROM many t, keys k WHERE t.key = k.key INTO CURSOR j"}) {
        EXPECT_EQ(run(q), 300) << q;
        // Each key once to index it, then the key and the column of each match.
        EXPECT_LE(cat.stats.reads, 200 + 2 * 300) << q;
    }
}

TEST_F(JoinKeyTest, KeysOfAnotherKindStillRaiseTheComparisonsError)
{
    cat.add("nums", {fld("CUST", 'N', 4)}, {{Value::numeric(1, 0)}});
    EXPECT_EQ(errorOf("SELECT c.name FROM nums n JOIN customers c ON c.cust = n.cust INTO CURSOR j"),
              err::DataTypeMismatch);
}

TEST_F(JoinKeyTest, InSubqueryOverTwentyThousandRows)
{
    std::vector<std::vector<Value>> big, picks;
    char key[16];
    for (int i = 0; i < 20000; ++i) {
        std::snprintf(key, sizeof key, "K%03d", i % 500);
        big.push_back({Value::character(key), Value::numeric(i, 0)});
    }
    for (int i = 0; i < 500; i += 5) {
        std::snprintf(key, sizeof key, "K%03d", i);
        picks.push_back({Value::character(key)});
    }
    cat.add("big", {fld("KEY", 'C', 6), fld("N", 'N', 6)}, big);
    cat.add("picks", {fld("K", 'C', 4)}, picks);
    cat.tagsOf["PICKS"] = {};
    struct Case {
        const char* where;
        int ansiOff;
        int ansiOn;
    };
    const Case cases[] = {
        {"key IN (SELECT k FROM picks)", 4000, 4000},
        {"key NOT IN (SELECT k FROM picks)", 16000, 16000},
        // "K00" is as far as "K000" goes, but not "K000" padded.
        {"LEFT(key, 3) IN (SELECT k FROM picks)", 20000, 0},
        {"n IN (SELECT VAL(SUBSTR(k, 2)) FROM picks)", 100, 100},
    };
    for (const Case& c : cases)
        for (bool ansi : {false, true}) {
            s.ansi = ansi;
            const std::string q = std::string("SELECT n FROM big WHERE ") + c.where + " INTO CURSOR hits";
            EXPECT_EQ(run(q), ansi ? c.ansiOn : c.ansiOff) << c.where << (ansi ? " ansi on" : " ansi off");
            // The sub-query is read once, not once per row.
            EXPECT_LE(cat.stats.reads, 100) << c.where;
        }
}

} // namespace
} // namespace kwtest
