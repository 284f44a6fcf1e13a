// Customer record upkeep: the field list, the ship-to-else-sold-to rule,
// saving a new or a changed customer and the post-office box test.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "management/customers/cst_update.h"
#include "management/customers/customer_fields.h"
#include "management/customers/po_box.h"
#include "lists/tagging/current_list.h"
#include "support/demo_program.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Checks customer upkeep against two customers, one order header and one working line appended
// anew before a case runs. The cases share the global values: makeCurrent picks records and loads
// their fields into globals, a case then edits those globals as a screen would, and cst_update
// writes them back or drops them according to src. Results are read from the tables through field
// and area, and from the globals, since a save has to leave both in agreement. The globals must be
// declared and the field list built before a customer is loaded, which is why SetUp does both.
class CustomerUpkeep : public DemoProgramTest {
protected:
    // The cases build the customers they count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        globals().setPublic("vrepcpu", text("DM1"));
        globals().setPublic("nrecno", Value::numeric(0, 0));
        globals().setPublic("orecno", Value::numeric(0, 0));
        globals().setPublic("new", Value::logical(false));
        globals().setPublic("src", Value::numeric(0, 0));
        // The two customers mirror one another: this one has a ship-to city but no ship-to name,
        // the next a ship-to name but no ship-to city. Both branches of the fallback can so be
        // seen on both fields.
        appendRow(8, {{"n_id", text("_DM100001")},
                      {"nxname", text("Coral Inn")},
                      {"nsname", text("")},
                      {"nxcity", text("Dover")},
                      {"nscity", text("Bayside")}});
        appendRow(8, {{"n_id", text("_DM100002")},
                      {"nxname", text("Alpine Lodge")},
                      {"nsname", text("Alpine Annex")},
                      {"nxcity", text("Aspen")},
                      {"nscity", text("")}});
        // The header carries the second customer's key, so makeCurrent(2, 1) loads a customer
        // together with an order of its own.
        appendRow(9, {{"o_id", text("_DM1000A1")}, {"n_id", text("_DM100002")}, {"oxnumber", text("10001")}});
        // One working line, so a case can tell a save that empties the lines (count 0) from one
        // that keeps them (count 1).
        appendRow(12, {{"zord", text("2")}});
        // The customer's and the order's values, declared as vendor set-up
        // declares them.
        for (int wa : {kw::core::kCustomerArea, kw::core::kHeaderArea})
            kw::core::public123(wa, 1, false);
        kw::management::cst_fields();
    }
    // The current customer's record, its fields loaded as global values.
    void makeCurrent(int record, int order = 0)
    {
        // Both numbers go in before publicvals runs, because they tell it which records to load;
        // they are record numbers, not keys, and order 0 stands for no order.
        globals().assign("nrecno", Value::numeric(record, 0));
        globals().assign("orecno", Value::numeric(order, 0));
        kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
    }
    // Leaves the customer area positioned on the record it read. Cases rely on that when they read
    // another field straight from area(8) afterwards.
    std::string field(uint32_t record, const char* name)
    {
        kw::rt::WorkArea& cst = area(8);
        cst.go(record);
        std::string t = cst.value(name).text();
        // Table text comes padded to the field width, so a nine-character key in the ten-wide N_ID
        // ends in a blank. For an all-blank value find_last_not_of gives npos, npos + 1 wraps to
        // 0, and the whole text is erased.
        return t.erase(t.find_last_not_of(' ') + 1);
    }
};

TEST_F(CustomerUpkeep, TheFieldListDescribesTheCustomerTable)
{
    area(kw::core::kHeaderArea);
    kw::management::cst_fields();
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kCustomerArea);
    const kw::rt::ArrayValue& a = globals().array("xxcstflds");
    // One array row describes one table field, counted from 1: column 1 is the name in capitals,
    // column 2 the type letter, column 3 the width.
    EXPECT_EQ(a.rows(), area(8).table().fieldCount());
    EXPECT_EQ(a.at(1, 1).text(), "N_ID");
    EXPECT_EQ(a.at(1, 2).text(), "C");
    EXPECT_EQ(a.at(1, 3).number(), 10);
    EXPECT_TRUE(kw::management::customerHasField("NSPOMUST"));
    EXPECT_FALSE(kw::management::customerHasField("NSNOSUCH"));
}

TEST_F(CustomerUpkeep, ShipToValueElseSoldTo)
{
    kw::rt::WorkArea& cst = area(8);
    cst.go(1);
    EXPECT_EQ(kw::management::cst_sx("name").text().substr(0, 9), "Coral Inn") << "empty ship-to name";
    // The blanks around the name are ignored, and the filled ship-to city wins over Dover.
    EXPECT_EQ(kw::management::cst_sx(" city ").text().substr(0, 7), "Bayside");
    EXPECT_EQ(kw::management::cst_sx("nosuchfield").text(), "");
    cst.go(2);
    EXPECT_EQ(kw::management::cst_sx("NAME").text().substr(0, 12), "Alpine Annex");
    EXPECT_EQ(kw::management::cst_sx("city").text().substr(0, 5), "Aspen");

    // A number keeps its type; a ship-to 0 falls back to the sold-to value.
    globals().dimension("xxcstflds", 2, 4);
    // Replaces the real field list with two rows, so that cst_sx believes in an NXPOMUST the table
    // does not have. Record 2 is still current and its NSPOMUST was not filled, so the lookup goes
    // on to that absent field.
    globals().setElement("xxcstflds", 1, 1, text("NSPOMUST"));
    globals().setElement("xxcstflds", 2, 1, text("NXPOMUST"));
    EXPECT_TRUE(kw::management::cst_sx("pomust").isCharacter()) << "no NXPOMUST field: the empty text";
    cst.go(1);
    cst.replace("nspomust", Value::numeric(3, 0));
    const Value n = kw::management::cst_sx("pomust");
    ASSERT_TRUE(n.isNumber());
    EXPECT_EQ(n.number(), 3);
}

TEST_F(CustomerUpkeep, SavingANewCustomerAppendsItAndMakesItCurrent)
{
    makeCurrent(2, 1);
    // Record 0 loads a blank customer, while orecno stays 1 from the line above. The 0 expected in
    // orecno further down must therefore come from the save itself.
    globals().assign("nrecno", Value::numeric(0, 0));
    kw::core::callProcedure("publicvals", {Value::numeric(8, 0)});
    globals().assign("new", Value::logical(true));
    globals().assign("nxname", text("Dune Resort"));
    // src carries the way the screen was left: 1 saves, while 2 and 3 cancel, as the cancel case
    // shows.
    globals().assign("src", Value::numeric(1, 0));
    kw::management::cst_update(true);

    EXPECT_EQ(area(8).reccount(), 3u);
    EXPECT_EQ(globals().get("nrecno").number(), 3);
    EXPECT_EQ(globals().get("orecno").number(), 0);
    EXPECT_EQ(field(3, "nxname"), "Dune Resort");
    const std::string key = field(3, "n_id");
    // The new key starts with an underscore and the DM1 held in vrepcpu, then five more
    // characters, in the same shape as _DM100001.
    EXPECT_EQ(key.substr(0, 4), "_DM1");
    EXPECT_EQ(key.size(), 9u);
    // Reads record 3, where the last call of field left the area.
    EXPECT_TRUE(area(8).value("n_notsent").logical());
    EXPECT_EQ(kw::core::globalText("an_id").substr(0, key.size()), key);
    EXPECT_EQ(area(12).reccount(), 0u) << "the working lines are emptied";
    // Active, and the one picked last.
    EXPECT_EQ(kw::core::globalText("anxname").substr(0, 11), "Dune Resort");
    // A lower number in recent means picked later. Customer 1 stood at 0, so making the new
    // customer active gives that one 0 and pushes customer 1 up to 1.
    area(8).go(3);
    EXPECT_EQ(area(8).value("recent").number(), 0);
    area(8).go(1);
    EXPECT_EQ(area(8).value("recent").number(), 1);
    // The customer list shows it in its order (by name).
    kw::rt::WorkArea& list = kw::lists::listCursor("xxclients");
    // By name the order is Alpine Lodge, Coral Inn, Dune Resort, so the new customer is row 3.
    // That it is also record 3 of the table is a coincidence.
    list.go(3);
    EXPECT_EQ(list.value("f1").text().substr(0, 11), "Dune Resort");
}

TEST_F(CustomerUpkeep, SavingAChangedCustomerKeepsTheOrderAndMarksItUnsent)
{
    makeCurrent(2, 1);
    globals().assign("nxcity", text("Vail"));
    globals().assign("src", Value::numeric(1, 0));
    kw::management::cst_update(false);
    EXPECT_EQ(field(2, "nxcity"), "Vail");
    EXPECT_EQ(field(2, "n_id"), "_DM100002");
    EXPECT_TRUE(area(8).value("n_notsent").logical());
    EXPECT_EQ(area(8).reccount(), 2u);
    // Unlike a new customer, a changed one keeps the open order and its working line.
    EXPECT_EQ(globals().get("orecno").number(), 1);
    EXPECT_EQ(area(12).reccount(), 1u);

    // Saved again unchanged: still marked.
    area(8).replace("n_notsent", Value::logical(false));
    // No global is edited between the two saves, so the mark has to come from saving as such and
    // not from a difference found in the values.
    kw::management::cst_update(false);
    EXPECT_TRUE(area(8).value("n_notsent").logical());
}

TEST_F(CustomerUpkeep, CancelThrowsTheEditsAway)
{
    // Both ways of cancelling must act alike. Loading customer 1 again at the top of the loop
    // keeps the first round's edits out of the second.
    for (int outcome : {2, 3}) {
        makeCurrent(1);
        globals().assign("new", Value::logical(true));
        globals().assign("nxname", text("Typed but not saved"));
        globals().assign("src", Value::numeric(outcome, 0));
        kw::management::cst_update(true);
        EXPECT_EQ(area(8).reccount(), 2u);
        EXPECT_EQ(globals().get("nrecno").number(), 1);
        EXPECT_EQ(kw::core::globalText("nxname").substr(0, 9), "Coral Inn");
        area(8).go(1);
        // A save would have pushed customer 1 to 1, as in the saving case, so a 0 here shows that
        // the order of recent customers was left alone.
        EXPECT_EQ(area(8).value("recent").number(), 0) << "nobody was made active";
    }
}

TEST_F(CustomerUpkeep, PostOfficeBoxes)
{
    struct Case {
        const char* line;
        bool box;
    };
    // The rule is narrower than it looks: case does not matter, text may stand in front and two
    // blanks pass, yet P.O.BOX counts while POBOX and P. O.BOX do not. Loosening the match would
    // turn the false rows true.
    const Case cases[] = {
        {"P.O. Box 17", true}, {"p o  box 9", true},         {"PO BOX 12", true}, {"c/o p. o. box 3", true},
        {"P.O.BOX 8", true},   {"po.  box 1", true},         {"POBOX 4", false},  {"Post Office Box 4", false},
        {"P. O.BOX 4", false}, {"12 Harbour Street", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(kw::management::po_box(c.line), c.box);
        // The result is also left in a global, which must be set to false again on a miss: POBOX 4
        // comes right after a line that matched.
        EXPECT_EQ(globals().get("po_found").logical(), c.box);
    }
}

} // namespace
} // namespace kw::test
