// activecust makes the customer just loaded the active one: its globals,
// its cross-vendor key, and the recency ranks, capped at 999999.
#include "core/contacts/active_customer.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Loads customers one after the other and reads back the globals that describe the active one and
// the recent column that ranks them. activate() goes through the steps of loading a customer and
// ends with activecust, which works from the public values and nrecno, so those have to be set
// first.
class ActiveCustomerTest : public DemoProgramTest {
protected:
    // The cases build the customers they count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }
    // The order counts: the public values are declared before publicvals fills them, and the table
    // must already stand on the row they are to come from. Area 1 is selected last, so that the
    // test can tell whether activecust changes the selection.
    void activate(uint32_t row)
    {
        kw::core::public123(kw::core::kCustomerArea, 1, false); // the customer's fields as public values
        area(kw::core::kCustomerArea).go(row);
        kw::core::setPublic("nrecno", Value::numeric(row, 0));
        kw::core::callProcedure("publicvals", {Value::numeric(kw::core::kCustomerArea, 0)});
        areas().select(1);
        kw::core::activecust();
    }
    // Moves the customer table's record pointer to the row it reads.
    static double rank(uint32_t row)
    {
        kw::rt::WorkArea& w = area(kw::core::kCustomerArea);
        w.go(row);
        return w.value(w.fieldIndex("recent")).number();
    }
};

TEST_F(ActiveCustomerTest, TheCustomerLoadedBecomesActiveAndRanksFirst)
{
    struct Customer {
        const char *id, *number, *name, *shipNumber, *shipName;
        double recent;
    };
    // The first two ranks, 5 and 2, are both replaced: row 2, loaded last, ends at 0 and row 1,
    // loaded before it, at 1. Row 3 is never loaded and starts at the cap, where counting up must
    // stop.
    for (const Customer& c : {Customer{"N00001", "1001", "Harbor Outfitters", "S1", "Harbor Dock", 5},
                              Customer{"N00002", "1002", "Ridge Sports", "S2", "Ridge Annex", 2},
                              Customer{"N00003", "1003", "Old Mill", "", "", 999999}})
        appendRow(kw::core::kCustomerArea, {{"n_id", Value::character(c.id)},
                                            {"nxnumber", Value::character(c.number)},
                                            {"nxname", Value::character(c.name)},
                                            {"nsnumber", Value::character(c.shipNumber)},
                                            {"nsname", Value::character(c.shipName)},
                                            {"recent", Value::numeric(c.recent, 0)}});
    activate(1);
    activate(2);
    EXPECT_EQ(areas().selected(), 1) << "the caller's area stays selected";
    EXPECT_EQ(rank(1), 1);
    EXPECT_EQ(rank(2), 0);
    EXPECT_EQ(rank(3), 999999) << "a rank at the cap stays";

    EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("an_id")), "N00002");
    EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("anxnumber")), "1002");
    EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("anxname")), "Ridge Sports");
    EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("ansnumber")), "S2") << "the vendor keeps ship-to addresses";
    EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("ansname")), "Ridge Annex");
    // Checked for content first, since two empty keys would pass the comparison that follows.
    EXPECT_FALSE(kw::rt::trimmed(kw::core::globalText("nu_id")).empty());
    EXPECT_EQ(kw::core::globalText("nu_id"), kw::core::globalText("u_id"));

    // Without a current customer the ranks stay.
    kw::core::setPublic("nrecno", Value::numeric(0, 0));
    // Called directly, because activate() would set nrecno to a row again. Had the ranks been
    // counted up once more, row 1 would no longer be at 1.
    kw::core::activecust();
    EXPECT_EQ(rank(1), 1);
    EXPECT_EQ(rank(2), 0);
}

} // namespace
} // namespace kw::test
