// The availability marks of a size run over a demo order: one catalog line
// and one working line of five sizes, the order's ship date a month away.
// The table runs the whole-order marking through limits, catalog flags,
// dates, lead times and quantities against what is available.
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/availability/availability_marks.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/expr/fn_date.h"
#include "runtime/value/date.h"
#include "runtime/value/text_case.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Whole days of the local clock, the day count that Value::date takes.
int32_t today() { return static_cast<int32_t>(kw::rt::localNowMs() / kw::rt::kMsPerDay); }

// Each test sets up one catalog line and one working line, puts the order's values into public
// variables, runs the marking and reads the cells back from the working table.
class AvailabilityMarks : public WorkingLinesTest {
protected:
    // The two names are left out of the base fixture's list, so that the real marking runs here
    // and not a double.
    std::vector<std::string> doubled() const override
    {
        std::vector<std::string> names;
        for (const std::string& n : WorkingLinesTest::doubled())
            if (n != "avitemt" && n != "avrecords")
                names.push_back(n);
        return names;
    }
    // The defaults describe a line with nothing against it: available in all five sizes, with no
    // date and no lead time. A case changes just what it tests.
    struct Line {
        bool available = true;
        std::vector<bool> sizes = {true, true, true, true, true};
        int dateAfterShip = 0; // days after the ship date, 0 none
        bool dateBinding = false;
        int lead = 0;
        bool leadBinding = false;
    };
    // The catalog line, left current, and one working line of five sizes.
    void setUpLine(const Line& l, int records, const std::vector<int>& available, const std::string& cells)
    {
        std::vector<std::pair<std::string, Value>> lin{{"x_id", text("_XTA1")},
                                                      {"xlav", Value::logical(l.available)},
                                                      {"xldatectrl", text(l.dateBinding ? "Y" : "N")},
                                                      {"xllead", num(l.lead)},
                                                      {"xlleadctrl", text(l.leadBinding ? "Y" : "N")}};
        // The ship date is 30 days from today, so 10 days after it is today + 40. With 0 the field
        // is not filled at all.
        if (l.dateAfterShip != 0)
            lin.emplace_back("xldate", Value::date(today() + 30 + l.dateAfterShip));
        // Field numbers start at 1: sizes[0] goes to xlz1.
        for (size_t i = 0; i < l.sizes.size(); ++i)
            lin.emplace_back("xlz" + std::to_string(i + 1), Value::logical(l.sizes[i]));
        appendRow(kw::core::kCatalogLinesArea, lin);
        row = item(kWorking, "S5", 1, "TA1", {cells, cells, cells, cells, cells});
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(row);
        itt.replace("noavrecs", num(records));
        // Fills as many sizes as the caller gives. The table of cases gives two and therefore
        // compares cells 1 and 2.
        for (size_t i = 0; i < available.size(); ++i)
            itt.replace("wz" + std::to_string(i + 1), num(available[i]));
        itt.flush();
    }
    // The first character of a cell is its mark and the quantity follows: " 5" marked with a star
    // reads "*5 ", the blank coming from the padding of the field.
    std::string cell(int n)
    {
        kw::rt::WorkArea& itt = area(kWorking);
        itt.go(row);
        return itt.value("nz" + std::to_string(n)).text().substr(0, 3);
    }
    uint32_t row = 0;
};

TEST_F(AvailabilityMarks, EveryCellGetsTheMarkOfItsLimitLineDateAndQuantity)
{
    // The default tests: the edition's own are taken out of its hook list.
    if (const auto* list = kw::core::programRuntime().globals.find(kw::core::kHookListName);
        list && list->value.isArray())
        for (int i = 1; i <= list->value.arrayRef()->size(); ++i) {
            // A reference into the array, so the assignment below blanks the entry in place. The
            // list keeps its length, and hooks of other names stay.
            Value& name = list->value.arrayRef()->element(i);
            if (name.isCharacter() && kw::rt::upperAscii(name.text()).rfind("AVL_TEST", 0) == 0)
                name = Value::character("");
        }
    // Demo marks: not available "*", no size "-", backorder "?", more than available "!".
    struct Case {
        const char* what;
        Value limit;
        Line line;
        int records;
        int available;
        const char* cells;
        bool shipDate;
        const char* expected; // cells 1 and 2, each three characters
    };
    // The variants are copies with one property changed. lateBinding and longLeadBinding build on
    // the late and long-lead lines, since the flag needs a date or lead time to act on.
    Line plain;
    Line unavailable = plain;
    unavailable.available = false;
    Line noSizes = plain;
    noSizes.sizes = {false, false, false, false, false};
    Line firstSizeOut = plain;
    firstSizeOut.sizes = {false, true, true, true, true};
    Line late = plain;
    late.dateAfterShip = 10;
    Line lateBinding = late;
    lateBinding.dateBinding = true;
    // 60 days of lead do not fit into the 30 days before shipping; the 5 days of shortLead do.
    Line longLead = plain;
    longLead.lead = 60;
    Line longLeadBinding = longLead;
    longLeadBinding.leadBinding = true;
    Line shortLead = plain;
    shortLead.lead = 5;
    // The limit decides how a failed test is marked. With 3 available for a quantity of 5, limits
    // 1 and 2 give "!" and limit 3 gives "?"; with nothing available and no quantity, limit 2
    // gives "*" and limit 3 "?". A date that fails without being binding gives "*" at limit 1 and
    // "?" at limit 2, while a binding one gives "*" even at limit 3.
    const Case cases[] = {
        {"line not available", num(3), unavailable, 1, 9, " 5", true, "*5 *5 "},
        {"no size of the line available", num(3), noSizes, 1, 9, " 5", true, "*5 *5 "},
        {"one size not available", num(1), firstSizeOut, 0, 0, " 5", true, "*5  5 "},
        {"no records: any quantity", num(1), plain, 0, 0, " 5", true, " 5  5 "},
        {"enough available", num(1), plain, 1, 9, " 5", true, " 5  5 "},
        {"shortfall, limit 1", num(1), plain, 1, 3, " 5", true, "!5 !5 "},
        {"shortfall, limit 2", num(2), plain, 1, 3, " 5", true, "!5 !5 "},
        {"shortfall, limit 3", num(3), plain, 1, 3, " 5", true, "?5 ?5 "},
        {"nothing available, limit 2", num(2), plain, 1, 0, " ", true, "*  *  "},
        {"nothing available, limit 3", num(3), plain, 1, 0, " ", true, "?  ?  "},
        {"late date binding, limit 3", num(3), lateBinding, 0, 0, " 5", true, "*5 *5 "},
        {"late date, limit 1", num(1), late, 0, 0, " 5", true, "*5 *5 "},
        {"late date, limit 2", num(2), late, 0, 0, " 5", true, "?5 ?5 "},
        {"backorder mark stays on a cell whose quantity tests pass", num(2), late, 1, 9, " 5", true, "?5 ?5 "},
        {"long lead binding", num(3), longLeadBinding, 0, 0, " 5", true, "*5 *5 "},
        {"long lead, limit 1", num(1), longLead, 0, 0, " 5", true, "*5 *5 "},
        {"long lead, limit 3", num(3), longLead, 0, 0, " 5", true, "?5 ?5 "},
        {"short lead", num(1), shortLead, 0, 0, " 5", true, " 5  5 "},
        {"no ship date yet: no date test", num(1), lateBinding, 0, 0, " 5", false, " 5  5 "},
        {"no ship date yet: no lead test", num(1), longLeadBinding, 0, 0, " 5", false, " 5  5 "},
        {"an order limit out of range counts as 1", num(7), plain, 1, 0, " ", true, "*  *  "},
        {"no order limit counts as 1", Value::logical(false), plain, 1, 3, " 5", true, "!5 !5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied, so that no line of the case before can be found or marked.
        area(kWorking).zap();
        area(kw::core::kCatalogLinesArea).zap();
        setUpLine(c.line, c.records, {c.available, c.available}, c.cells);
        kw::core::setPublic("oxavlimit", c.limit);
        // Day 0 is the empty date, which stands for an order without a ship date.
        kw::core::setPublic("oxsdate", c.shipDate ? Value::date(today() + 30) : Value::date(0));
        // Reset for each case, so that the flag found set afterwards comes from this very call.
        kw::core::setPublic("o_avupdate", Value::logical(false));
        kw::orders::avitemt(false, false);
        EXPECT_EQ(cell(1) + cell(2), c.expected);
        EXPECT_TRUE(kw::core::globalFlag("o_avupdate"));
    }
}

TEST_F(AvailabilityMarks, OneCellIsMarkedAsItsTextStands)
{
    // Ten of size 1 are available. 12 exceeds that and is marked, 10 just fits, and leading blanks
    // do not matter. A12 is not read as 12, or it would be marked too.
    setUpLine(Line{}, 1, {10, 10}, " 5");
    kw::core::setPublic("oxavlimit", num(2));
    kw::rt::WorkArea& itt = area(kWorking);
    const struct {
        const char* text;
        const char* mark;
    } cases[] = {{"12", "!"}, {"  10", " "}, {"A12", " "}, {"", " "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // avcell is given a size number and no row: it works on the current row of the working
        // table.
        itt.go(row);
        itt.replace("nz1", text(c.text));
        EXPECT_EQ(kw::orders::avcell(1), c.mark);
    }
    itt.replace("noavrecs", num(0));
    itt.replace("nz1", text("99"));
    EXPECT_EQ(kw::orders::avcell(1), " ") << "a row without availability records takes anything";
}

TEST_F(AvailabilityMarks, PrefixesKeepQuantitiesAndNamesAreFixed)
{
    setUpLine(Line{}, 0, {}, " 5");
    // Of the text passed just the first character becomes the mark. Size 2 names one cell; size 0,
    // used below, stands for all of them.
    kw::orders::avprefix(false, 2, "?x");
    EXPECT_EQ(cell(1) + cell(2), " 5 ?5 ");
    // The new mark takes the place of the old one, so cell 2 does not end up with both.
    kw::orders::avprefix(false, 0, "*");
    EXPECT_EQ(cell(1) + cell(5), "*5 *5 ");
    kw::orders::avprefix(true, 0, "-");
    EXPECT_EQ(kw::core::globalText("nz3"), "-");
    EXPECT_EQ(cell(3), "*5 ") << "a line being built gets its marks in the values";

    EXPECT_EQ(kw::orders::backoname(2, true), "Limited Backorders");
    // The flag chooses between the long name and the short one in brackets. A limit outside 1 to 3
    // has no name and gives an empty text.
    EXPECT_EQ(kw::orders::backoname(3, false), "(UB)");
    EXPECT_EQ(kw::orders::backoname(1, false), "(NB)");
    EXPECT_EQ(kw::orders::backoname(4, true), "");
}

TEST_F(AvailabilityMarks, TheEditionsLimitAndTestsTakeOver)
{
    // Nothing is available and the order's limit is 1, so neither the 3 nor the "-" expected below
    // could come from the default rules.
    setUpLine(Line{}, 1, {0, 0}, " ");
    kw::core::setPublic("oxavlimit", num(1));
    provideHooks({"avl_limit", "avl_test4"});
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "avl_limit", [](kw::rt::ProcedureCall& c) {
        // The hook answers by writing into its first argument, which reaches the caller by
        // reference.
        c.arg(0) = Value::numeric(3, 0);
        return Value::logical(true);
    });
    // The hook list is built again after the names were provided, as the lookup works from that
    // list.
    kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
    EXPECT_EQ(kw::orders::avlimit(), 3);
    // Registered after the limit was checked, though already listed. With limit 3 and nothing
    // available the default mark would be "?", so "-" shows that the edition's test decided.
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "avl_test4", [](kw::rt::ProcedureCall& c) {
        c.arg(0) = Value::character("-");
        return Value::logical(true);
    });
    kw::orders::avitemt(false, true);
    EXPECT_EQ(cell(1), "-  ");
}

TEST_F(AvailabilityMarks, TheSaveFlagSavesTheMarkedLines)
{
    setUpLine(Line{}, 1, {3, 3}, " 5");
    kw::core::setPublic("oxavlimit", num(1));
    // The first argument asks for saving. The stored line holds the mark together with the
    // quantity: 3 available for 5 at limit 1 gives "!5".
    kw::orders::avitemt(true, false);
    EXPECT_EQ(savedLines(), (std::vector<std::string>{"TA1:!5"}));
}

} // namespace
} // namespace kw::test
