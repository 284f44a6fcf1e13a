// Sorting the order lists: by the stored preference of each screen, the
// list pair that follows column 1, the row that stays current, the stored
// preference and the window title.
#include "management/order_lists/order_sort.h"
#include "order_list_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class OrderSort : public OrderListTest {
protected:
    // The list of the screen code built and sorted as a screen opens.
    void open(const char* code)
    {
        kw::management::ordarrmake(code);
        kw::management::ordarrmenu(code, true, "soc", true);
    }
    // The order numbers in the cursor's order.
    std::vector<std::string> numbers() { return column("xxorders", "f4"); }
};

TEST_F(OrderSort, EachScreenSortsByItsOwnStoredPreference)
{
    struct Case {
        const char* code;
        int preference;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"t09", 4, {"10005", "10003", "10002", "10001"}}, // order number, descending
        {"e09", 5, {"10002", "10003", "10005", "10001"}}, // order date, descending
    };
    vendor("varr_e09", text(kPairByOrder));
    globals().assign("prfsab_e09", Value::numeric(5, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        kw::core::callProcedure("makearray", {text(kPairByOrder)});
        kw::management::ordarrmenu(c.code, true, "soc", true);
        EXPECT_EQ(numbers(), c.numbers);
        EXPECT_EQ(kw::core::globalText("sab_scrnam"), std::string("xx") + c.code + "xxx");
        EXPECT_EQ(whole("sab_prefer"), c.preference);
        EXPECT_EQ(whole("sab_descnd"), 1);
        kw::management::ordarrmenuRelease();
        EXPECT_FALSE(globals().exists("sab_scrnam"));
        EXPECT_FALSE(globals().exists("sab_prefer"));
    }
    // The vendor's sort menu ran at each opening.
    EXPECT_EQ(menus, (std::vector<std::string>{"XEsocQEL", "XEsocQEL"}));
}

TEST_F(OrderSort, TheListPairFollowsColumnOne)
{
    open("t09");
    EXPECT_EQ(column("xxorders", "f1").front(), "10005      _DM100004") << "the order member";

    kw::management::ordarrsort(1, false, true, true);
    EXPECT_EQ(whole("prfsab_t09"), 1);
    EXPECT_EQ(column("xxorders", "f1").front(), "_DM100004  10005") << "rebuilt by customer, descending";

    kw::management::ordarrsort(4, false, true, true);
    EXPECT_EQ(column("xxorders", "f1").front(), "10005      _DM100004");
    // Between two columns above 1 the list is only sorted again: a tag
    // survives, which a rebuild would have dropped.
    kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
    c.go(1);
    c.replace("f1", text("->" + c.value("f1").text()));
    kw::management::ordarrsort(5, false, true, true);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"10002", "10003", "10005", "10001"}));
    EXPECT_EQ(column("xxorders", "f1")[2].substr(0, 2), "->");

    // The stored preference outlives the screen: the group is saved.
    globals().assign("prfsab_t09", Value::numeric(9, 0));
    kw::core::callProcedure("makememvar", {Value::logical(true), text("prf*"), Value::logical(true)});
    EXPECT_EQ(whole("prfsab_t09"), 5);
}

TEST_F(OrderSort, AStoredPreferenceIsNotSavedAgain)
{
    int saves = 0;
    kw::core::programRuntime().registry.add("makememvar", [&saves](kw::rt::ProcedureCall&) {
        ++saves;
        return Value::logical(true);
    });
    open("t09");
    kw::management::ordarrsort(4, false, false, true);
    EXPECT_EQ(saves, 0);
    kw::management::ordarrsort(5, false, false, true);
    EXPECT_EQ(saves, 1);
}

TEST_F(OrderSort, TheCurrentRowStaysWithItsOrder)
{
    // Opening: the current order's row; none for a cursor without it.
    globals().assign("orecno", Value::numeric(1, 0));
    globals().assign("o_id", text("_DM1000A1 "));
    open("t09");
    EXPECT_EQ(whole("xxor"), 2) << "10003 is second in descending order";
    globals().assign("o_id", text("_DM1000ZZ"));
    open("t09");
    EXPECT_EQ(whole("xxor"), 0);

    // A chosen sort: the row that was current stays current, and a search
    // that ran is over.
    globals().assign("xxor", Value::numeric(4, 0)); // 10001
    kw::lists::listCursor("xxorders").go(4);
    globals().assign("dfelem", Value::numeric(3, 0));
    globals().assign("qscan", text("100"));
    kw::management::ordarrsort(5, false, false, true);
    EXPECT_EQ(numbers()[static_cast<size_t>(whole("xxor") - 1)], "10001");
    EXPECT_EQ(whole("dfelem"), 0);
    EXPECT_EQ(kw::core::globalText("qscan"), "");
}

TEST_F(OrderSort, AnArrayListSortsWholeAndKeepsRowOneWithoutTheOrder)
{
    // The vendor's all-orders list is an array built by scanning the headers.
    vendor("varr_a09", text("_QOR0A09QL"));
    kw::core::callProcedure("makearray", {text("_QOR0A09QL")});
    globals().assign("orecno", Value::numeric(1, 0));
    globals().assign("o_id", text("_DM1000ZZ"));
    kw::management::ordarrmenu("p09", false, "sob", false);
    const kw::rt::ArrayValue& a = globals().array("xxorders");
    // Column 4 is the order number, as the sort title says: ascending.
    const char* numbers[] = {"10001", "10002", "10003", "10005"};
    for (size_t row = 1; row <= 4; ++row)
        EXPECT_EQ(a.at(row, 1).text().substr(31, 5), numbers[row - 1]) << row;
    EXPECT_EQ(whole("xxor"), 1);
}

TEST_F(OrderSort, CodePickersByWorkArea)
{
    struct Case {
        int wa;
        const char* id;
        const char* prefix;
    };
    const Case cases[] = {{30, "_QPD11G566", "pp"},
                          {32, "_QPF0R7N7I", "qq"},
                          {37, "_QPP0XHWHW", "no"},
                          {33, "_QPP0XHWHW", "no"},
                          {1, "_QPP0XHWHW", "no"}}; // 33 and 1 leave 37's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wa);
        kw::core::callProcedure("scrpickarr", {Value::numeric(c.wa, 0)});
        EXPECT_EQ(kw::core::globalText("a_id"), c.id);
        EXPECT_EQ(kw::core::globalText("dospr"), c.prefix);
    }
}

} // namespace
} // namespace kw::test
