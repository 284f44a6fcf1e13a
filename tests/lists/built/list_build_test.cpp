// makearray over one small customer table: scanned and query lists, into
// the array, the cursor or both, with and without rows and the blank first
// row; the cursor's place; the language of the definition; a column
// expression with a comma of its own; relations; faults in a definition.
#include "lists/built/list_build.h"
#include "lists/built/list_cursor.h"
#include "lists/built/list_definition.h"
#include "support/lists_fixture.h"
#include "runtime/table/cursor.h"
#include "support/error_of.h"

namespace kw::test {
namespace {

using kw::lists::makearray;
using kw::rt::Value;
using Rows = std::vector<std::string>;

// Runs the scanned and the query way of building through the same four situations: rows or none,
// with or without the blank first row. Both ways must give the same array, count and pointer.
TEST_F(ListsTest, ArrayListsWithAndWithoutRows)
{
    scannedCustomers("_TSCAN0001");
    scannedCustomers("_TSCAN0002", "nxnumber = '9'");
    queryCustomers("_TQARR0001", false, false);
    queryCustomers("_TQARR0002", false, false, "nxnumber = '9'");
    // The count is of real records only. With the blank row the array has four lines but the count
    // stays 3, and with no records it is 0 although one line is there. The blank row takes the
    // place of the "(none)" line; they do not appear together.
    const struct {
        const char* id;
        bool blankRow;
        int count;
        Rows firstColumn;
    } cases[] = {
        {"_TSCAN0001", false, 3, {"Alpha", "Beta", "Gamma"}},
        {"_TSCAN0001", true, 3, {"<blank>", "Alpha", "Beta", "Gamma"}},
        {"_TSCAN0002", false, 0, {"(none)"}},
        {"_TSCAN0002", true, 0, {"<blank>"}},
        {"_TQARR0001", false, 3, {"Alpha", "Beta", "Gamma"}},
        {"_TQARR0001", true, 3, {"<blank>", "Alpha", "Beta", "Gamma"}},
        {"_TQARR0002", false, 0, {"(none)"}},
        {"_TQARR0002", true, 0, {"<blank>"}},
    };
    for (const auto& c : cases) {
        // The pointer starts at 7, so the 1 expected below proves that makearray sets it back to
        // the first row.
        globals().setPublic("xxte", Value::numeric(7, 0));
        makearray(c.id, c.blankRow);
        EXPECT_EQ(column("xxtest"), c.firstColumn) << c.id << " " << c.blankRow;
        EXPECT_EQ(global("note"), c.count) << c.id;
        EXPECT_EQ(global("xxte"), 1) << c.id;
        EXPECT_EQ(areas().selected(), kw::core::kCustomerArea) << c.id;
        EXPECT_EQ(areas().areaOf("xxtest"), 0) << "an array list makes no cursor";
    }
}

TEST_F(ListsTest, RowsCarryRecordNumberAndKeyAndSortByTheDisplayText)
{
    scannedCustomers("_TSCAN0001");
    makearray("_TSCAN0001", false);
    // The table holds Gamma, Alpha and Beta as records 1, 2 and 3; sorted by name their numbers
    // read 2, 3, 1, and key and customer number must move along with them.
    EXPECT_EQ(column("xxtest", 2), (Rows{"2", "3", "1"}));
    EXPECT_EQ(column("xxtest", 3), (Rows{"_AB100002", "_AB100003", "_AB100001"}));
    EXPECT_EQ(column("xxtest", 4), (Rows{"100", "200", "300"}));
    // PADR(nxname, 30) is one column, not cut at its comma.
    EXPECT_EQ(globals().element("xxtest", 1, 1).text().size(), 30u);
    // The columns are the name, the record number, the key and the customer number. A cut at the
    // comma inside PADR would have made five.
    EXPECT_EQ(globals().array("xxtest").cols(), 4);
}

TEST_F(ListsTest, CursorLists)
{
    queryCustomers("_TQCUR0001", true, false);
    queryCustomers("_TQCUR0002", true, false, "nxnumber = '9'");
    queryCustomers("_TQBOTH001", true, true);
    queryCustomers("_TQBOTH002", false, true);

    makearray("_TQCUR0001", false);
    // The cursor's area is the table's own number plus 1000. It is also left selected, where an
    // array list leaves the table selected.
    const int place = 1000 + kw::core::kCustomerArea;
    EXPECT_EQ(areas().areaOf("xxtest"), place);
    EXPECT_EQ(areas().selected(), place);
    EXPECT_EQ(cursorColumn(place), (Rows{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(areas().areaOf(kw::lists::kQueryCursor), 0) << "_CURTEMP is closed";
    EXPECT_EQ(globals().array("xxtest").rows(), 1) << "the array is a placeholder";
    EXPECT_EQ(global("note"), 3);
    areas().at(place).go(1);
    areas().at(place).replace("f1", text("->Alpha")); // tagging writes into the cursor

    makearray("_TQCUR0002", false);
    // Without records the cursor is empty, unlike an array, which would hold its "(none)" line.
    // Asked for the blank row, the cursor gets one record that reads "(none)" and not "<blank>",
    // and the count is still 0.
    EXPECT_EQ(areas().at(place).reccount(), 0u);
    EXPECT_EQ(global("note"), 0);
    makearray("_TQCUR0002", true);
    EXPECT_EQ(cursorColumn(place), (Rows{"(none)"}));
    EXPECT_EQ(global("note"), 0);

    // The two definitions differ only in the first flag. The second flag alone is enough to fill
    // both the array and the cursor.
    for (const char* id : {"_TQBOTH001", "_TQBOTH002"}) {
        makearray(id, false);
        EXPECT_EQ(column("xxtest"), (Rows{"Alpha", "Beta", "Gamma"})) << id;
        EXPECT_EQ(cursorColumn(place), (Rows{"Alpha", "Beta", "Gamma"})) << id;
        EXPECT_EQ(cursorColumn(place, 3), (Rows{"_AB100002", "_AB100003", "_AB100001"})) << id;
    }
}

TEST_F(ListsTest, CursorGoesToTheNextPlaceWhenItsOwnIsTaken)
{
    queryCustomers("_TQCUR0001", true, false);
    // Another cursor occupies the first place, so the list moves on by 1000 to the next and must
    // leave this one as it is.
    kw::rt::createCursor(areas(), 1000 + kw::core::kCustomerArea, "other", {field("X", 'C', 1)});
    makearray("_TQCUR0001", false);
    EXPECT_EQ(areas().areaOf("xxtest"), 2000 + kw::core::kCustomerArea);
    EXPECT_EQ(areas().at(1000 + kw::core::kCustomerArea).alias(), "OTHER");
    makearray("_TQCUR0001", false); // its own cursor's place is used again
    EXPECT_EQ(areas().areaOf("xxtest"), 2000 + kw::core::kCustomerArea);
    // Three rows and not six: a second build replaces the cursor's content.
    EXPECT_EQ(cursorColumn(2000 + kw::core::kCustomerArea).size(), 3u);
}

TEST_F(ListsTest, DefinitionInTheLanguageElseTheFirstRowOfItsId)
{
    // This row has to be defined before the French one, because a language without a row of its
    // own, such as DE, falls back to the first row of the id.
    scannedCustomers("_TLANG0001");
    define({{"A_ID", text("_TLANG0001")},
            {"ARR_LANGCD", text("FR")},
            {"ARR", text("xxfrench")},
            {"XX", text("m.xxfr")},
            {"NV", text("m.nofr")},
            {"NC", Value::numeric(1, 0)},
            {"WA", Value::numeric(kw::core::kCustomerArea, 0)},
            {"SELECT", text("nxnumber")}});
    const struct {
        const char* language;
        const char* list;
    } cases[] = {{"FR", "xxfrench"}, {"DE", "xxtest"}, {"", "xxtest"}};
    for (const auto& c : cases) {
        kw::core::setPublic("gclanguagecode", text(c.language));
        EXPECT_EQ(makearray("_TLANG0001").name, c.list) << c.language;
        // The chosen row's fields are also put into public variables, so arr must name the same
        // list as the definition returned.
        EXPECT_EQ(kw::core::globalText("arr"), c.list);
    }
}

TEST_F(ListsTest, CaptionExpressionOverSeveralLines)
{
    scannedCustomers("_TCAPT0001");
    kw::rt::WorkArea& w = area(kw::core::kArrayArea);
    // The definition just added is the last row of the dictionary.
    w.goBottom();
    // The semicolon before the line break joins the two lines into one expression. arr_macro makes
    // the caption an expression to be evaluated instead of plain text.
    w.replace("formcap", text("'Customers of ' + ;\r\n  ALLTRIM(ven.vnamel)"));
    w.replace("arr_macro", Value::logical(true));
    // Loads the definition's values without building the list, and leaves the dictionary's area
    // selected.
    kw::lists::openarray("_TCAPT0001");
    EXPECT_EQ(kw::core::globalText("formcap"), "Customers of Quality Embroidered Linens");
    EXPECT_EQ(areas().selected(), kw::core::kArrayArea);
}

TEST_F(ListsTest, RelationsOfTheDefinitionServeItsColumns)
{
    order("_AB100A01", "_AB100003", "5001");
    order("_AB100A02", "_AB100002", "5002");
    order("", "_AB100001", "5003"); // left out by the filter
    // The name comes from the customer table through the relation, so cst must stand on the right
    // customer for each order. PADR to 10 lines up the numbers, and the sort is by the whole text:
    // Alpha with 5002 comes before Beta with 5001, though it was entered second.
    define({{"A_ID", text("_TREL00001")},
            {"ARR", text("xxorders")},
            {"XX", text("m.xxor")},
            {"NV", text("m.noor")},
            {"NC", Value::numeric(3, 0)},
            {"WA", Value::numeric(kw::core::kHeaderArea, 0)},
            {"SELECT", text("PADR(cst.nxname, 10) + oxnumber, RECNO(), o_id")},
            {"RELATE", text("9, \"n\", 8, \"n\"")},
            {"WHERE", text("!EMPTY(o_id)")}});
    makearray("_TREL00001");
    EXPECT_EQ(column("xxorders"), (Rows{"Alpha     5002", "Beta      5001"}));
    EXPECT_EQ(global("noor"), 2);
    EXPECT_TRUE(areas().at(kw::core::kHeaderArea).relatesInto(kw::core::kCustomerArea)) << "relations stay";
    EXPECT_TRUE(areas().at(kw::core::kHeaderArea).filterText().empty()) << "the filter does not stay";
}

TEST_F(ListsTest, FaultsInADefinitionNameTheListAndTheField)
{
    // The first has an unclosed bracket in its second column, the second filters on a field that
    // does not exist, and the third lists one column fewer than the four of the other customer
    // lists.
    scannedCustomers("_TERR00001", "", "PADR(nxname, 30), RECNO(, n_id, nxnumber");
    scannedCustomers("_TERR00002", "nosuchfield = 1");
    scannedCustomers("_TERR00003", "", "nxname, RECNO(), n_id");
    define({{"A_ID", text("_TERR00004")},
            {"ARR", text("xxbad")},
            {"XX", text("m.xxbad")},
            {"NV", text("m.nobad")},
            {"NC", Value::numeric(1, 0)},
            {"WA", Value::numeric(555, 0)},
            {"SELECT", text("'x'")}});
    // A query list whose text is a command and not a query must be refused under the field qs.
    define({{"A_ID", text("_TERR00005")},
            {"ARR", text("xxbad")},
            {"XX", text("m.xxbad")},
            {"NV", text("m.nobad")},
            {"NC", Value::numeric(1, 0)},
            {"WA", Value::numeric(kw::core::kCustomerArea, 0)},
            {"SQL", Value::logical(true)},
            {"QS", text("DELETE ALL")}});
    // RELATE is read in pairs, as in the relations test, and here the last one lacks its second
    // half.
    define({{"A_ID", text("_TERR00006")},
            {"ARR", text("xxbad")},
            {"XX", text("m.xxbad")},
            {"NV", text("m.nobad")},
            {"NC", Value::numeric(1, 0)},
            {"WA", Value::numeric(kw::core::kCustomerArea, 0)},
            {"SELECT", text("nxname")},
            {"RELATE", text("9, \"n\", 8")}});
    define({{"A_ID", text("_TERR00007")},
            {"ARR", text("xxbad")},
            {"XX", text("m.xxbad")},
            {"NV", text("m.nobad")},
            {"NC", Value::numeric(1, 0)},
            {"WA", Value::numeric(kw::core::kGatOrderArea, 0)},
            {"SELECT", text("'x'")}});
    // The area is closed before its file is removed, so the build has to open the table again and
    // cannot find it.
    areas().close(kw::core::kGatOrderArea);
    std::filesystem::remove(native("data/QEL/xxgatord.dbf"));
    const struct {
        const char* id;
        const char* field;
    } cases[] = {{"_TERR00001", "select"}, {"_TERR00002", "where"},  {"_TERR00003", "select"}, {"_TERR00004", "wa"},
                 {"_TERR00005", "qs"},     {"_TERR00006", "relate"}, {"_TERR00007", "wa"}};
    kw::rt::WorkArea& hdr = area(kw::core::kHeaderArea);
    order("_AB100A01", "_AB100003", "5001");
    order("_AB100A02", "_AB100002", "5002");
    for (const auto& c : cases) {
        // Each case starts from the order table at record 2, so the checks after the failure show
        // that both the selected area and the position are put back.
        areas().select(kw::core::kHeaderArea);
        hdr.go(2);
        std::string message;
        try {
            makearray(c.id);
            ADD_FAILURE() << c.id << " built";
        } catch (const kw::rt::RuntimeError& e) {
            message = e.what();
        }
        // rfind with position 0 matches only at the start, so the message must begin, for example,
        // "Pick list _TERR00001, field select:"; what follows the colon is left open.
        EXPECT_EQ(message.rfind(std::string("Pick list ") + c.id + ", field " + c.field + ":", 0), 0u) << message;
        EXPECT_EQ(areas().selected(), kw::core::kHeaderArea) << c.id;
        EXPECT_EQ(hdr.recno(), 2u) << c.id;
    }
    EXPECT_TRUE(areas().at(kw::core::kCustomerArea).filterText().empty()) << "a failed filter does not stay";
    // An id with no row at all is an error too, not an empty list.
    EXPECT_NE(errorOf([] { makearray("_TNOTTHERE"); }), 0);
}

TEST_F(ListsTest, StoredCodeBuildsAndReadsTheList)
{
    scannedCustomers("_TCODE0001");
    // The .T. asks for the blank first row, so the array has 3 + 1 = 4 rows and Alpha is in row 2.
    // The count stays 3, and STR to width 2 makes it " 3", which gives "Alpha 3".
    kw::core::programRuntime().interpreter.runLines("DO makearray WITH '_TCODE0001', .T.\r\n"
                                                    "lnRows = ALEN(xxtest, 1)\r\n"
                                                    "lcFirst = ALLTRIM(xxtest(2, 1)) + STR(m.note, 2)");
    EXPECT_EQ(global("lnRows"), 4);
    EXPECT_EQ(kw::core::globalText("lcFirst"), "Alpha 3");
}

} // namespace
} // namespace kw::test
