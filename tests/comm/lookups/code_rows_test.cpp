// A code's description from a built list and the deletion of a list row
// with its record. The list routines (openarray, findxxline) are doubles
// that set the list's global values as the lists leave them.
#include "comm/lookups/code_names.h"
#include "comm/lookups/list_row_delete.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "support/comm_program_fixture.h"

#include <map>

namespace kw::test {
namespace {

using kw::rt::Value;

// One list definition as openarray leaves it in the global values.
struct ListDef {
    // The name of the array global, such as xxseasons, not the array itself.
    std::string arr;
    // The name of the global that holds the current row. It may carry the prefix "m.", which
    // findxxline strips.
    std::string xx;
    // The name of the global that holds the count of rows; seasons() fills nxxsea for the _SEASONS
    // list.
    std::string nv;
    int nc = 4;
    int wa = 72;
    bool intocursor = false;
};

// Holds one list in two forms, the season table in work area 72 and the array built from it, so
// that a test can check after a call that array, count, current row and deletion marks still
// agree.
class CodeRows : public CommProgramTest {
protected:
    void SetUp() override
    {
        CommProgramTest::SetUp();
        // Records 1, 2 and 3 are SP, SU and FA, the numbers the rows of kThree carry in their
        // second column.
        makeTable(native("data/QEL/xxseason.dbf"), {field("SEA_ID", 'C', 4), field("SEANAME", 'C', 20)},
                  {{Value::character("SP"), Value::character("Spring")},
                   {Value::character("SU"), Value::character("Summer")},
                   {Value::character("FA"), Value::character("Fall")}});
        kw::core::xxopen(72);
        defs_["_SEASONS"] = ListDef{"xxseasons", "m.xxsea", "nxxsea"};
        defs_["_CURSOR"] = ListDef{"curseasons", "xxcur", "nxxcur", 3, 72, true};
        kw::core::addProcedure("openarray", [this](kw::rt::ProcedureCall& c) {
            // An id that is not in defs_ throws here, so a test can only use the two lists set up
            // above.
            const ListDef& d = defs_.at(c.arg(0).text());
            // The blanks at the end make the caller trim the name before it looks up the array.
            kw::core::setPublic("arr", Value::character(d.arr + "   "));
            kw::core::setPublic("xx", Value::character(d.xx));
            kw::core::setPublic("nv", Value::character(d.nv));
            kw::core::setPublic("nc", Value::numeric(d.nc, 0));
            kw::core::setPublic("wa", Value::numeric(d.wa, 0));
            kw::core::setPublic("intocursor", Value::logical(d.intocursor));
            // Moving the selection lets the tests see whether the routine under test selects or
            // restores a work area itself.
            areas().select(23); // the dictionary's area, as openarray leaves it
            return Value::logical(true);
        });
        // Code in column 1 of the array; the row when absent as passed.
        kw::core::addProcedure("findxxline", [this](kw::rt::ProcedureCall& c) {
            ++lookups_;
            // Looking up a row sets the list's globals as well, so the caller need not call
            // openarray before it.
            kw::core::callProcedure("openarray", {c.arg(0)});
            const ListDef& d = defs_.at(c.arg(0).text());
            // "m.xxsea" becomes "xxsea". Without a dot rfind gives npos, and npos + 1 is 0, so
            // "xxcur" stays whole.
            const std::string pointer = d.xx.substr(d.xx.rfind('.') + 1);
            kw::core::setPublic(pointer, Value::numeric(0, 0));
            // A cursor list has no array to search; the current row stays at the 0 just set.
            if (d.intocursor)
                return Value::logical(true);
            // The second argument is an expression, not the code: "m.lccode" is evaluated to "SU"
            // and "'SP'" to SP.
            const Value code = kw::core::programRuntime().interpreter.evaluator().evaluate(c.arg(1).text());
            int row = 0;
            const kw::rt::ArrayValue& a = globals().array(d.arr);
            // Stops at the first match and passes over cells that hold no text. The comparison is
            // exact, blanks included.
            for (int r = 1; r <= a.rows() && !row; ++r)
                if (a.at(r, 1).isCharacter() && a.at(r, 1).text() == code.text())
                    row = r;
            // An absent code leaves the list on the row number the caller passed as fourth
            // argument.
            kw::core::setPublic(pointer, Value::numeric(row ? row : c.arg(3).number(), 0));
            return Value::logical(true);
        });
    }
    // The list array: code, record number, key, name per row.
    void seasons(const std::vector<std::tuple<std::string, int, std::string>>& rows, int current)
    {
        // Dimensioned anew to the number of rows, always with four columns. The record number in
        // column 2 ties a row to its record in area 72, and 0 stands for no record.
        globals().dimension("xxseasons", static_cast<int>(rows.size()), 4, kw::rt::VarScope::Public);
        int r = 1;
        for (const auto& [code, recno, name] : rows) {
            globals().setElement("xxseasons", r, 1, Value::character(code));
            globals().setElement("xxseasons", r, 2, Value::numeric(recno, 0));
            globals().setElement("xxseasons", r, 3, Value::character("_S" + code));
            globals().setElement("xxseasons", r, 4, Value::character(name));
            ++r;
        }
        // Stored unchecked, so a test can put the list on row 0 or beyond its end.
        kw::core::setPublic("xxsea", Value::numeric(current, 0));
        kw::core::setPublic("nxxsea", Value::numeric(static_cast<double>(rows.size()), 0));
    }
    std::vector<std::string> codes()
    {
        std::vector<std::string> out;
        const kw::rt::ArrayValue& a = globals().array("xxseasons");
        // A cell without text shows as "?", so a row left unfilled after a deletion makes the
        // comparison fail.
        for (int r = 1; r <= a.rows(); ++r)
            out.push_back(a.at(r, 1).isCharacter() ? a.at(r, 1).text() : "?");
        return out;
    }
    bool deleted(uint32_t recno)
    {
        // Moves the record pointer of area 72 but selects nothing, so a check of the selected area
        // still holds after it.
        kw::rt::WorkArea& w = areas().at(72);
        w.go(recno);
        return w.deleted();
    }
    int number(const char* name) { return static_cast<int>(globals().get(name).number()); }

    std::map<std::string, ListDef> defs_;
    int lookups_ = 0;
};

const std::vector<std::tuple<std::string, int, std::string>> kThree = {
    {"SP", 1, "Spring"}, {"SU", 2, "Summer"}, {"FA", 3, "Fall"}};

// With row 3 gone the current row has to step back to 2, or it would point past the end of the
// array.
TEST_F(CodeRows, DelarrowOnTheLastOfThreeRows)
{
    seasons(kThree, 3);
    kw::comm::delarrow("_SEASONS");
    EXPECT_EQ(codes(), (std::vector<std::string>{"SP", "SU"}));
    EXPECT_EQ(globals().array("xxseasons").cols(), 4);
    EXPECT_EQ(number("nxxsea"), 2);
    EXPECT_EQ(number("xxsea"), 2);
    // openarray left area 23 selected, so the deletion has selected the list's own area after
    // that.
    EXPECT_EQ(areas().selected(), 72);
    EXPECT_TRUE(deleted(3));
    EXPECT_FALSE(deleted(1));
    EXPECT_FALSE(deleted(2));
}

// The current row stays 2 and now stands on Fall, which moved up. Its record number 3 has to move
// with it, or a second deletion would hit the wrong record.
TEST_F(CodeRows, DelarrowInTheMiddleMovesTheRowsBelowUp)
{
    seasons(kThree, 2);
    kw::comm::delarrow("_SEASONS");
    EXPECT_EQ(codes(), (std::vector<std::string>{"SP", "FA"}));
    EXPECT_EQ(globals().element("xxseasons", 2, 2).number(), 3);
    EXPECT_EQ(globals().element("xxseasons", 2, 4).text(), "Fall");
    EXPECT_EQ(number("xxsea"), 2);
    EXPECT_TRUE(deleted(2));
    EXPECT_FALSE(deleted(3));
}

// The array keeps one row, with blank code and key and record number 0. Count and current row are
// both 0, which tells this row from a real one.
TEST_F(CodeRows, DelarrowOnTheOnlyRowLeavesTheEmptyList)
{
    seasons({{"SU", 2, "Summer"}}, 1);
    kw::comm::delarrow("_SEASONS");
    const kw::rt::ArrayValue& a = globals().array("xxseasons");
    ASSERT_EQ(a.rows(), 1);
    EXPECT_EQ(a.at(1, 1).text(), " ");
    EXPECT_EQ(a.at(1, 2).number(), 0);
    EXPECT_EQ(a.at(1, 3).text(), " ");
    EXPECT_EQ(number("nxxsea"), 0);
    EXPECT_EQ(number("xxsea"), 0);
    EXPECT_TRUE(deleted(2));
}

TEST_F(CodeRows, DelarrowDeletesNothingWithoutARowThatStandsForARecord)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<std::string, int, std::string>> rows;
        int current;
    };
    // The first case has a current row, but its record number is 0. In the other two the current
    // row, 0 or 4, lies outside the three rows of the array.
    const Case cases[] = {
        {"the placeholder row of an empty list", {{" ", 0, " "}}, 1},
        {"no row current", kThree, 0},
        {"a current row past the array", kThree, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seasons(c.rows, c.current);
        const int count = number("nxxsea");
        const std::vector<std::string> before = codes();
        kw::comm::delarrow("_SEASONS");
        EXPECT_EQ(codes(), before);
        EXPECT_EQ(number("nxxsea"), count);
        EXPECT_EQ(number("xxsea"), c.current);
        for (uint32_t r = 1; r <= 3; ++r)
            EXPECT_FALSE(deleted(r)) << r;
    }
}

TEST_F(CodeRows, DelarrowKeepsABlankFirstRowAndEveryRealRow)
{
    // A list built with a blank first row: the count leaves that row out.
    seasons({{" ", 0, ""}, {"SP", 1, "Spring"}, {"SU", 2, "Summer"}, {"FA", 3, "Fall"}}, 2);
    // seasons() counted four rows; the blank one is taken out again here. If the array were cut to
    // this count instead of its own size, FA would be lost from the end.
    kw::core::setPublic("nxxsea", Value::numeric(3, 0));
    kw::comm::delarrow("_SEASONS");
    EXPECT_EQ(codes(), (std::vector<std::string>{" ", "SU", "FA"}));
    EXPECT_EQ(number("nxxsea"), 2);
    EXPECT_TRUE(deleted(1));
}

// Neither routine can work on a list kept in a cursor, and both report an invalid argument.
TEST_F(CodeRows, ACursorListIsNoArray)
{
    EXPECT_EQ(errorOf([] { kw::comm::delarrow("_CURSOR"); }), kw::rt::err::InvalidArgument);
    EXPECT_EQ(errorOf([] { kw::comm::findcodnam("_CURSOR", "'SU'"); }), kw::rt::err::InvalidArgument);
}

TEST_F(CodeRows, FindcodnamAnswersAColumnOfTheCodesRow)
{
    seasons(kThree, 1);
    // Any area other than 23 will do; findxxline ends with 23 selected, so 8 has to be put back by
    // findcodnam.
    areas().select(8);
    kw::core::setPublic("lccode", Value::character("SU"));
    // Without a third argument the answer comes from column 4, the name; column 3 below gives the
    // key.
    EXPECT_EQ(kw::comm::findcodnam("_SEASONS", "m.lccode").text(), "Summer");
    EXPECT_EQ(kw::comm::findcodnam("_SEASONS", "m.lccode", 3).text(), "_SSU");
    EXPECT_EQ(number("xxsea"), 2) << "the list stands on the code's row";
    kw::core::setPublic("lccode", Value::character("WI"));
    EXPECT_EQ(kw::comm::findcodnam("_SEASONS", "m.lccode").text(), "");
    EXPECT_EQ(number("xxsea"), 0) << "looked up with the absent row 0";
    EXPECT_EQ(areas().selected(), 8) << "the selected work area stays as it was";
    // The array has four columns, so 5 is refused. The selected area has to be restored on this
    // path too, as the next line checks.
    EXPECT_EQ(errorOf([] { kw::comm::findcodnam("_SEASONS", "'SP'", 5); }), kw::rt::err::InvalidSubscript);
    EXPECT_EQ(areas().selected(), 8);
}

TEST_F(CodeRows, StoredCodeReachesBothByName)
{
    seasons(kThree, 1);
    kw::core::setPublic("lccode", Value::character("FA"));
    EXPECT_EQ(run("findcodnam('_SEASONS', 'm.lccode')", true).text(), "Fall");
    EXPECT_EQ(run("findcodnam('_SEASONS', 'm.lccode', 1)", true).text(), "FA");
    // One lookup for each call of findcodnam, none answered from an earlier result.
    EXPECT_EQ(lookups_, 2);
    // The list started on row 1, but the lookups of FA left it on row 3, so that row and record 3
    // are the ones deleted.
    run("DO delarrow WITH '_SEASONS'");
    EXPECT_EQ(codes(), (std::vector<std::string>{"SP", "SU"}));
    EXPECT_TRUE(deleted(3));
}

} // namespace
} // namespace kw::test
