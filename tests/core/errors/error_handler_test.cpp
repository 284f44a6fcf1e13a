// The global error handler on the demo installation: stored code raises an
// error, the handler repairs, passes over, or logs it and ends the run.
#include "core/errors/error_handler.h"
#include "core/errors/error_log.h"
#include "core/tables/table_open.h"
#include "runtime/value/error_numbers.h"
#include "support/demo_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;
namespace err = kw::rt::err;

// Runs stored code against stub routines that fail on demand. How the handler decided is read from
// three traces: the number of calls, the value of gcAfter and the rows of the error log.
class ErrorHandlerTest : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::installErrorHandler();
    }

    // A routine of that name that fails once with the number while the work
    // area is selected, and does nothing when it runs again.
    void failOnce(const std::string& routine, int number, int workArea)
    {
        // The stub selects the work area before it throws, because the handler judges an error by
        // the area selected at that moment as well as by number and routine. The first call throws
        // and a second returns true, so calls_ stands at 2 after a retry and at 1 otherwise.
        program().registry.add(routine, [this, number, workArea](kw::rt::ProcedureCall&) {
            if (++calls_ == 1) {
                kw::rt::workAreas().select(workArea);
                throw kw::rt::RuntimeError(number, "Failure " + std::to_string(number));
            }
            return Value::logical(true);
        });
    }

    // Runs a program that calls the routine; answers whether the run ended.
    bool runCalling(const std::string& routine)
    {
        // gcAfter starts as 'no' and changes only if the line after the call is reached. A run
        // that ended leaves 'no'; one that was retried or passed over leaves 'went on'. Other
        // exceptions are not caught and fail the test.
        try {
            run("PUBLIC gcAfter\r\ngcAfter = 'no'\r\nDO " + routine + "\r\ngcAfter = 'went on'\r\n");
        } catch (const kw::rt::RunEnded& ended) {
            EXPECT_TRUE(ended.byErrorHandler());
            return true;
        }
        return false;
    }

    std::vector<std::string> logRows() { return rowsOf(native("CONTROL/xxerrlog.dbf")); }
    bool stopFile() { return exists(native("data/QEL/yybkstop.ini")); }

    // failOnce does not reset this, so a test that makes the stub fail a second time sets it back
    // to 0 first.
    int calls_ = 0;
};

// What the handler does with an error. Retried runs the failing call again, WentOn continues with
// the line after it, and LoggedAndEnded writes a log row and throws RunEnded.
enum class Outcome { Retried, WentOn, LoggedAndEnded };

TEST_F(ErrorHandlerTest, KnownCasesRepairPassOverOrLogAndEnd)
{
    struct Case {
        const char* name;
        int number;
        const char* routine;
        int workArea;
        Outcome outcome;
        const char* box;   // a fragment of the box shown first, or ""
        bool programError; // the "Kwanta Program Error" box
        bool stop;         // the backup stop file
    };
    // The same number can lead to different outcomes: a missing tag in ITEMTMAKEB is passed over
    // in work area 12 but ends the run in area 11. The stop file goes with the errors that point
    // at a table's data, such as NotATable or ReadError, and not with a type mismatch or
    // IoFailure.
    const Case cases[] = {
        {"missing index while opening", err::StructuralIndexMissing, "XXOPEN", 12, Outcome::LoggedAndEnded,
         "The index file of work area 12 is missing", false, false},
        {"missing index elsewhere", err::StructuralIndexMissing, "OTHER", 12, Outcome::LoggedAndEnded, "", true, false},
        {"variable missing in the tag builder", err::VariableNotFound, "XXKEYTAG", 27, Outcome::WentOn, "", false,
         false},
        {"variable missing elsewhere", err::VariableNotFound, "OTHER", 27, Outcome::LoggedAndEnded, "", true, false},
        {"tag missing in the working lines", err::TagNotFound, "ITEMTMAKEB", 12, Outcome::WentOn, "", false, false},
        {"tag missing in another area", err::TagNotFound, "ITEMTMAKEB", 11, Outcome::LoggedAndEnded, "", true, false},
        {"printer not ready", err::PrinterNotReady, "ANYWHERE", 0, Outcome::WentOn, "printer is not ready", false,
         false},
        {"not a table: a data error", err::NotATable, "OTHER", 8, Outcome::LoggedAndEnded, "", true, true},
        {"memo file invalid", err::MemoFileInvalid, "OTHER", 8, Outcome::LoggedAndEnded, "", true, true},
        {"no table open", err::NoTableOpen, "OTHER", 8, Outcome::LoggedAndEnded, "", true, true},
        {"read error", err::ReadError, "OTHER", 8, Outcome::LoggedAndEnded, "", true, true},
        {"working lines without spare copy", err::NotATable, "XXOPEN", 12, Outcome::LoggedAndEnded, "", true, true},
        {"type mismatch", err::DataTypeMismatch, "OTHER", 8, Outcome::LoggedAndEnded, "", true, false},
        {"input/output elsewhere", err::IoFailure, "XXOPEN", 8, Outcome::LoggedAndEnded, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed afresh for each case: once a run has ended, a further error cancels at once
        // with nothing shown, so the cases after the first ended one would never see their boxes.
        kw::core::installErrorHandler();
        std::filesystem::remove(native("CONTROL/xxerrlog.dbf.keep"));
        // The file a former case left would count for this one. Removing a file that is not there
        // is no error for std::filesystem::remove.
        std::filesystem::remove(native("data/QEL/yybkstop.ini"));
        // The log keeps growing from case to case, so each case compares with the count before it.
        const size_t rowsBefore = logRows().size();
        calls_ = 0;
        failOnce(c.routine, c.number, c.workArea);
        if (*c.box)
            ui_->expectBox(kw::rt::answer::Ok, c.box);
        // The box text begins with number and routine, so a type mismatch in OTHER is awaited as
        // "9:OTHER:". It is queued after the case's own box, if there is one.
        if (c.programError)
            ui_->expectBox(kw::rt::answer::Ok, std::to_string(c.number) + ":" + c.routine + ":");
        const bool ended = runCalling(c.routine);
        // Takes the stub away, so that a routine such as XXOPEN does not keep failing on behalf of
        // an earlier case.
        program().registry.remove(c.routine);

        EXPECT_EQ(ended, c.outcome == Outcome::LoggedAndEnded);
        EXPECT_EQ(calls_, c.outcome == Outcome::Retried ? 2 : 1);
        EXPECT_EQ(kw::core::globalText("gcAfter"), ended ? "no" : "went on");
        const auto rows = logRows();
        // Has to stop the test on a wrong count, since rows.back() below needs at least one row.
        ASSERT_EQ(rows.size(), rowsBefore + (ended ? 1 : 0));
        if (ended) {
            // Rows are joined with bars, so a fragment like "|9|OTHER|" also proves that number
            // and routine stand in neighbouring columns.
            EXPECT_NE(rows.back().find("|" + std::to_string(c.number) + "|" + c.routine + "|"), std::string::npos)
                << rows.back();
            EXPECT_FALSE(kw::core::globalFlag("do_vendor"));
            EXPECT_TRUE(kw::core::runEndedByErrorHandler());
        }
        // Compared both ways: a stop file written for an error that does not call for one fails
        // just like a missing one.
        EXPECT_EQ(stopFile(), c.stop);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
    }
}

TEST_F(ErrorHandlerTest, TheProgramErrorBoxNamesTheErrorAndItsPlace)
{
    ui_->expectBox(kw::rt::answer::Ok, "Kwanta");
    bool ended = false;
    try {
        // The second line adds a character value to a number, error 9, so the box must begin with
        // "9:TESTPRG:2:".
        run("x = 1\r\ny = x + 'a'\r\n");
    } catch (const kw::rt::RunEnded&) {
        ended = true;
    }
    ASSERT_TRUE(ended);
    ASSERT_FALSE(ui_->shown().empty());
    const auto& box = ui_->shown().back();
    EXPECT_EQ(box.title, "Kwanta Program Error");
    EXPECT_EQ(box.boxType, 16);
    // rfind from position 0 can match only at the very start, so this tests how the text begins,
    // not merely what it contains.
    EXPECT_EQ(box.text.rfind("9:TESTPRG:2:", 0), 0u) << box.text;
    EXPECT_NE(box.text.find("\ry = x + 'a'\r\r"), std::string::npos) << box.text;
    // Once ended, a further error cancels at once, with nothing shown.
    const size_t shown = ui_->shown().size();
    // The handler is not installed again here, so the ended state still holds. The second error
    // throws RunEnded without a box and without a second log row.
    EXPECT_THROW(run("z = nosuch\r\n"), kw::rt::RunEnded);
    EXPECT_EQ(ui_->shown().size(), shown);
    EXPECT_EQ(logRows().size(), 1u);
}

TEST_F(ErrorHandlerTest, TheIndexOfTheTableBeingOpenedIsErasedAndTheOpenRetried)
{
    // Work area 8 belongs to this table, so its index is the one the handler has to erase before
    // it lets the open run again.
    put(native("data/QEL/XXCUSTMR.cdx"), "not an index of this table");
    failOnce("XXOPEN", err::IndexMismatch, 8);
    EXPECT_FALSE(runCalling("XXOPEN"));
    EXPECT_EQ(calls_, 2);
    EXPECT_FALSE(exists(native("data/QEL/XXCUSTMR.cdx")));
    EXPECT_TRUE(logRows().empty());

    // Nothing to erase: the open would only fail again.
    calls_ = 0;
    // The stub is still registered and fails again now that calls_ is 0. With the index already
    // gone the handler does not retry; it shows error 114, logs it and ends the run, which keeps a
    // lasting fault from looping.
    ui_->expectBox(kw::rt::answer::Ok, "114:XXOPEN:");
    EXPECT_TRUE(runCalling("XXOPEN"));
    EXPECT_EQ(logRows().size(), 1u);
}

TEST_F(ErrorHandlerTest, TheWorkingLinesComeBackFromTheSpareCopyAndTheDamagedFileIsKept)
{
    const auto fields = {field("I_ID", 'C', 6), field("NZTU", 'N', 6)};
    // The spare copy holds a single row, SPARE1 with 1, which cannot be mistaken for the text of
    // the damaged file. Finding it later in the data folder proves the copy was taken.
    makeTable(native("recover/xxitemt.dbf"), fields, {{Value::character("SPARE1"), Value::numeric(1, 0)}});
    put(native("recover/xxitemt.cdx"), "");
    put(native("data/QEL/xxitemt.dbf"), "damaged lines");
    // The real table opener meets the damaged file.
    ui_->expectBox(kw::rt::answer::Ok, "Lines that were not saved are lost");
    // No stub this time: the open itself raises the error, and ALIAS() shows that the retried open
    // left the working lines selected.
    run("PUBLIC gcAfter\r\n=xxopen(12)\r\ngcAfter = ALIAS()\r\n");
    EXPECT_EQ(kw::core::globalText("gcAfter"), "ITT");
    // Closed first, so that the restored table is then read from its file rather than through the
    // work area.
    kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
    EXPECT_EQ(rowsOf(native("data/QEL/xxitemt.dbf")), std::vector<std::string>{"SPARE1|1"});
    EXPECT_EQ(slurp(native("data/QEL/xxitemt_bad.dbf")), "damaged lines");
    EXPECT_TRUE(logRows().empty()) << "a repair is not logged";
    EXPECT_FALSE(stopFile());
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(ErrorHandlerTest, InputOutputFailureOfAreaThirtyAsksToRetry)
{
    struct Case {
        int answer;
        int calls;
        int concan;
    };
    // Retry runs the open again, giving 2 calls and concan 1; Cancel leaves it at 1 call with
    // concan 2. Stored code goes on in both cases, so concan is how it can tell them apart.
    for (const Case c : {Case{kw::rt::answer::Retry, 2, 1}, Case{kw::rt::answer::Cancel, 1, 2}}) {
        SCOPED_TRACE(c.answer);
        calls_ = 0;
        failOnce("XXOPEN", err::IoFailure, 30);
        ui_->expectBox(c.answer, "choose Retry");
        EXPECT_FALSE(runCalling("XXOPEN"));
        EXPECT_EQ(calls_, c.calls);
        EXPECT_EQ(kw::core::globalValue("concan").number(), c.concan);
    }
    EXPECT_TRUE(logRows().empty());
}

TEST_F(ErrorHandlerTest, TheEditionAnswersFirst)
{
    int asked = 0;
    double answer = 0;
    std::string sawProgram;
    // The edition's program is found by name, "xxerr" followed by the vendor code QEL. The stub
    // reads answer by reference, so setting the variable later changes what it replies.
    program().registry.addProgram("xxerrQEL", [&](kw::rt::ProcedureCall&) {
        ++asked;
        sawProgram = kw::core::globalText("xprogram");
        return Value::numeric(answer, 0);
    });
    // 1 retries, 2 goes on: nothing is logged or shown.
    answer = 1;
    failOnce("FAILER", err::DataTypeMismatch, 8);
    EXPECT_FALSE(runCalling("FAILER"));
    EXPECT_EQ(calls_, 2);
    EXPECT_EQ(sawProgram, "FAILER");
    answer = 2;
    // The routine does not exist, so the DO line itself fails; answer 2 carries on with the line
    // after it.
    EXPECT_FALSE(runCalling("nosuchroutine"));
    EXPECT_EQ(kw::core::globalText("gcAfter"), "went on");
    EXPECT_TRUE(logRows().empty());
    EXPECT_EQ(asked, 2);

    // With the vendor table closed no edition is asked, whatever the folder.
    kw::rt::workAreas().close(kw::core::kVendorArea);
    calls_ = 0;
    failOnce("FAILER", err::DataTypeMismatch, 8);
    ui_->expectBox(kw::rt::answer::Ok, "9:FAILER:");
    EXPECT_TRUE(runCalling("FAILER"));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(logRows().size(), 1u);
}

TEST_F(ErrorHandlerTest, AnErrorInsideTheHandlerEndsWithWhatIsKnown)
{
    // The error log is damaged: the handler cannot log and never runs again.
    put(native("CONTROL/xxerrlog.dbf"), "not a table");
    int asked = 0;
    program().registry.addProgram("xxerrQEL", [&](kw::rt::ProcedureCall&) {
        ++asked;
        return Value::numeric(0, 0);
    });
    ui_->expectBox(kw::rt::answer::Ok, "could not be logged");
    bool ended = false;
    try {
        run("y = 1 + 'a'\r\n");
    } catch (const kw::rt::RunEnded& e) {
        ended = e.byErrorHandler();
    }
    EXPECT_TRUE(ended);
    // One question only: the second error, raised while logging, did not start the handler over
    // again.
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(ui_->shown().empty());
    EXPECT_EQ(ui_->shown().back().text.rfind("9:TESTPRG:1:", 0), 0u) << ui_->shown().back().text;
    // When the table cannot take the row, the same text goes to a plain file beside it.
    const std::string fallback = slurp(native("CONTROL/xxerrlog.txt"));
    EXPECT_NE(fallback.find("9:TESTPRG:1:"), std::string::npos) << fallback;
    EXPECT_FALSE(kw::core::globalFlag("do_vendor"));
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(ErrorHandlerTest, TheLoggedRowCarriesTheCallStack)
{
    // The error arises six calls deep. The column leaves out the failing P6 and its two nearest
    // callers, P5 and P4, and lists the rest from the inside out: "P3 | P2 | P1 |".
    ui_->expectBox(kw::rt::answer::Ok, "12:P6:");
    EXPECT_THROW(run("DO p1\r\n"
                     "PROCEDURE p1\r\n DO p2\r\n"
                     "PROCEDURE p2\r\n DO p3\r\n"
                     "PROCEDURE p3\r\n DO p4\r\n"
                     "PROCEDURE p4\r\n DO p5\r\n"
                     "PROCEDURE p5\r\n DO p6\r\n"
                     "PROCEDURE p6\r\n x = nosuch\r\n"),
                 kw::rt::RunEnded);
    auto t = kw::rt::TableFile::open(native("CONTROL/xxerrlog.dbf"), kw::rt::OpenMode::Shared, true);
    ASSERT_EQ(t->recordCount(), 1u);
    t->go(1);
    std::string stack = t->value("XCALLSTACK").text();
    // Cuts the padding of the fixed-width field. For a field of blanks alone find_last_not_of
    // gives npos, and npos + 1 is 0, so the whole text is erased.
    stack.erase(stack.find_last_not_of(' ') + 1);
    EXPECT_EQ(stack, "P3 | P2 | P1 |");
    EXPECT_EQ(t->value("XDATE").julianDay(), kw::core::todayJulian());
    EXPECT_EQ(t->value("XSELECT").number(), kw::rt::workAreas().selected());
}

TEST_F(ErrorHandlerTest, YyerrxxxGivesAnOlderLogItsCallStackColumn)
{
    // The log as it was before the column existed, with two rows to show which of them is filled.
    makeTable(native("CONTROL/xxerrlog.dbf"), {field("XMESSAGE", 'C', 60), field("XERROR", 'N', 6)},
              {{Value::character("old"), Value::numeric(5, 0)}, {Value::character("last"), Value::numeric(7, 0)}});
    run("DO q1\r\nPROCEDURE q1\r\n DO q2\r\nPROCEDURE q2\r\n DO q3\r\nPROCEDURE q3\r\n DO q4\r\n"
        "PROCEDURE q4\r\n DO q5\r\nPROCEDURE q5\r\n =yyerrxxx()\r\n");
    EXPECT_EQ(fieldsOf(native("CONTROL/xxerrlog.dbf")).back(), "XCALLSTACK:C200");
    // The old rows survive the change of structure and only the last one receives the stack. As
    // above the three innermost routines, Q5, Q4 and Q3, are left out.
    EXPECT_EQ(rowsOf(native("CONTROL/xxerrlog.dbf")), (std::vector<std::string>{"old|5|", "last|7|Q2 | Q1 |"}));
}

} // namespace
} // namespace kw::test
