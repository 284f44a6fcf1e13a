/*
 * Runs small pieces of stored code through an interpreter and checks that the table routines can
 * be called from it. Registration puts the routines into a registry by name, and the interpreter
 * finds them there. Interpreter and tests share the same work areas and global variables, so what
 * the code opens or assigns is checked directly from C++.
 */
#include "core/tables/register_tables.h"
#include "core/tables/table_paths.h"
#include "support/core_fixture_tables.h"
#include "support/error_of.h"

#include "runtime/lang/interpreter.h"
#include "runtime/expr/registry.h"

#include <gtest/gtest.h>

using kw::rt::Value;

namespace {

// The registry is filled before the interpreter is built on it and before the work areas receive a
// pointer to it.
class RegisteredTables : public kw::test::CoreTablesTest {
protected:
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        standardFolder();
        kw::core::registerTableProcedures(registry_);
        interp_ = std::make_unique<kw::rt::Interpreter>(areas().globals(), registry_, &areas().data());
        areas().setLanguage(&areas().globals(), &registry_);
    }
    void TearDown() override
    {
        // The work areas must drop their pointer to registry_ first, since this class's members
        // are destroyed before the base class part.
        areas().setLanguage(&areas().globals(), nullptr);
        interp_.reset();
        CoreTablesTest::TearDown();
    }
    // With valueMode the text is an expression whose value is returned; otherwise it is run as
    // statement lines.
    Value run(const std::string& text, bool valueMode = false) { return interp_->runLines(text, valueMode); }

    kw::rt::ProcedureRegistry registry_;
    std::unique_ptr<kw::rt::Interpreter> interp_;
};

TEST_F(RegisteredTables, EveryRoutineIsRegisteredByName)
{
    for (const char* name : {"XXOPEN", "XXDBPATH", "XXFILNAM", "XXSR", "SETORDERTO", "PUBLIC123", "XXINDEX", "XXINDEX2",
                             "XXKEYTAG", "XXREINDX", "XXFILUPD", "XXFILDEL"})
        EXPECT_NE(registry_.findProcedure(name), nullptr) << name;
}

TEST_F(RegisteredTables, StoredCodeOpensByNumberAndGetsTheNamesBack)
{
    // Both variables are passed by reference and start with values that cannot be mistaken for the
    // result: lcdb even changes from a number to text.
    run("lcal = 'passed in'\r\nlcdb = 0\r\nDO xxopen WITH 8, lcal, lcdb\r\n");
    EXPECT_EQ(areas().globals().get("lcal").text(), "cst");
    EXPECT_EQ(areas().globals().get("lcdb").text(), "XXCUSTMR");
    EXPECT_EQ(areas().selected(), 8);
    EXPECT_TRUE(run("xxopen(9)", true).logical());
    EXPECT_EQ(areas().selected(), 9);
    EXPECT_EQ(run("xxfilnam('data\\QEL\\xxcustmr.dbf')", true).text(), "xxcustmr.dbf");
    EXPECT_EQ(run("xxdbpath(1, 'xxheader')", true).text(), "data\\QEL\\xxheader");
}

TEST_F(RegisteredTables, StoredCodeOrdersRelatesAndDeclares)
{
    run("=xxopen(8)\r\n=setorderto('nxname')\r\n");
    EXPECT_EQ(areas().at(8).order(), "NXNAME");
    // The relation makes area 8 follow area 9, which is why cst.nxname below gives the customer of
    // the current header row.
    run("=xxsr(9, 'n', 8, 'n')\r\n=public123(9, 1, .T.)\r\n");
    EXPECT_EQ(areas().at(9).relationCount(), 1);
    EXPECT_EQ(run("o_id", true).text(), "_QEL000A1");
    EXPECT_EQ(run("cst.nxname", true).text().substr(0, 5), "Alpha");
}

TEST_F(RegisteredTables, ErrorsNameTheTableRoutine)
{
    run("=xxopen(9)\r\n");
    try {
        run("=setorderto('nosuch')\r\n");
        FAIL() << "no error";
    } catch (const kw::rt::RuntimeError& e) {
        // The stored code called setorderto, but the error names XXINDEX as its routine, together
        // with the area that was selected.
        EXPECT_EQ(e.context().routine, "XXINDEX");
        EXPECT_EQ(e.context().line, 70);
        EXPECT_EQ(e.context().workArea, 9);
    }
}

} // namespace
