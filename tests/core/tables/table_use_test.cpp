/*
 * Holds a table open for the length of a scope and checks what is left behind when the scope ends.
 * TableUse opens an area that was closed and closes it again in its destructor; an area the caller
 * had open keeps its place and its record. Open::Always differs from the default in opening and
 * selecting the area even when it is in use.
 */
#include "core/tables/table_use.h"

#include "core/tables/table_open.h"
#include "support/core_fixture_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace kw::core;

namespace {

class TableUseTest : public kw::test::CoreTablesTest {
protected:
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        standardFolder();
    }
};

TEST_F(TableUseTest, AClosedTableIsOpenForTheStepAndClosedAfterEvenOnAnError)
{
    for (const TableUse::Open when : {TableUse::Open::IfClosed, TableUse::Open::Always}) {
        {
            TableUse use(8, when);
            ASSERT_TRUE(use.open());
            EXPECT_EQ(use.area()->alias(), "CST");
        }
        EXPECT_FALSE(areas().used(8));
        try {
            TableUse use(8, when);
            // The exception leaves the scope of use, so the destructor has to close the area
            // before the handler runs.
            throw std::runtime_error("step failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(areas().used(8));
        // Closed early, it is not closed twice.
        TableUse use(8, when);
        use.close();
        EXPECT_FALSE(areas().used(8));
    }
}

TEST_F(TableUseTest, ATableTheCallerHoldsStaysOpenWhereItWas)
{
    xxopen(8);
    // Record 2 is a marker: a table closed and opened anew would stand elsewhere.
    areas().at(8).go(2);
    areas().select(9);
    {
        TableUse use(8);
        EXPECT_EQ(areas().selected(), 9) << "left alone";
        // Even an explicit close leaves the table open, because this object did not open it.
        use.close();
    }
    ASSERT_TRUE(areas().used(8));
    EXPECT_EQ(areas().at(8).recno(), 2u);
    {
        // Opening again moves the selection to area 8, yet the record pointer stays on 2 and the
        // area stays open afterwards.
        TableUse use(8, TableUse::Open::Always);
        EXPECT_EQ(areas().selected(), 8) << "opened again, which selects it";
    }
    ASSERT_TRUE(areas().used(8));
    EXPECT_EQ(areas().at(8).recno(), 2u);
}

TEST_F(TableUseTest, AMissingTableFileGivesNoArea)
{
    std::filesystem::remove(native("data/QEL/XXHEADER.DBF"));
    {
        TableUse use(9);
        EXPECT_FALSE(use.open());
        EXPECT_EQ(use.area(), nullptr);
    }
    EXPECT_FALSE(areas().used(9));
}

} // namespace
