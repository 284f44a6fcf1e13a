// The code fields of the older screens: entering keeps the values before
// editing, leaving looks a changed code up in its list.
#include "lists/tagging/code_fields.h"
#include "tagging_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

class CodeFields : public TaggingTest {
protected:
    void SetUp() override
    {
        TaggingTest::SetUp();
        definitions["_CODES0001"] = {"xxcodes", "m.xxcd", "m.nocodes", 3};
        auto t = [](const char* s) { return Value::character(s); };
        array("xxcodes", {{t("A1"), t("Alpha"), t("AL")}, {t("B2"), t("Beta"), t("BE")}});
        set("xxcd", Value::numeric(0, 0));
        set("oc", Value::numeric(1, 0));
        // findxxline: the row whose column 1 holds the named value, 0 when none.
        program().registry.add("findxxline", [this](kw::rt::ProcedureCall& c) {
            calls.push_back("findxxline " + c.arg(1).text());
            // Argument 1 is the name of a variable, so the value to look for is read through it.
            // The comparison is exact.
            const std::string wanted = globals().get(c.arg(1).text()).text();
            int row = 0;
            // The bound of 2 matches the rows put in xxcodes above; a longer list needs a higher
            // one.
            for (int r = 1; r <= 2 && row == 0; ++r)
                if (globals().element("xxcodes", r, 1).text() == wanted)
                    row = r;
            globals().assign("xxcd", Value::numeric(row, 0));
            return Value::logical(true);
        });
        // The older pick screen: chooses the row the test says, or cancels.
        program().registry.addProgram("xxpickx2", [this](kw::rt::ProcedureCall& c) {
            calls.push_back("xxpickx2 " + c.arg(0).text() + " " + c.arg(1).text() + " " + c.arg(2).text());
            // Any row but 0 counts as chosen and sets oc to 1; row 0 is a cancel and sets 2.
            globals().assign("oc", Value::numeric(pickRow ? 1 : 2, 0));
            globals().assign("xxcd", Value::numeric(pickRow, 0));
            return Value::logical(true);
        });
    }
    // The fixed cy text differs from the descriptions passed in, which shows whether cy was
    // overwritten or copied back.
    void field(const char* suffix, const char* code, const char* before, const char* description)
    {
        set(std::string("ox") + suffix, Value::character(code));
        set(std::string("oy") + suffix, Value::character(before));
        set(std::string("cx") + suffix, Value::character(description));
        set(std::string("cy") + suffix, Value::character("old description"));
    }
    void leave(bool keepBlanks = false)
    {
        // Code, description and abbreviation come from columns 1, 2 and 3: row 1 gives A1, Alpha
        // and AL.
        kw::lists::arr_v_fld(2, "Pick a Code", "_CODES0001", {"code", 1, 2}, kw::lists::SecondCode{"abbr", 3},
                             keepBlanks);
    }

    int pickRow = 0;
};

TEST_F(CodeFields, EnteringKeepsTheValuesBeforeEditing)
{
    field("code", "A1", "", "Alpha");
    field("alt", "B2", "", "Beta");
    // Both codes are copied to their oy variable, but with false the description is not, so cyalt
    // keeps its old text.
    kw::lists::arr_w_fld({"code", true}, kw::lists::CodeField{"alt", false});
    EXPECT_EQ(text("oycode"), "A1");
    EXPECT_EQ(text("cycode"), "Alpha");
    EXPECT_EQ(text("oyalt"), "B2");
    EXPECT_EQ(text("cyalt"), "old description");
    EXPECT_EQ(calls, (std::vector<std::string>{"datekeys "}));
}

TEST_F(CodeFields, LeavingAChangedCode)
{
    struct Case {
        const char* what;
        const char* typed;
        int pickRow;
        double oc;
        const char* code;
        const char* description;
        const char* abbreviation;
        bool picked;
    };
    const Case cases[] = {
        {"in the list", "B2  ", 0, 1, "B2", "Beta", "BE", false},
        {"emptied", "   ", 0, 3, "", "", "", false},
        {"chosen in the pick screen", "ZZ", 1, 1, "A1", "Alpha", "AL", true},
        {"pick screen cancelled", "ZZ", 0, 2, "Q9", "old description", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        pickRow = c.pickRow;
        field("code", c.typed, "Q9", "shown before");
        set("oxabbr", Value::character(""));
        set("oyabbr", Value::character(""));
        leave();
        EXPECT_EQ(number("oc"), c.oc);
        EXPECT_EQ(text("oxcode"), c.code);
        EXPECT_EQ(text("cxcode"), c.description);
        EXPECT_EQ(text("oxabbr"), c.abbreviation);
        // The pick screen is handed the name oxcode, not the typed code.
        EXPECT_EQ(count(calls, "xxpickx2 _CODES0001 Pick a Code oxcode"), c.picked ? 1 : 0);
        EXPECT_EQ(calls.back(), "show_gets");
    }
}

TEST_F(CodeFields, AnUnchangedCodeIsNotLookedUp)
{
    // Trailing blanks alone are no change. The 7 in oc would be overwritten by a lookup or a pick.
    field("code", "A1   ", "A1", "Alpha");
    set("oc", Value::numeric(7, 0));
    leave(true);
    EXPECT_EQ(text("oxcode"), "A1   "); // blanks kept when asked
    EXPECT_EQ(number("oc"), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"openarray _CODES0001"}));
}

} // namespace
} // namespace kw::test
