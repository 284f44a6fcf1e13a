// The guarded record write: which key guard each work area asks for, what
// it hands the guard, a guard that refuses, and the write itself (memo
// fields included, on disk at once, the record and work area kept).
#include "core/tables/work_area_numbers.h"
#include "orders/settings/guarded_write.h"
#include "support/demo_program.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Checks gather_mvm by standing in for the guard procedure gather_tst with a recorder that notes
// each call and gives the reply held in answer. A test puts a blank record in place, sets public
// values named like its fields, calls gather_mvm and reads the field back from a reopened table.
// The recorder selects another work area on purpose, so the checks on selection and record number
// show that the write finds its own way back.
class GuardedWriteTest : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::core::addProcedure("gather_tst", [this](kw::rt::ProcedureCall& c) {
            guards += std::to_string(static_cast<int>(c.arg(0).number())) + c.arg(1).text() + " ";
            programs.push_back(c.arg(2).text());
            // Read during the call, because gather_wa has to name the area being written while the
            // guard runs.
            writtenArea = static_cast<int>(kw::core::globalValue("gather_wa").number());
            kw::rt::workAreas().select(kw::core::kHeaderArea); // the guard visits its host table
            return Value::logical(answer);
        });
    }

    // A text field of the table and the record the write goes to.
    std::string prepare(int wa, uint32_t& record)
    {
        kw::rt::WorkArea& w = area(wa);
        w.appendBlank();
        record = w.appendBlank();
        w.go(record);
        // Takes the first character field of at least 7 places, so that "written" fits uncut. An
        // empty name means the table has none, and the caller asserts against that.
        for (int i = 0; i < w.table().fieldCount(); ++i)
            if (w.table().fieldDef(i).type == 'C' && w.table().fieldDef(i).width >= 7)
                return w.table().fieldDef(i).name;
        return {};
    }
    std::string onDisk(int wa, uint32_t record, const std::string& field)
    {
        // Closing first makes the value come from a reopened table and not from the work area that
        // was written.
        kw::rt::workAreas().close(wa);
        kw::rt::WorkArea& w = area(wa);
        w.go(record);
        std::string s = w.value(field).text();
        // For an all-blank field find_last_not_of gives npos, and npos + 1 is 0, so the whole text
        // goes and the result is "".
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    std::string guards;
    std::vector<std::string> programs;
    int writtenArea = 0;
    bool answer = true;
};

TEST_F(GuardedWriteTest, EachTableAsksForItsGuards)
{
    // The expected text is the calls joined in order: "8n 9o " means key 8 was asked before key 9,
    // and "" that the guard was not called.
    const struct {
        int wa;
        const char* guards;
    } cases[] = {
        {kw::core::kCustomerArea, "8n "},        {kw::core::kHeaderArea, "8n 9o "},    {11, ""},
        {kw::core::kUniqueCustomersArea, "8n "}, {kw::core::kWorkingLinesArea, "9o "}, {kw::core::kDropShipArea, "9o "},
        {kw::core::kEmbroideryArea, "9o "},      {kw::core::kContactItemsArea, ""},
    };
    for (const auto& c : cases) {
        guards.clear();
        programs.clear();
        writtenArea = 0;
        uint32_t record = 0;
        const std::string field = prepare(c.wa, record);
        ASSERT_FALSE(field.empty()) << c.wa;
        kw::core::setPublic(field, text("written"));
        EXPECT_TRUE(kw::orders::gather_mvm("XXEDITCST")) << c.wa;
        globals().release(field);
        EXPECT_EQ(guards, c.guards) << c.wa;
        // Without a guard call programs is empty, and front() on it would be undefined.
        if (*c.guards) {
            EXPECT_EQ(writtenArea, c.wa);
            EXPECT_EQ(programs.front(), "XXEDITCST");
        }
        EXPECT_EQ(kw::rt::workAreas().selected(), c.wa);
        EXPECT_EQ(kw::rt::workAreas().at(c.wa).recno(), record);
        EXPECT_EQ(onDisk(c.wa, record, field), "written") << c.wa;
    }
}

TEST_F(GuardedWriteTest, RefusedWriteLeavesTheRecord)
{
    uint32_t record = 0;
    prepare(kw::core::kHeaderArea, record);
    kw::core::setPublic("oxnumber", text("12345"));
    kw::core::setPublic("oxinstr1", text("keep it dry"));
    answer = false;
    EXPECT_FALSE(kw::orders::gather_mvm());
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kHeaderArea);
    // Blank, as appended: the value 12345 never reached the record.
    EXPECT_EQ(onDisk(kw::core::kHeaderArea, record, "oxnumber"), "");
}

TEST_F(GuardedWriteTest, MemoFieldsAreWrittenToo)
{
    uint32_t record = 0;
    prepare(kw::core::kHeaderArea, record);
    kw::core::setPublic("oxprepnts", text("first line\r\nsecond line"));
    EXPECT_TRUE(kw::orders::gather_mvm());
    EXPECT_EQ(onDisk(kw::core::kHeaderArea, record, "oxprepnts"), "first line\r\nsecond line");
}

TEST_F(GuardedWriteTest, CloseOnRequest)
{
    area(kw::core::kCustomerArea);
    kw::orders::okclose(kw::core::kCustomerArea, false);
    EXPECT_TRUE(kw::rt::workAreas().used(kw::core::kCustomerArea));
    kw::orders::okclose(kw::core::kCustomerArea, true);
    EXPECT_FALSE(kw::rt::workAreas().used(kw::core::kCustomerArea));
}

} // namespace
} // namespace kw::test
