// What communication offers by name, and stored code calling it.
#include "core/tables/table_open.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/value/date.h"
#include "support/comm_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Stored code reaches these routines by name at run time, so a missing registration would not stop
// the build; the name is printed to show which one failed.
TEST_F(CommProgramTest, EveryRoutineIsRegisteredByName)
{
    for (const char* name :
         {"ZZ_KWL_DEV", "VENCLOSE",   "KWLOPENDBF", "ENVRESET",   "FIELD_FIND", "VENSCREEN",  "KWLSETUP", "VRS_NUMBER",
          "WAIT_OMP",   "BACKUP_INI", "BACKUP_STP", "EXITKWANTA", "ONSHUTDOWN", "PUSHMNUCLR", "PAB_TBR",  "PARM_DEFA",
          "DATEKEYS",   "DATEKEY",    "DATE628",    "TOL_ZERO",   "MAKXCURSOR", "FINDCODNAM", "DELARROW"})
        EXPECT_TRUE(kw::core::hasProcedure(name)) << name;
}

TEST_F(CommProgramTest, StoredCodeCallsTheSmallRoutines)
{
    // field_find looks in the table that is open and current, so one is opened first. The blank
    // after n_id does not spoil the match.
    kw::core::xxopen(8);
    EXPECT_TRUE(run("field_find('n_id ')", true).logical());
    EXPECT_FALSE(run("field_find('nosuch')", true).logical());
    // The leading zeros go and the text is filled up on the right to its old length: five
    // characters in, five out.
    EXPECT_EQ(run("tol_zero('00120')", true).text(), "120  ");
    // These settings put the two-digit year 26 into 2026, so 122126 read as month, day, year is 21
    // December 2026.
    kw::rt::settings().centuryBase = 20;
    kw::rt::settings().rollover = 6;
    EXPECT_EQ(run("date628('122126', .T.)", true).julianDay(), kw::rt::julianFromYmd(2026, 12, 21));
    EXPECT_EQ(run("date628('')", true).julianDay(), 0);
    EXPECT_EQ(run("backup_ini()", true).text(), "data\\QEL\\yybkstop.ini");
    const int made = static_cast<int>(run("makxcursor('curcst', 8)", true).number());
    EXPECT_EQ(made, areas().areaOf("curcst"));
    EXPECT_EQ(errorOf([this] { run("makxcursor('curcst', '8')", true); }), kw::rt::err::DataTypeMismatch);

    // datekeys notes which variable the keys work on, and datekey then steps it: half a month on
    // from the 14th is the 15th.
    run("cmdate = {^2026-03-14}\r\nDO datekeys WITH 'm.cmdate'\r\nDO datekey WITH 15");
    EXPECT_EQ(globals().get("cmdate").julianDay(), kw::rt::julianFromYmd(2026, 3, 15));
    EXPECT_TRUE(kw::rt::keyBindings().isBound("CTRL+UPARROW"));
    // An empty name removes the bindings, which are shared by the whole process and would
    // otherwise reach into later tests.
    run("DO datekeys WITH ''");
    EXPECT_FALSE(kw::rt::keyBindings().isBound("CTRL+UPARROW"));
}

} // namespace
} // namespace kw::test
