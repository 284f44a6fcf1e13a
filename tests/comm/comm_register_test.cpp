// What communication offers by name, and stored code calling it.
#include "core/tables/table_open.h"
#include "support/comm_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

TEST_F(CommProgramTest, EveryRoutineIsRegisteredByName)
{
    for (const char* name :
         {"ZZ_KWL_DEV", "VENCLOSE", "KWLOPENDBF", "ENVRESET", "FIELD_FIND", "VENSCREEN", "KWLSETUP", "VRS_NUMBER",
          "WAIT_OMP", "BACKUP_INI", "BACKUP_STP", "EXITKWANTA", "ONSHUTDOWN", "PUSHMNUCLR", "PAB_TBR", "PARM_DEFA"})
        EXPECT_TRUE(kw::core::hasProcedure(name)) << name;
}

TEST_F(CommProgramTest, StoredCodeCallsTheSmallRoutines)
{
    kw::core::xxopen(8);
    EXPECT_TRUE(run("field_find('n_id ')", true).logical());
    EXPECT_FALSE(run("field_find('nosuch')", true).logical());
    EXPECT_EQ(run("backup_ini()", true).text(), "data\\QEL\\yybkstop.ini");
}

} // namespace
} // namespace kw::test
