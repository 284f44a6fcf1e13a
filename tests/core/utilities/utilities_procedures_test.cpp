// The utilities and message routines as stored expressions call them.
#include "core/utilities/utilities_procedures.h"
#include "tests/core/messages/messages_fixture.h"
#include "support/error_of.h"

#include "runtime/value/date.h"

namespace {

using namespace kw::core;
using kw::rt::Value;
using kw::test::errorOf;

// Evaluates stored expressions against the registered routines, so that argument types, defaults
// and references are tested along with the results.
class UtilitiesProcedures : public kwtest::MessagesFixture {
protected:
    void SetUp() override
    {
        MessagesFixture::SetUp();
        table.add(utilityProcedures());
        table.add(messageProcedures());
        // The evaluator is given a pointer to the member, so it looks names up in this very table.
        ev.setProcedures(&table);
    }
    Value eval(const char* text) { return ev.evaluate(std::string_view(text)); }
    std::string text(const char* expr)
    {
        // A result of another type becomes a marker that no expectation matches, so the test fails
        // with a readable text.
        const Value v = eval(expr);
        return v.isCharacter() ? v.text() : "<not text>";
    }

    ProcedureTable table;
};

TEST_F(UtilitiesProcedures, DateFormsFromExpressions)
{
    // The inner result is passed on as a date value, so these lines also check that the routines
    // accept each other's types.
    EXPECT_EQ(text("date10c(datenum(20030704))"), "2003-07-04");
    EXPECT_EQ(text("date827(datenum(30704))"), "1030704");
    EXPECT_EQ(text("date8c(date10d('1999-01-01'))"), "01011999");
    EXPECT_EQ(eval("date8n(date8d('07042003'))").number(), 30704);
    // 1234 is read as 001234: year 00, month 12, day 34.
    EXPECT_EQ(text("date10c(date8or6(1234))"), "          ") << "an impossible date is the empty date";
    // Called without an argument, vrs2date takes its text from this public variable.
    globals.setPublic("vrs_number", Value::character("DX74"));
    EXPECT_EQ(eval("vrs2date()").julianDay(), kw::rt::julianFromYmd(2003, 7, 4));
    EXPECT_EQ(text("xmldatetime(DATETIME(2003,1,15,13,30,0), 9)"), "");
    // Text is not converted to a number, even when it consists of digits.
    EXPECT_EQ(errorOf([&] { eval("datenum('20030704')"); }), kw::rt::err::DataTypeMismatch);
}

TEST_F(UtilitiesProcedures, TextRoutinesAndReferenceArguments)
{
    // Parts are trimmed and an empty part leaves no blank line.
    EXPECT_EQ(text("boxstring(' a ', '', 'b')"), "a\r\nb");
    EXPECT_EQ(text("boxhtml('a')"), "<p>a</p>");
    EXPECT_EQ(text("ape('212', '5551234')"), "(212) 555-1234");
    // The area code may also be a number, and 0 leaves it out along with its brackets.
    EXPECT_EQ(text("ape(0, '5551234')"), "555-1234");
    EXPECT_EQ(text("numlets(22)"), "nd");
    EXPECT_EQ(text("commachr()"), "1,000,000");
    // The decimals are counted as written: 12.50 gives 2 although the value needs one. Something
    // that is not a number gives -1.
    EXPECT_EQ(eval("getprecision(12.50)").number(), 2);
    EXPECT_EQ(eval("getprecision('x')").number(), -1);
    EXPECT_EQ(eval("min_val(4, 2.5)").number(), 2.5);
    EXPECT_EQ(text("str_strip('  a  b ', .T.)"), "A B");
    EXPECT_EQ(text("dz_error(99)"), "Unknow error# 99");

    globals.setPrivate("lcsrc", Value::character("the quick brown fox"));
    globals.setPrivate("lcout", Value::character(""));
    // Both variables are passed by reference and changed. "the quick" has 9 characters and the
    // next word would exceed 10, so the line breaks at the blank and the source keeps the rest.
    eval("str_pack(@lcsrc, @lcout, 10)");
    EXPECT_EQ(global("lcout"), "the quick");
    EXPECT_EQ(global("lcsrc"), "brown fox");
}

TEST_F(UtilitiesProcedures, MessagesFromExpressions)
{
    useRows({kwtest::row("_SOME00001", "", "", "", "Title", "Text", "48", false, 2)});
    // The variables are created first so that the @ arguments have something to refer to.
    for (const char* name : {"lct", "lcx", "lnb", "lnt"})
        globals.setPrivate(name, Value());
    eval("get_messag('_SOME00001', @lct, @lcx, @lnb, @lnt)");
    EXPECT_EQ(global("lct"), "Title");
    EXPECT_EQ(global("lcx"), "Text");
    EXPECT_EQ(globals.get("lnb").number(), 48);
    EXPECT_EQ(globals.get("lnt").number(), 2);

    // The box expected here also supplies the answer, which messbox has to hand back as its value.
    ui->expectBox(kw::rt::answer::Ok, "Text");
    EXPECT_EQ(eval("messbox('_SOME00001')").number(), kw::rt::answer::Ok);
    vendor = "QEL";
    eval("get_repo('r09', .T.)");
    // get_repo delivers the name in a global variable, so the value of the expression is not
    // looked at.
    EXPECT_EQ(global("gcreponame"), "XEr09XXX");
}

TEST_F(UtilitiesProcedures, WhatIsNotThereSaysSo)
{
    EXPECT_EQ(errorOf([&] { eval("running('Kwanta')"); }), kw::rt::err::NotAvailable);
    EXPECT_EQ(errorOf([&] { eval("do_form('xxltgxxx')"); }), kw::rt::err::NotAvailable);
    // out_or_arc is registered, but it refuses to work as long as no source of export extensions
    // has been set.
    EXPECT_EQ(errorOf([&] { eval("out_or_arc()"); }), kw::rt::err::NotAvailable);
    // Paths from stored code stay below the program folder.
    EXPECT_EQ(errorOf([&] { eval("writeini('a', 'b', 'c', '/tmp/elsewhere.ini')"); }), kw::rt::err::InvalidPath);
    EXPECT_EQ(errorOf([&] { eval("makedir('..\\outside')"); }), kw::rt::err::InvalidPath);
}

TEST_F(UtilitiesProcedures, EveryRoutineIsRegistered)
{
    // The check goes from this list to the table: a name listed here but not registered fails,
    // while a newly registered routine is covered only after it is added here.
    for (const char* name :
         {"DATENUM",      "DATE8OR6",   "DATE827",       "DATE8C",     "DATE8D",   "DATE8N",    "DATE10C",
          "DATE10D",      "VRS2DATE",   "XMLDATETIME",   "WORDTOINT",  "TIM_BIAS", "SECTOCHAR", "WAIT_TIMER",
          "STR_STRIP",    "STR_PACK",   "BOXSTRING",     "BOXHTML",    "APE",      "NUMLETS",   "COMMACHR",
          "GETPRECISION", "MIN_VAL",    "LEGALFILENAME", "UPCA",       "READINI",  "WRITEINI",  "MAKEDIR",
          "DELETEALL",    "FTOUCH",     "SYSWIND",       "SHELL_EXEC", "RUNNING",  "RUNNINGA",  "DO_FORM",
          "SET_CLASSLIB", "SHOW_GETS",  "MAKECURFLD",    "ALIAS_WAN",  "BELLRING", "DZ_ERROR",  "DUZ_ERROR",
          "OUT_OR_ARC",   "GET_MESSAG", "MESSBOX",       "WAITWIN",    "SETMESS",  "LANG_INI",  "LANG_PICK",
          "GET_MENU",     "GET_REPO",   "XMSG_SET"})
        EXPECT_NE(table.findProcedure(name), nullptr) << name;
}

} // namespace
