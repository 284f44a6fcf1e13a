// The vendor switch: the chosen vendor becomes the one active row whatever
// the rows held before; Cancel changes nothing; a choice the vendor table
// does not hold changes no row. And the wait for a communication program.
#include "core/vendor_setup/vendor_pick.h"
#include "vendor_setup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class VendorPickTest : public VendorSetupTest {
protected:
    void SetUp() override
    {
        VendorSetupTest::SetUp();
        // Three vendors; the demo vendor and the third are marked active.
        for (const char* id : {"QEB", "QEC"}) {
            kw::rt::WorkArea& ven = area(kw::core::kVendorArea);
            ven.appendBlank();
            ven.replace("v_id", text(id));
            ven.replace("vnamel", text(std::string("Vendor ") + id));
            ven.replace("vactive", Value::logical(std::string(id) == "QEC"));
            ven.flush();
        }
        kw::core::addProcedure("pick_xxx", [this](kw::rt::ProcedureCall& c) {
            picked.push_back(c.arg(0).text() + "|" + c.arg(1).text());
            kw::core::setPublic("oc", Value::integer(answer));
            kw::core::setPublic("xxav", Value::integer(row));
            return Value::logical(true);
        });
        kw::core::addProcedure("venclose", [this](kw::rt::ProcedureCall&) {
            ++closed;
            return Value::logical(true);
        });
    }
    // The rows marked active, by vendor code.
    std::vector<std::string> active()
    {
        std::vector<std::string> out;
        for (const std::string& row : rowsOf(native("CONTROL/xxvendor.dbf"))) {
            const size_t vactive = 9;
            std::vector<std::string> cells;
            size_t from = 0;
            for (size_t bar; (bar = row.find('|', from)) != std::string::npos; from = bar + 1)
                cells.push_back(row.substr(from, bar - from));
            cells.push_back(row.substr(from));
            if (cells.size() > vactive && cells[vactive] == "T")
                out.push_back(cells[0]);
        }
        return out;
    }
    // The vendor list's row of a vendor code.
    int rowOf(const std::string& code)
    {
        const kw::rt::ArrayValue& a = *globals().get("xxvendora").arrayRef();
        for (int r = 1; r <= a.rows(); ++r)
            if (a.at(r, 3).text().rfind(code, 0) == 0)
                return r;
        return 0;
    }

    std::vector<std::string> picked;
    int answer = 1;
    int row = 0;
    int closed = 0;
};

TEST_F(VendorPickTest, TheChosenVendorIsTheOneActiveRow)
{
    kw::core::callProcedure("makearray", {text(kw::core::kVendorListId)});
    row = rowOf("QEB");
    ASSERT_GT(row, 0);
    kw::core::ven_pick();
    EXPECT_EQ(picked, std::vector<std::string>{"_QMV10VUTD|Pick a Vendor"});
    kw::rt::workAreas().closeAll();
    EXPECT_EQ(active(), std::vector<std::string>{"QEB"});
    EXPECT_EQ(closed, 1) << "the vendor tables are closed";
    EXPECT_TRUE(kw::core::globalFlag("gl_pick_a_vendor"));
}

TEST_F(VendorPickTest, CancelChangesNothing)
{
    answer = 2;
    row = 2;
    kw::core::ven_pick();
    kw::rt::workAreas().closeAll();
    EXPECT_EQ(active(), (std::vector<std::string>{"QEL", "QEC"}));
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(kw::core::globalFlag("gl_pick_a_vendor"));
}

TEST_F(VendorPickTest, AChoiceTheTableDoesNotHoldChangesNoRow)
{
    kw::rt::WorkArea& ven = area(kw::core::kVendorArea);
    ven.go(2);
    ven.setDeleted(true);
    ven.flush();
    for (uint32_t record : {0u, 2u, 4u, 99u}) {
        SCOPED_TRACE(record);
        EXPECT_EQ(errorOf([&] { kw::core::activateVendor(record); }), kw::rt::err::RecordOutOfRange);
    }
    // A list row that is not there is refused as well.
    kw::core::callProcedure("makearray", {text(kw::core::kVendorListId)});
    row = 40;
    EXPECT_EQ(errorOf([] { kw::core::ven_pick(); }), kw::rt::err::InvalidSubscript);
    kw::rt::workAreas().closeAll();
    EXPECT_EQ(active(), (std::vector<std::string>{"QEL", "QEC"}));
    EXPECT_EQ(closed, 0);
}

TEST_F(VendorPickTest, WaitingForTheCommunicationProgram)
{
    ui_->expectBox(kw::rt::answer::Ok, "Please wait until the communication program has finished");
    kw::core::callProcedure("wait_com", {Value::logical(true)});
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

} // namespace
} // namespace kw::test
