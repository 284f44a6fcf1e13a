// The error handler's repair of the working line table from the spare copies.
#include "core/tables/table_open.h"
#include "core/tables/working_lines_repair.h"
#include "support/core_fixture_tables.h"

#include <gtest/gtest.h>

using namespace kw::core;

namespace {

class WorkingLinesRepair : public kw::test::CoreTablesTest {
protected:
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        standardFolder();
    }
};

TEST_F(WorkingLinesRepair, TheWorkingLinesComeBackFromTheSpareCopies)
{
    xxopen(1);
    EXPECT_FALSE(restoreWorkingLines());
    put(native("recover/xxitemt.dbf"), "spare table");
    // One spare file of the pair is not enough. The table must not be put back without its index,
    // so the call returns false and copies nothing.
    EXPECT_FALSE(restoreWorkingLines());
    EXPECT_FALSE(exists(native("data/QEL/xxitemt.dbf")));
    put(native("recover/xxitemt.cdx"), "spare index");
    // The spares hold plain text, not a real table, so the comparisons below check a copy byte for
    // byte.
    EXPECT_TRUE(restoreWorkingLines());
    EXPECT_EQ(slurp(native("data/QEL/xxitemt.dbf")), "spare table");
    EXPECT_EQ(slurp(native("data/QEL/xxitemt.cdx")), "spare index");
}

} // namespace
