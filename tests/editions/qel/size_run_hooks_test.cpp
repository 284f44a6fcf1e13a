// The QEL size-run hooks over a small working-line table: the customization
// cell text, which rows the customization and leg cells may be entered on,
// the F3/F5 line-discount copy over a block of three, the price marks, the
// title and the too-many message.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/size_run_hooks/line_discount.h"
#include "editions/qel/size_run_hooks/size_run_cells.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Most tests write a small working-line table with lines(), move to a row with at() and call a
// hook, since the cell hooks judge the row the area stands on. Results are read from three places:
// the row's fields, the publics the hooks share, and the calls list. That list is filled by
// recorders registered under the names of the grid's own procedures, so a test can check which
// were called, in what order and with what arguments.
class QelSizeRun : public DemoRuntimeTest {
protected:
    // The defaults describe a plain item row once kind is "2"; "1" makes a size-label row and "3"
    // a subtotal row. A test therefore spells out only what differs, as in {"2", "G1", "2"} for an
    // item of a scale spread.
    struct Line {
        const char* kind;
        const char* group = "G1";
        const char* spread = "";
        bool legChange = true;
        double basePrice = 100;
        double discount = 0;
    };
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        // Registered after the hook library is set, so when a hook calls one of these names the
        // call is logged.
        for (const char* name : {"iwstatus", "onkeylab", "ivscanner", "ivrowtp", "ivsubtp", "itemupdown", "sku_prior"})
            record(name);
    }
    void lines(const std::vector<Line>& rows)
    {
        const std::string path = home_ + "/qelitt.dbf";
        std::vector<std::vector<Value>> values;
        // The values are matched to the fields below by position, fifteen of each, so a new column
        // has to be added at the same place in both lists.
        for (const Line& l : rows)
            values.push_back({text(l.kind), Value::numeric(1, 1), text(l.group), text("_Z0001"), text(l.spread),
                              Value::logical(l.legChange), text("ABC"), Value::numeric(l.basePrice, 2),
                              Value::numeric(0, 2), Value::numeric(l.discount, 2), text(""), Value::numeric(0, 2),
                              text(""), Value::logical(false), text("")});
        // The area is released before the table is written, because a table may already be open
        // there, and the area is needed again for the new one.
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        makeTable(path,
                  {field("ZORD", 'C', 1), field("ZSEX", 'N', 4, 1), field("G_ID", 'C', 10), field("Z_ID", 'C', 10),
                   field("SCL_ZORD", 'C', 1), field("LEGCHANGE", 'L'), field("ITT_EMB1", 'C', 30),
                   field("BPRICE", 'N', 10, 2), field("UPRICE", 'N', 10, 2), field("IDSC", 'N', 6, 2),
                   field("DTL_DCODE", 'C', 10), field("DTL_DPCNT", 'N', 6, 2), field("PT", 'C', 1), field("PO", 'L'),
                   field("LEG", 'C', 10)},
                  values);
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
    }
    kw::rt::WorkArea& itt() { return kw::rt::workAreas().at(kw::core::kWorkingLinesArea); }
    void at(uint32_t row) { itt().go(row); }
    static Value text(const std::string& s) { return Value::character(s); }
    void record(const std::string& name)
    {
        // The name is captured by value, since each recorder runs long after the loop that
        // registered it.
        program().registry.add(name, [this, name](kw::rt::ProcedureCall& c) {
            std::string line = name;
            // Arguments are joined by blanks, logicals as .T. or .F. and numbers without decimals,
            // so a call reads "iwstatus emb 1 .T."; a fraction in an argument would not show.
            for (const Value& a : c.args())
                line += " " + (a.isCharacter() ? a.text()
                               : a.isLogical() ? std::string(a.logical() ? ".T." : ".F.")
                                               : std::to_string(static_cast<long long>(a.number())));
            calls.push_back(line);
            return Value::logical(true);
        });
    }
    std::vector<std::string> calls;
};

TEST_F(QelSizeRun, TheLibraryHoldsTheSizeRunAndAvailabilityHooks)
{
    // Looks the hooks up without running them, so a name dropped from the library is reported here
    // by itself.
    for (const char* hook :
         {"ITT_TITLE",  "ITT_ADD0",   "ITT_ADD1",   "ITT_ADD3",   "ITT_ADD9",  "ITT_ADDEMB", "ITT_BPRICE", "ITT_EDIT",
          "ITT_EMB",    "ITT_FIELDS", "ITT_FROST",  "ITT_IVF12",  "ITT_IVF89", "ITT_JPEG",   "ITT_JPGC",   "ITT_ONKEY",
          "ITT_PUBLIC", "ITT_SCODE",  "ITT_STATUS", "ITT_UPRICE", "IVEMB",     "IVDATE",     "IVGRPTP",    "IVPTPO",
          "IWLEG",      "IWEMB",      "IWDATE",     "FKEYEMB",    "FKEYLEG",   "FKEYDAT",    "FKEYIDSC",   "SKU_2MANY",
          "SIZ_SORT",   "ROW_TP",     "CFC_TOTAL",  "EMB_TOTAL",  "AVL_REC",   "AVL_RECS",   "AVL_TEST1",  "AVL_TEST2",
          "AVL_TEST3",  "AVB_BROWSE", "AVB_CODE",   "AVB_EXC",    "AVB_NZEX",  "AVB_PRINT",  "AVB_PRINTB", "AVB_STATUS",
          "HST_BROWSE", "QTY_XAVL",   "FKEYAVLIST"})
        EXPECT_NE(program().registry.findIn("xx_QEL", hook), nullptr) << hook;
    // A common procedure of the same name still comes first by bare name.
    EXPECT_NE(program().registry.findProcedure("ITT_PUBLIC"), program().registry.findIn("xx_QEL", "ITT_PUBLIC"));
}

TEST_F(QelSizeRun, TheCustomizationCellText)
{
    lines({{"1"}, {"2"}});
    // The function also looks at the current row: the last two checks pass the same arguments and
    // differ only in the row.
    at(2);
    // The 26 letters are cut to 20 and put in lower case. The two codes come out in the reverse of
    // their argument order, so LC, RD becomes rd,lc.
    EXPECT_EQ(qel::itt_emb("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "LC", "RD", true), "abcdefghijklmnopqrst,rd,lc");
    EXPECT_EQ(qel::itt_emb("  T1  ", " LC ", " RD ", true), "t1,rd,lc");
    // With no text the codes are dropped too, so a cleared cell does not end up as ",rd,lc".
    EXPECT_EQ(qel::itt_emb("", "LC", "RD", true), "");
    EXPECT_EQ(qel::itt_emb("", "", "", false), "N/A") << "an item row that may not be customized";
    at(1);
    EXPECT_EQ(qel::itt_emb("", "", "", false), "") << "a size-label row";
}

TEST_F(QelSizeRun, CustomizationAndLegCellsOpenOnPlainItemRowsOnly)
{
    // Rows 3 and 5 differ only in SCL_ZORD: the value 2 closes both cells, while 1 leaves them
    // open. Row 4 has LEGCHANGE off, which closes the leg cell alone.
    lines({{"3"}, {"2"}, {"2", "G1", "2"}, {"2", "G1", "", false}, {"2", "G1", "1"}});
    const struct {
        uint32_t row;
        bool emb, leg;
    } cases[] = {
        {1, false, false}, // subtotal row
        {2, true, true},   // item row
        {3, false, false}, // item of a scale spread
        {4, true, false},  // leg may not change
        {5, true, true},   // a spread row of another kind
    };
    for (const auto& c : cases) {
        at(c.row);
        EXPECT_EQ(qel::iwemb(1), c.emb) << c.row;
        EXPECT_EQ(qel::iwleg(), c.leg) << c.row;
    }
    // The keys: a spread row switches the copy keys off, another row gets the family.
    calls.clear();
    at(3);
    qel::iwemb(1);
    // The status call comes first even though the cell is refused.
    EXPECT_EQ(calls, (std::vector<std::string>{"iwstatus emb 1 .T.", "onkeylab item 345off", "onkeylab item s45off",
                                               "onkeylab item c45off"}));
    calls.clear();
    at(2);
    // Gives the cell a known text, so that emb_when can be seen to hold the value at entry, which
    // leaving the cell may need to put back.
    itt().replace("ITT_EMB1", text("t1,rd,lc"));
    qel::iwemb(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"iwstatus emb 1 .T.", "onkeylab item emb"}));
    EXPECT_EQ(kw::core::trimmed(kw::core::globalText("emb_when")), "t1,rd,lc");
    calls.clear();
    qel::iwleg();
    EXPECT_EQ(calls, (std::vector<std::string>{"iwstatus leg 0 .F.", "onkeylab item leg"}));
}

TEST_F(QelSizeRun, F5PastesTheCopiedDiscountOverTheBlock)
{
    // Rows 2 to 4 form the block, three item rows of group G1; only row 2 has a discount. Row 5 is
    // an item of G2, and rows 1 and 6 are not items.
    lines({{"1"}, {"2", "G1", "", true, 100, 15}, {"2"}, {"2"}, {"2", "G2"}, {"3"}});
    // The second program discount must not be zero or the keys do nothing. The first is 10,
    // different from the 15 to be copied, so the pasted price counts as an override.
    kw::core::setPublic("oxspdpcnt2", Value::numeric(5, 2));
    kw::core::setPublic("oxspdpcnt", Value::numeric(10, 2));
    kw::core::setPublic("fkeyidsc", Value::logical(false));
    at(3);
    // Nothing has been copied yet, so the key answers with a box and must leave the price at 0.
    ui_->expectBox(1);
    qel::fkeyidsc(5);
    EXPECT_EQ(itt().value("UPRICE").number(), 0) << "no paste before a copy";

    at(2);
    // F3 on row 2 takes its 15 percent and raises the fkeyidsc flag, which the paste needs.
    qel::fkeyidsc(3);
    EXPECT_TRUE(kw::core::globalFlag("fkeyidsc"));
    at(3);
    // Cleared so that the list holds only what the paste calls.
    calls.clear();
    qel::fkeyidsc(5);
    // The key was pressed on row 3, but the rows before and after it in the block change as well:
    // 100 less 15 percent is 85, with both override marks set.
    for (uint32_t row : {2u, 3u, 4u}) {
        at(row);
        EXPECT_DOUBLE_EQ(itt().value("UPRICE").number(), 85) << row;
        EXPECT_EQ(itt().value("PT").text(), "^") << row;
        EXPECT_TRUE(itt().value("PO").logical()) << row;
    }
    at(5);
    EXPECT_EQ(itt().value("UPRICE").number(), 0) << "another group is another block";
    // The grid is refreshed once for the whole paste, not once per row.
    EXPECT_EQ(calls, (std::vector<std::string>{"ivscanner 2", "ivrowtp", "ivsubtp", "itemupdown"}));
    EXPECT_EQ(itt().recno(), 5u);
    // The paste flag must be down again afterwards, or later cell checks would take typed values
    // for pasted ones.
    EXPECT_FALSE(kw::core::globalFlag("fkey45"));

    // The order's own program discount carries no override mark.
    kw::core::setPublic("oxspdpcnt", Value::numeric(15, 2));
    // Row 4 now stands 15 percent under its base price and the program discount has become 15 as
    // well, so ivptpo takes both marks off the current row.
    at(4);
    qel::ivptpo();
    EXPECT_EQ(kw::core::trimmed(itt().value("PT").text()), "");
    EXPECT_FALSE(itt().value("PO").logical());
}

TEST_F(QelSizeRun, TheDiscountKeysDoNothingWithoutTheSecondProgramDiscount)
{
    // Row 1 does have a discount to copy, so only the zero in oxspdpcnt2 can keep the flag down.
    lines({{"2", "G1", "", true, 100, 15}, {"3"}});
    kw::core::setPublic("oxspdpcnt2", Value::numeric(0, 2));
    kw::core::setPublic("fkeyidsc", Value::logical(false));
    at(1);
    qel::fkeyidsc(3);
    EXPECT_FALSE(kw::core::globalFlag("fkeyidsc"));
    // Now the keys are on, and it is the row that stops the copy: F3 on the subtotal row brings a
    // box, where the switched-off key brought none.
    kw::core::setPublic("oxspdpcnt2", Value::numeric(5, 2));
    at(2);
    ui_->expectBox(1);
    qel::fkeyidsc(3);
    EXPECT_FALSE(kw::core::globalFlag("fkeyidsc")) << "a subtotal row has no discount to copy";
}

TEST_F(QelSizeRun, TheTitleNamesTheCustomer)
{
    kw::core::setPublic("nxname", text("HARBOR INN  "));
    kw::core::setPublic("nsname", text(""));
    kw::core::setPublic("glproductlists", Value::logical(false));
    // The hook hands the title back through its argument, so the vector needs one element, which
    // the call overwrites.
    std::vector<Value> title = {text("")};
    qel::callHook("ITT_TITLE", title);
    EXPECT_EQ(title[0].text(), "HARBOR INN - Size Runs");
    // A ship-to name takes the place of the customer's name; the blank one before let nxname
    // through, with its trailing blanks removed.
    kw::core::setPublic("nsname", text("HARBOR INN DOCK"));
    EXPECT_EQ(qel::itt_title(), "HARBOR INN DOCK - Size Runs") << "the demo vendor keeps ship-to names";
    // The product-list flag wins over both names, which are still set here.
    kw::core::setPublic("glproductlists", Value::logical(true));
    EXPECT_EQ(qel::itt_title(), "Product Lists");
}

TEST_F(QelSizeRun, TooManyShowsTheMessageAndPutsThePreviousValueBack)
{
    ui_->expectBox(1, "That quantity exceeds availability.");
    qel::callHook("SKU_2MANY");
    // The recorder stands in for sku_prior, so this shows that the hook asks for the previous
    // value once, not that a quantity changes.
    EXPECT_EQ(calls, (std::vector<std::string>{"sku_prior"}));
    EXPECT_EQ(ui_->shown().back().title, "Kwanta");
}

TEST_F(QelSizeRun, TheBlockConditionsCarryTheGender)
{
    // Each hook leaves its conditions as expression text in publics, so the checks search the text
    // and evaluate nothing. Both must run before the loop, which reads all four.
    qel::itt_ivf12();
    qel::itt_ivf89();
    for (const char* name : {"forexp1", "forexp2", "forexp8", "forexp9"})
        EXPECT_NE(kw::core::globalText(name).find("zsex=m.zsex"), std::string::npos) << name;
    // A further term, looked for in forexp9 alone.
    EXPECT_NE(kw::core::globalText("forexp9").find("empty(nzex)"), std::string::npos);
}

} // namespace
} // namespace kw::test
