// Searching a list array: dollarfind goes on from its last hit, column by
// column; ascanfind of the older screens.
#include "lists/tagging/list_search.h"
#include "runtime/value/date.h"
#include "tagging_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

// One search: the row found (the pointer) or nothing, and the element.
struct Hit {
    bool found;
    int pointer;
    int element;
    friend bool operator==(const Hit&, const Hit&) = default;
};

std::ostream& operator<<(std::ostream& os, const Hit& h)
{
    return os << (h.found ? "found" : "not found") << " pointer " << h.pointer << " element " << h.element;
}

class ListSearch : public TaggingTest {
protected:
    void SetUp() override
    {
        TaggingTest::SetUp();
        definitions["_FRUITS001"] = {"xxfruit", "m.xxf", "m.nofruit", 3};
        definitions["_FRUITS002"] = {"xxfruit", "m.xxf", "m.nofruit", 2};
        auto t = [](const char* s) { return Value::character(s); };
        auto n = [](double v) { return Value::numeric(v, 0); };
        array("xxfruit", {{t("Apple"), t("Red"), n(5)},
                          {t("Banana"), t("Yellow"), n(15)},
                          {t("Cherry"), t("Red"), Value::date(kw::rt::julianFromYmd(2024, 3, 4))},
                          {t("Redcurrant"), t("Brown"), n(0)},
                          {t("Elder"), t("Apple green"), n(5)}});
        set("xxf", Value::numeric(9, 0));
    }

    Hit find(const std::string& text, const std::string& mask, int& element, const char* id = "_FRUITS001")
    {
        const bool found = kw::lists::dollarfind(id, text, mask, element);
        return {found, static_cast<int>(number("xxf")), element};
    }
};

TEST_F(ListSearch, FindAgainGoesOnColumnByColumnAndStartsOverAfterTheLastHit)
{
    int element = 0;
    // Column 1 first, then column 2 from its top: a hit above the last one.
    EXPECT_EQ(find("  red ", "11", element), (Hit{true, 4, 10}));
    EXPECT_EQ(find("red", "11", element), (Hit{true, 1, 2}));
    EXPECT_EQ(find("red", "11", element), (Hit{true, 3, 8}));
    // No hit after the last: false once, the pointer stays, the next from the top.
    EXPECT_EQ(find("red", "11", element), (Hit{false, 3, 0}));
    EXPECT_EQ(find("red", "11", element), (Hit{true, 4, 10}));
    EXPECT_EQ(calls.front(), "openarray _FRUITS001");
}

TEST_F(ListSearch, WhatACellMatches)
{
    struct Case {
        const char* text;
        const char* mask;
        Hit first;
    };
    const Case cases[] = {
        {"5", "001", {true, 1, 3}},           // a number: the same value, not 15
        {"15", "001", {true, 2, 6}},          //
        {"abc", "001", {false, 0, 0}},        // a word finds no zero
        {"0", "001", {true, 4, 12}},          //
        {"03/04/2024", "001", {true, 3, 9}},  // a date: month/day/year
        {"04/03/2024", "001", {false, 0, 0}}, //
        {"ELLO", "01", {true, 2, 5}},         // a text: contained, whatever the case
        {"apple", "010", {true, 5, 14}},      // only the columns the mask flags
        {"", "111", {false, 0, 0}},           // an empty text finds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.mask);
        set("xxf", Value::numeric(9, 0));
        int element = 0;
        EXPECT_EQ(find(c.text, c.mask, element), c.first);
    }
}

TEST_F(ListSearch, NoMoreColumnsThanTheDefinitionHas)
{
    int element = 0;
    EXPECT_EQ(find("15", "111", element, "_FRUITS002"), (Hit{false, 0, 0}));
    EXPECT_EQ(find("green", "111", element, "_FRUITS002"), (Hit{true, 5, 14}));
}

TEST_F(ListSearch, ByNameTheElementComesBack)
{
    std::vector<Value> args{Value::character("_FRUITS001"), Value::character("yellow"), Value::character("11"),
                            Value::numeric(0, 0)};
    const Value found = program().registry.call(program().interpreter.evaluator(), "dollarfind", args);
    EXPECT_TRUE(found.logical());
    EXPECT_EQ(args[3].number(), 5);
}

TEST_F(ListSearch, AscanfindSearchesTheCallersColumnsFromTheTop)
{
    set("cs", Value::character("01"));
    EXPECT_TRUE(kw::lists::ascanfind("_FRUITS001", " green"));
    EXPECT_EQ(number("xxf"), 5);
    EXPECT_EQ(count(calls, "show_gets"), 0);

    set("sg", Value::logical(true));
    EXPECT_FALSE(kw::lists::ascanfind("_FRUITS001", "cherry")); // column 1 is not flagged
    EXPECT_EQ(number("xxf"), 1);
    EXPECT_EQ(count(calls, "show_gets"), 1);

    set("cs", Value::character("111"));
    EXPECT_FALSE(kw::lists::ascanfind("_FRUITS001", "5")); // numbers are no texts here
    EXPECT_TRUE(kw::lists::ascanfind("_FRUITS001", "cherry"));
    EXPECT_EQ(number("xxf"), 3);
}

} // namespace
} // namespace kw::test
