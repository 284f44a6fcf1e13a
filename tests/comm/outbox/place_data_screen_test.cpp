// The counts of the place-data screen by the list filters of the demo
// vendor (customers not sent; open and model orders of a known customer),
// a filter that cannot be evaluated, and the Orders button following the
// orders placed through its list screen.
#include "classes/base_form/cmd_base.h"
#include "comm/outbox/frm_xxexport.h"
#include "core/startup/startup_tables.h"
#include "support/export_program_fixture.h"

#include <optional>

namespace kw::test {
namespace {

using kw::rt::Value;

// Fills the customer and header tables with a handful of rows, then checks the counts taken from
// the vendor's list filters and the place-data screen that shows them. SetUp opens the customer
// area before customer() appends to it; the header area is not opened here, so order() relies on
// the base fixture for it. The expected numbers in the tests follow from these rows, so a new row
// can change several of them. The filter tests call countListFilter directly through count(),
// while the last test creates the form and reads its button captions.
class PlaceDataScreenTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        kw::core::xxopen(8);
        customer("_R12AAAAC1", "Alder Linens", true);
        customer("_R12AAAAC2", "Birch Home", false);
        customer("_R12AAAAC3", "Cedar Hotel", true);
        // Of the five orders the first two are open, not models, and have a customer on file,
        // which gives the 2 expected for varr_e09. The fifth is the model order behind the 1 for
        // varr_m09; the fourth is already sent.
        order("_R12AAAAA1", "_R12AAAAC1", true, false);
        order("_R12AAAAA2", "_R12AAAAC2", true, false);
        order("_R12AAAAA3", "_R12ZZZZZZ", true, false); // its customer is gone
        order("_R12AAAAA4", "_R12AAAAC3", false, false);
        order("_R12AAAAA5", "_R12AAAAC3", true, true);
    }
    static void customer(const std::string& id, const std::string& name, bool notSent)
    {
        kw::rt::WorkArea& cst = areas().at(8);
        cst.appendBlank();
        cst.replace("N_ID", Value::character(id));
        cst.replace("NXNAME", Value::character(name));
        cst.replace("N_NOTSENT", Value::logical(notSent));
        cst.flush();
    }
    static void order(const std::string& id, const std::string& customerId, bool notSent, bool model)
    {
        kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
        hdr.appendBlank();
        hdr.replace("O_ID", Value::character(id));
        hdr.replace("N_ID", Value::character(customerId));
        hdr.replace("O_NOTSENT", Value::logical(notSent));
        hdr.replace("O_MODEL", Value::logical(model));
        hdr.flush();
    }
    static std::optional<int> count(const char* vendorField)
    {
        std::string filter;
        return kw::comm::countListFilter(kw::core::vendorText(vendorField), filter);
    }
    static void setFilter(const std::string& id, const std::string& where)
    {
        kw::rt::SelectionGuard keep(areas());
        kw::rt::WorkArea& arr = areas().at(23);
        // Compares the start of A_ID with the id, so trailing blanks in the field do not prevent a
        // match. An empty id would match each row and overwrite every filter.
        for (arr.goTop(); !arr.eof(); arr.skip(1))
            if (arr.value("A_ID").text().rfind(id, 0) == 0)
                arr.replace("WHERE", Value::character(where));
        arr.flush();
    }
    static QString caption(QWidget* form, const char* name)
    {
        return form->findChild<kw::classes::cmd_base*>(name)->caption().trimmed();
    }
    static bool enabled(QWidget* form, const char* name)
    {
        return form->findChild<kw::classes::cmd_base*>(name)->isEnabled();
    }
};

TEST_F(PlaceDataScreenTest, CountsByTheListFilters)
{
    struct Case {
        const char* field;
        int expected;
    };
    // Orders of a customer no longer on file do not count; nor do sent ones.
    for (const Case& c : {Case{"varr_e08", 2}, Case{"varr_e09", 2}, Case{"varr_m09", 1}}) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(count(c.field), std::optional<int>(c.expected));
    }
    std::string filter;
    EXPECT_EQ(kw::comm::countListFilter("", filter), std::optional<int>(0)) << "no definition, nothing to place";
}

TEST_F(PlaceDataScreenTest, AFilterThatCannotBeEvaluatedIsAnUnknownCount)
{
    // An order filter whose customer part is not the usual one, or is
    // broken, is never cut by position: evaluated whole, or reported.
    kw::core::xxopen(23);
    setFilter(kw::core::vendorText("varr_e09"), "o_notsent AND !o_model");
    // Without a customer part in the filter the third order counts too, although its customer is
    // gone: 1, 2 and 3 are open and not models.
    EXPECT_EQ(count("varr_e09"), std::optional<int>(3));
    setFilter(kw::core::vendorText("varr_e09"), "o_notsent AND nosuchfield = 1");
    // An unknown count is an empty optional, kept apart from a real 0.
    EXPECT_EQ(count("varr_e09"), std::nullopt);
}

TEST_F(PlaceDataScreenTest, ButtonsFollowTheCountsAfterEachList)
{
    int format = 0;
    // Stands in for the list screen: it notes the format it was given and marks the first order as
    // sent, so the screen has a changed count to pick up.
    kw::core::addProcedure("xxe09xxx", [&format](kw::rt::ProcedureCall& c) {
        format = static_cast<int>(c.arg(0).number());
        kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
        hdr.go(1);
        hdr.replace("O_NOTSENT", Value::logical(false));
        hdr.flush();
        return Value();
    });
    auto* form = new kw::comm::Frm_xxexport;
    std::vector<Value> args{Value::numeric(1, 0)};
    ASSERT_TRUE(form->create(args));
    EXPECT_EQ(caption(form, "cmdCustomers"), "\\<Customers - 2");
    EXPECT_EQ(caption(form, "cmdOrders"), "\\<Orders - 2");
    EXPECT_EQ(kw::core::globalText("for8clause"), "n_notsent AND !EMPTY(n_id)");

    form->findChild<kw::classes::cmd_base*>("cmdOrders")->Click();
    EXPECT_EQ(format, 1) << "the list gets the screen's export format";
    EXPECT_EQ(caption(form, "cmdOrders"), "\\<Orders - 1");
    EXPECT_TRUE(enabled(form, "cmdOrders"));

    kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
    // The second order is the last one that counts. It is changed behind the screen's back, hence
    // the explicit recount.
    hdr.go(2);
    hdr.replace("O_NOTSENT", Value::logical(false));
    hdr.flush();
    form->recount();
    EXPECT_EQ(caption(form, "cmdOrders"), "\\<Orders") << "no count shown when none is left";
    EXPECT_FALSE(enabled(form, "cmdOrders"));
    form->findChild<kw::classes::cmd_base*>("cmdClose")->Click();
    EXPECT_FALSE(kw::core::globalValue("for9clause").isCharacter()) << "released on closing";
    // Closing leaves the object in place, so the test deletes it.
    delete form;
}

} // namespace
} // namespace kw::test
