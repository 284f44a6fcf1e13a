// The error model: what the handler receives, retry, continue, cancel, an
// error inside the handler, and errors with no handler installed.
#include "tests/runtime/lang/interp_fixture.h"

namespace kwtest {
namespace {

// A routine that fails the first `failures` times it is called.
struct Flaky {
    // Counts failing calls too, so it tells how often the calling statement ran.
    int calls = 0;
    int failures = 1;
    void install(ProcedureRegistry& reg)
    {
        // The routine captures this, so the Flaky object must stay alive and in place for as long
        // as the registry may call it.
        reg.add("flaky", [this](ProcedureCall&) -> Value {
            // With failures at 1, the first call raises calls to 1 and throws; the second raises
            // it to 2 and returns true.
            if (++calls <= failures)
                throw RuntimeError(err::IoFailure, "Input/output failure.");
            return Value::logical(true);
        });
    }
};

TEST(InterpErrors, RetryRunsTheFailingStatementAgain)
{
    InterpFixture f;
    Flaky flaky;
    flaky.install(f.reg);
    std::vector<ErrorInfo> seen;
    // This handler answers Retry without a limit; the program ends only because flaky succeeds on
    // its second call.
    f.in.setErrorHandler([&](const ErrorInfo& e) {
        seen.push_back(e);
        return ErrorAnswer::Retry;
    });
    f.g.setPublic("n", Value::numeric(0, 0));
    f.program("n = n + 1\r\n=flaky()\r\nn = n + 10");
    EXPECT_EQ(flaky.calls, 2);
    // 0 + 1 + 10 is 11. A retry that restarted the program from the top would add the first 1
    // twice and give 12.
    EXPECT_EQ(f.num("n"), 11); // the statements around ran once each
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].number, err::IoFailure);
    EXPECT_EQ(seen[0].routine, "FLAKY"); // the C++ routine names itself
}

TEST(InterpErrors, RetryFromAnOnErrorProcedure)
{
    InterpFixture f;
    Flaky flaky;
    flaky.install(f.reg);
    f.g.setPublic("gcSeen", Value::character(""));
    // The arguments after WITH are evaluated when the error occurs, so they describe the failure
    // and not the handler procedure.
    f.program("ON ERROR DO onerr WITH ERROR(), MESSAGE(), PROGRAM(), LINENO(), MESSAGE(1)\r\n"
              "x = 1\r\n"
              "ok = flaky()   && fails once\r\n"
              "ON ERROR\r\n"
              "PROCEDURE onerr\r\n"
              "PARAMETERS nerr, cmsg, cprog, nline, csource\r\n"
              "gcSeen = gcSeen + TRANSFORM(nerr) + '|' + cprog + '|' + TRANSFORM(nline) + '|' + csource + ';'\r\n"
              "RETRY\r\n");
    EXPECT_EQ(flaky.calls, 2);
    EXPECT_EQ(f.text("gcSeen"), "1002|FLAKY|0|;");
    // The bare ON ERROR in the program's fourth line has removed the handler.
    EXPECT_FALSE(f.in.hasErrorHandler());
}

TEST(InterpErrors, ContinueGoesOnAfterTheFailingStatement)
{
    InterpFixture f;
    // The table is there only to give the error a work area to report; the program never reads it.
    f.data.open(3, "cst", {{"CNAME", 'C', 10}});
    f.data.selectArea(3);
    std::vector<ErrorInfo> seen;
    f.in.setErrorHandler([&](const ErrorInfo& e) {
        seen.push_back(e);
        return ErrorAnswer::Continue;
    });
    f.g.setPublic("n", Value::numeric(0, 0));
    f.program("n = 1\r\nIF .T.\r\n  n = nosuch\r\n  n = n + 10\r\nENDIF\r\nn = n * 2");
    // The failed assignment leaves n at 1, and the run goes on inside the same IF block: (1 + 10)
    // * 2 is 22. Leaving the block at the error would give 2.
    EXPECT_EQ(f.num("n"), 22);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].number, err::VariableNotFound);
    EXPECT_EQ(seen[0].message, "Variable 'NOSUCH' is not found.");
    EXPECT_EQ(seen[0].routine, "TESTPRG");
    // Lines count from 1 and include the IF line. The source comes without its indentation.
    EXPECT_EQ(seen[0].line, 3);
    EXPECT_EQ(seen[0].workArea, 3);
    EXPECT_EQ(seen[0].source, "n = nosuch");
}

TEST(InterpErrors, ContinueInsideACalledProcedure)
{
    InterpFixture f;
    // The command is only stored here and runs when an error occurs, so gnErrors may be published
    // afterwards.
    f.in.setErrorCommand("gnErrors = gnErrors + 1");
    f.g.setPublic("gnErrors", Value::numeric(0, 0));
    f.g.setPublic("gcTrail", Value::character(""));
    f.program("DO inner\r\ngcTrail = gcTrail + 'B'\r\n"
              "PROCEDURE inner\r\n  y = 1 / 0\r\n  gcTrail = gcTrail + 'A'\r\nENDPROC");
    // 'A' stands after the failing division, so inner went on with its next line and then returned
    // to its caller, which added 'B'. Giving up the procedure at the error would leave just "B".
    EXPECT_EQ(f.text("gcTrail"), "AB");
    EXPECT_EQ(f.num("gnErrors"), 1);
    EXPECT_EQ(f.in.lastError().routine, "INNER");
    EXPECT_EQ(f.in.lastError().line, 4);
}

TEST(InterpErrors, AnErrorInsideTheHandlerDoesNotLoop)
{
    InterpFixture f;
    f.g.setPublic("gnCalls", Value::numeric(0, 0));
    f.g.setPublic("n", Value::numeric(0, 0));
    try {
        f.program("ON ERROR DO badhandler\r\nn = nosuch\r\nn = 5\r\n"
                  "PROCEDURE badhandler\r\n  gnCalls = gnCalls + 1\r\n  z = 1 / 0\r\n");
        ADD_FAILURE() << "the handler's error must reach the caller";
    } catch (const RuntimeError& e) {
        // The handler's own error reaches the caller in place of the one it was called for, which
        // was VariableNotFound.
        EXPECT_EQ(e.number(), err::DivisionByZero);
        EXPECT_EQ(e.context().routine, "BADHANDLER");
    }
    EXPECT_EQ(f.num("gnCalls"), 1);
    EXPECT_EQ(f.num("n"), 0); // nothing after the failing statement ran
    // The flag must also be cleared when an exception leaves the handler, not just when the
    // handler returns an answer.
    EXPECT_FALSE(f.in.handlingError());

    // A C++ handler that throws: the same.
    InterpFixture h;
    int calls = 0;
    h.in.setErrorHandler([&](const ErrorInfo&) -> ErrorAnswer {
        ++calls;
        // This throws, so the return below is not reached and the interpreter gets no answer.
        h.in.runLines("q = alsonosuch");
        return ErrorAnswer::Continue;
    });
    // Both errors carry the same number, so the number cannot tell them apart; the count of calls
    // below shows that the handler was not entered again.
    EXPECT_EQ(h.errorOf([&] { h.program("x = nosuch\r\nx = 2"); }), err::VariableNotFound);
    EXPECT_EQ(calls, 1);
}

TEST(InterpErrors, CancelEndsTheWholeRun)
{
    InterpFixture f;
    f.in.setErrorHandler([](const ErrorInfo&) { return ErrorAnswer::Cancel; });
    f.g.setPublic("n", Value::numeric(0, 0));
    // Cancel ends the caller along with inner: neither n = 1 in the procedure nor n = 9 after the
    // DO runs, so n stays 0.
    EXPECT_THROW(f.program("DO inner\r\nn = 9\r\nPROCEDURE inner\r\nx = nosuch\r\nn = 1"), RunEnded);
    EXPECT_EQ(f.num("n"), 0);
    EXPECT_EQ(f.in.callStack().depth(), 0);
    EXPECT_EQ(f.g.depth(), 0);
    // CANCEL and QUIT as commands; ON SHUTDOWN keeps its command for the
    // program's end.
    InterpFixture c;
    EXPECT_THROW(c.in.runLines("CANCEL"), RunEnded);
    try {
        c.in.runLines("ON SHUTDOWN DO onshutdown\r\nQUIT\r\nx = 1");
        ADD_FAILURE();
    } catch (const RunEnded& e) {
        EXPECT_EQ(e.reason(), RunEnded::Reason::Quit);
    }
    EXPECT_EQ(c.in.shutdownCommand(), "DO onshutdown");
    bool ran = false;
    // The routine is registered only after QUIT has ended the run. The stored command is therefore
    // looked up when runShutdownCommand() runs it, not when ON SHUTDOWN is read.
    c.reg.add("onshutdown", [&](ProcedureCall&) {
        ran = true;
        return Value::logical(true);
    });
    EXPECT_TRUE(c.in.runShutdownCommand());
    EXPECT_TRUE(ran);
}

TEST(InterpErrors, AnEndTheHandlerBroughtAboutSaysSo)
{
    // Whoever runs the text reports the handled error only when the handler
    // ended the run: by its answer, or by CANCEL or QUIT inside it.
    struct Case {
        const char* text;
        bool byHandler;
        RunEnded::Reason reason;
    };
    const Case cases[] = {
        {"CANCEL", false, RunEnded::Reason::Cancel},
        {"QUIT", false, RunEnded::Reason::Quit},
        {"ON ERROR DO h\r\nx = nosuch\r\nPROCEDURE h\r\n  CANCEL", true, RunEnded::Reason::Cancel},
        {"ON ERROR DO h\r\nx = nosuch\r\nPROCEDURE h\r\n  QUIT", true, RunEnded::Reason::Quit},
        // The handler went on; the text ended itself later.
        {"ON ERROR y = 1\r\nx = nosuch\r\nCANCEL", false, RunEnded::Reason::Cancel},
    };
    for (const Case& c : cases) {
        // A new interpreter for each case, so that an ON ERROR set by one text cannot handle the
        // errors of the next.
        InterpFixture f;
        try {
            f.program(c.text);
            ADD_FAILURE() << c.text;
        } catch (const RunEnded& e) {
            EXPECT_EQ(e.byErrorHandler(), c.byHandler) << c.text;
            EXPECT_EQ(e.reason(), c.reason) << c.text;
        }
    }
    InterpFixture answer;
    answer.in.setErrorHandler([](const ErrorInfo&) { return ErrorAnswer::Cancel; });
    try {
        answer.program("x = nosuch");
        ADD_FAILURE();
    } catch (const RunEnded& e) {
        EXPECT_TRUE(e.byErrorHandler());
        // The handled error is still available after the run has ended, so the caller can report
        // it together with its line.
        EXPECT_EQ(answer.in.lastError().number, err::VariableNotFound);
        EXPECT_EQ(answer.in.lastError().line, 1);
    }
}

TEST(InterpErrors, WithoutAHandlerTheErrorReachesTheCaller)
{
    InterpFixture f;
    f.data.open(7, "ord", {{"ONUM", 'C', 6}});
    f.data.selectArea(7);
    try {
        f.program("x = 1\r\nDO inner\r\nPROCEDURE inner\r\n  y = 2\r\n  y = undefinedvalue + 1");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        // With no handler to receive an ErrorInfo, the same details are taken from the exception,
        // which carries the place of the error.
        const ErrorInfo i = errorInfoOf(e);
        EXPECT_EQ(i.number, err::VariableNotFound);
        EXPECT_EQ(i.routine, "INNER");
        EXPECT_EQ(i.line, 5);
        EXPECT_EQ(i.workArea, 7);
        EXPECT_EQ(i.source, "y = undefinedvalue + 1");
    }
    // Frames and the call stack are unwound.
    EXPECT_EQ(f.g.depth(), 0);
    EXPECT_EQ(f.in.callStack().depth(), 0);
}

TEST(InterpErrors, CxxStepsOfferTheirErrors)
{
    InterpFixture f;
    // No handler: the step's caller keeps the error.
    RuntimeError plain(err::IoFailure, "Input/output failure.");
    // An empty optional means that no handler took the error, which is different from any answer a
    // handler could give.
    EXPECT_FALSE(f.in.offerError(plain).has_value());

    int answers = 0;
    f.in.setErrorHandler([&](const ErrorInfo& e) {
        EXPECT_EQ(e.routine, "XXOPEN");
        // The first offer is answered with Retry and the second with Continue, so the loop below
        // makes two attempts and then leaves.
        return ++answers == 1 ? ErrorAnswer::Retry : ErrorAnswer::Continue;
    });
    // A C++ routine that retries its own step as the handler says.
    int attempts = 0;
    f.reg.add("xxopen", [&](ProcedureCall&) {
        for (;;) {
            try {
                ++attempts;
                throw RuntimeError(err::IndexMismatch, "Index does not match the table.");
            } catch (RuntimeError& e) {
                // The place must be noted before the error is offered, because the handler reads
                // the routine name from it.
                noteErrorPlace(e, "XXOPEN", 0, 30, "");
                const std::optional<ErrorAnswer> a = f.in.offerError(e);
                // Without an answer the same exception goes on to the caller, with the place just
                // noted.
                if (!a)
                    throw;
                if (*a != ErrorAnswer::Retry)
                    break;
            }
        }
        return Value::logical(true);
    });
    f.in.runLines("=xxopen()");
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(answers, 2);
}

TEST(InterpErrors, TheHandlerSeesWhereTheErrorHappened)
{
    InterpFixture f;
    f.g.setPublic("gcWhere", Value::character(""));
    // The handler is a plain assignment here. PROGRAM(), LINENO() and MESSAGE(1) inside it give
    // the failing routine, line and source, although the command itself was set in the main
    // program.
    f.program("ON ERROR gcWhere = PROGRAM() + ':' + TRANSFORM(LINENO()) + ':' + MESSAGE(1)\r\n"
              "DO inner\r\nON ERROR\r\n"
              "PROCEDURE inner\r\n  a = 1\r\n  b = a + 'x'\r\n");
    EXPECT_EQ(f.text("gcWhere"), "INNER:6:b = a + 'x'");
}

} // namespace
} // namespace kwtest
