// Broken command lines and programs are syntax or run-time errors with the
// place they were found, never a crash or a half-run command.
#include "runtime/os/paths.h"
#include "tests/runtime/lang/interp_fixture.h"

#include <QTemporaryDir>

namespace kwtest {
namespace {

TEST(InterpMalformed, LinesFailCleanly)
{
    const char* lines[] = {
        "DO",
        "DO WITH a",
        "DO x IN",
        "DO FORM",
        "DO FORM f NAME",
        "STORE TO a",
        "STORE 1",
        "DIMENSION a[",
        "DIMENSION a[0]",
        "DIMENSION a",
        "DIMENSION a[1,2,3]",
        "PUBLIC",
        "PUBLIC 1x",
        "LOCAL a b",
        "PARAMETERS 'a'",
        "RELEASE ALL LIKE",
        "RELEASE ALL LIKE a EXCEPT b",
        "SET",
        "SET EXACT",
        "SET CENTURY TO 0",
        "SET DECIMALS TO 99",
        "SET DATE TO NOWHERE",
        "ON",
        "ON ERROR DO",
        "x =",
        "= ",
        "'unterminated",
        "x = [open",
        "x = (1",
        "=foo(",
        "WAIT WINDOW 'x' TIMEOUT",
        "KEYBOARD",
        "DEFINE BAR OF x PROMPT 'y'",
        "DEFINE PAD p OF m",
        "ON KEY LABEL",
        "ON SELECTION BAR 1 OF",
        "PUSH KEY NOW",
        "POP MENU",
        "ERASE",
        "COPY FILE a",
        "RENAME a",
        "MD",
        "SAVE TO",
        "RESTORE FROM",
        "SAVE TO f ALL LIKE",
        "CLEAR EVERYTHING",
        "READ",
        "RETURN TO MASTER",
        "&",
        "a.b.c",
        "x == 1",
        "IF",
        "ENDIF",
        "CASE x",
        "PROCEDURE p",
        "?",
        "@ 1,1 SAY 'x'",
        "REPLACE",
        "REPLACE a",
        "COUNT",
        "SUM x",
        "SUM x TO a, b",
        "INDEX ON",
        "INDEX ON x",
        "CREATE CURSOR c",
        "CREATE CURSOR c (a)",
        "INSERT INTO",
        "INSERT INTO t VALUES 1",
        "SEEK",
        "LOCATE x",
        "GO",
        "SELECT",
    };
    // Whatever runs by mistake writes only into a folder of its own.
    QTemporaryDir dir;
    const std::string saved = programFolder();
    setProgramFolder(dir.path().toStdString());
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        InterpFixture f;
        try {
            f.in.runLines(line);
            ADD_FAILURE() << "ran";
        } catch (const RuntimeError& e) {
            EXPECT_GT(e.number(), 0);
        }
        EXPECT_EQ(f.g.depth(), 0);
    }
    setProgramFolder(saved);
}

TEST(InterpMalformed, NestingLimits)
{
    InterpFixture f;
    // A value that substitutes itself stops at the nesting limit.
    f.g.setPublic("lcSelf", Value::character("&lcSelf"));
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("&lcSelf"); }), err::Syntax);
    // A procedure that calls itself without end: the evaluator's nesting
    // guard ends it with an error, not a crashed stack.
    EXPECT_NE(f.errorOf([&] { f.program("x = again()\r\nFUNCTION again\r\nRETURN again()"); }), 0);
    EXPECT_EQ(f.errorOf([&] { f.program("DO p\r\nPROCEDURE p\r\nDO p"); }), err::NestingTooDeep);
    EXPECT_EQ(f.g.depth(), 0);
    EXPECT_EQ(f.in.callStack().depth(), 0);
}

} // namespace
} // namespace kwtest
