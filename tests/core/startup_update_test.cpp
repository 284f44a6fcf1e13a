// The program update on start: nothing without its flag; with it every
// upgrade once, in order, and the flag gone; a failed upgrade keeps it.
#include "core/table_upgrade.h"
#include "startup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

TEST_F(StartupTest, ProgramUpdateRunsOnlyWithItsFlag)
{
    std::vector<int> upgraded;
    kw::core::addProcedure("xxfilupd", [&](kw::rt::ProcedureCall& c) {
        upgraded.push_back(static_cast<int>(c.arg(0).number()));
        return Value::logical(true);
    });
    put(native("data/QEL/read_me.bug"));

    kw::core::xxupdkwl();
    EXPECT_TRUE(upgraded.empty());
    EXPECT_TRUE(exists(native("data/QEL/read_me.bug")));

    put(native("CONTROL/update/xxupdate.kwl"));
    kw::core::xxupdkwl();
    EXPECT_EQ(upgraded, (std::vector<int>{28, 43, 61, 62, 64, 95, 98, 343}));
    EXPECT_FALSE(exists(native("CONTROL/update/xxupdate.kwl")));
    EXPECT_FALSE(exists(native("data/QEL/read_me.bug")));
    EXPECT_EQ(ui_->waitWindowText(), "");

    upgraded.clear();
    kw::core::xxupdkwl();
    EXPECT_TRUE(upgraded.empty());
}

TEST_F(StartupTest, FailedProgramUpdateKeepsItsFlag)
{
    kw::core::addProcedure("xxfilupd", [](kw::rt::ProcedureCall& c) {
        if (c.arg(0).number() == 61)
            throw kw::rt::RuntimeError(39, "Data would be lost");
        return Value::logical(true);
    });
    put(native("CONTROL/update/xxupdate.kwl"));
    EXPECT_EQ(errorOf([] { kw::core::xxupdkwl(); }), 39);
    EXPECT_TRUE(exists(native("CONTROL/update/xxupdate.kwl")));
}

} // namespace
} // namespace kw::test
