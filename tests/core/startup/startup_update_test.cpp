// The program update on start: nothing without its flag; with it the
// delivered tables are put in place once and the flag is gone; an update
// that cannot be applied keeps its flag for the next start.
#include "core/messages/messages.h"
#include "startup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class ProgramUpdate : public StartupTest {
protected:
    // The delivered copies of the eight upgraded tables, but `skip`.
    void deliver(const std::string& skip = {})
    {
        const std::vector<std::pair<std::string, std::string>> tables = {
            {"CONTROL", "xxerrlog"}, {"CONTROL", "xxexclog"}, {"contact", "XXUNION"},  {"contact", "xxunicon"},
            {"contact", "xxsched"},  {"CONTROL", "xxtagctl"}, {"CONTROL", "xxprefsi"}, {"CONTROL", "ssftplog"}};
        for (const auto& [folder, db] : tables)
            if (db != skip)
                makeTable(native(folder + "/update/" + db + ".dbf"), {field("U_NOTE", 'C', 12)},
                          {{Value::character("delivered")}});
        std::filesystem::create_directories(native("contact"));
    }
};

TEST_F(ProgramUpdate, RunsOnlyWithItsFlag)
{
    deliver();
    put(native("data/QEL/read_me.bug"));

    kw::core::xxupdkwl();
    EXPECT_EQ(rowsOf(native("CONTROL/xxprefsi.dbf")), std::vector<std::string>{}) << "the installed table stays";
    EXPECT_TRUE(exists(native("data/QEL/read_me.bug")));

    put(native("CONTROL/update/xxupdate.kwl"));
    kw::core::xxupdkwl();
    EXPECT_FALSE(exists(native("CONTROL/update/xxupdate.kwl")));
    EXPECT_FALSE(exists(native("data/QEL/read_me.bug")));
    for (const char* t :
         {"CONTROL/xxerrlog.dbf", "CONTROL/xxexclog.dbf", "contact/XXUNION.dbf", "contact/xxunicon.dbf",
          "contact/xxsched.dbf", "CONTROL/xxtagctl.dbf", "CONTROL/xxprefsi.dbf", "CONTROL/ssftplog.dbf"})
        EXPECT_TRUE(exists(native(t))) << t;
    // The control tables' key tags are replaced by the delivered rows.
    EXPECT_EQ(rowsOf(native("CONTROL/xxtagctl.dbf")), std::vector<std::string>{"delivered"});
    EXPECT_EQ(ui_->waitWindowText(), "");
    ASSERT_FALSE(ui_->waitWindows().empty());
    EXPECT_EQ(ui_->waitWindows().back().text, kw::core::get_messag("_0230R7NF4").text);
}

TEST_F(ProgramUpdate, UpdateThatCannotBeAppliedKeepsItsFlag)
{
    deliver("XXUNION");
    put(native("CONTROL/update/xxupdate.kwl"));
    EXPECT_EQ(errorOf([] { kw::core::xxupdkwl(); }), kw::rt::err::FileNotFound);
    EXPECT_TRUE(exists(native("CONTROL/update/xxupdate.kwl")));
}

} // namespace
} // namespace kw::test
