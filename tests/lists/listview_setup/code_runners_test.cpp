// Code kept in data runs in memory: command texts line by line, program
// texts with their arguments; nothing is written to a file.
#include "lists/listview_setup/code_runners.h"
#include "lists/listview_setup/register_listview_setup.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "support/error_of.h"
#include "support/program_test.h"

#include <QDir>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs command texts and program texts held as strings, first by calling the two runners from C++
// and then through the interpreter, as stored code would. The texts call a recorded routine, note,
// and each call leaves one entry of its name and arguments in calls, which the tests compare.
// SetUp registers the list-view routines with the program, so that interpreted text can reach them
// by name. Entries pile up in calls within a test, so a later expectation includes earlier ones
// unless the test clears them.
class CodeRunnerTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        kw::lists::registerListViewSetup(program().registry);
        record("note");
    }
    // Hidden files are listed too, so a temporary file with a dot name would also show as a
    // difference.
    static QStringList filesHere() { return QDir::current().entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(CodeRunnerTest, CommandTextRunsOneCommandALine)
{
    struct Case {
        const char* text;
        std::vector<std::string> calls;
    };
    // Lines that are empty or hold only blanks are skipped, and blanks around a command do not
    // matter: the third text has a blank line between its two commands and still gives just two
    // calls.
    const Case cases[] = {
        {"DO note WITH 1\r\n\r\nDO note WITH 2", {"note 1", "note 2"}},
        {"  DO note WITH 1  ", {"note 1"}},
        {"DO note WITH 1\r\n   \r\n  DO note WITH 3  \r\n", {"note 1", "note 3"}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        kw::lists::singlelinecommands(c.text);
        EXPECT_EQ(calls, c.calls) << c.text;
    }
}

TEST_F(CodeRunnerTest, ProgramTextRunsWithItsArgumentsAndLeavesNoFile)
{
    const QStringList before = filesHere();
    std::vector<Value> args{Value::numeric(3, 0), Value::character("row")};
    // PCOUNT() is 2 for the two arguments, so note records 2, then 3 and row. The doubling comes
    // after that call, so it shows only in args[0], which goes from 3 to 6.
    kw::lists::multilinecommands("LPARAMETERS tnRow, tcWhat\r\n"
                                 "DO note WITH PCOUNT(), tnRow, tcWhat\r\n"
                                 "tnRow = tnRow * 2\r\n",
                                 args);
    EXPECT_EQ(calls, (std::vector<std::string>{"note 2 3 row"}));
    EXPECT_EQ(args[0].number(), 6); // passed by reference
    EXPECT_EQ(filesHere(), before);

    // Without arguments PCOUNT() is 0, and an empty text runs as nothing. As calls is not cleared
    // here, the entry of the first run stays in front.
    std::vector<Value> none;
    kw::lists::multilinecommands("DO note WITH PCOUNT()", none);
    kw::lists::multilinecommands("", none);
    EXPECT_EQ(calls, (std::vector<std::string>{"note 2 3 row", "note 0"}));

    // The text itself is valid, so the error comes from the number of arguments.
    std::vector<Value> eleven(11, Value::numeric(1, 0));
    EXPECT_EQ(errorOf([&] { kw::lists::multilinecommands("x = 1", eleven); }), kw::rt::err::InvalidArgument);
}

TEST_F(CodeRunnerTest, StoredCodeReachesBothRunnersAndTheirErrorsAreRunTimeErrors)
{
    kw::rt::Interpreter& in = program().interpreter;
    set("lcCode", Value::character("DO note WITH 'a'\r\nDO note WITH 'b'"));
    in.runLines("=singlelinecommands(m.lcCode)");
    set("lnSeen", Value::numeric(1, 0));
    // The 5 arrives as a, and lnSeen goes in by reference as b, so b = 5 + 1 overwrites its 1 with
    // 6. This run calls no note, which is why calls holds only the two entries of the command
    // text.
    in.runLines("=multilinecommands('LPARAMETERS a, b' + CHR(13) + CHR(10) + 'b = a + 1', 5, @lnSeen)");
    EXPECT_EQ(calls, (std::vector<std::string>{"note a", "note b"}));
    EXPECT_EQ(number("lnSeen"), 6);
    EXPECT_EQ(errorOf([] { kw::lists::singlelinecommands("DO nosuchroutine"); }), kw::rt::err::FileNotFound);
    EXPECT_EQ(errorOf([] {
                  std::vector<Value> none;
                  kw::lists::multilinecommands("x = 1 +", none);
              }),
              kw::rt::err::Syntax);
}

TEST_F(CodeRunnerTest, StoredCodeReachesTheFontAndObjectRoutines)
{
    // The form is the Qt parent of box, and box of inner, so both go when the form does. With
    // inner two levels down, find_target_form has to climb past box to reach the form.
    kw::rt::Form form;
    auto* box = new QWidget(&form);
    auto* inner = new QWidget(box);
    set("loInner", kw::rt::objectValue(inner));
    set("loForm", kw::rt::objectValue(&form));
    struct Case {
        const char* expression;
        const char* result;
    };
    // The cases share one widget and run in order: the first prop_add creates the property that
    // the later ones read. Adding it again in other letter case returns the name as given but
    // leaves the value ListView.
    const Case cases[] = {
        {"TRANSFORM(fivechar_tofontindex('23422'))", "96"},
        {"fontindex_tofivechar(40)", "22122"},
        {"TRANSFORM(fontindex_change(3, '00022'))", "7"},
        {"prop_add(m.loInner, '_Interface', 'ListView')", "_Interface"},
        {"m.loInner._Interface", "ListView"},
        {"prop_add(m.loInner, '_INTERFACE', 'other')", "_INTERFACE"}, // there already: kept
        {"m.loInner._Interface", "ListView"},
        {"TRANSFORM(find_target_form(m.loInner) = m.loForm)", ".T."},
        {"TRANSFORM(ISNULL(find_target_form(m.loForm)))", ".T."}, // a form on no other form
    };
    // Results are compared as text, hence TRANSFORM around the numeric and logical expressions.
    for (const Case& c : cases)
        EXPECT_EQ(program().interpreter.runLines(c.expression, true).text(), c.result) << c.expression;
    EXPECT_EQ(errorOf([&] { program().interpreter.runLines("prop_add('no object', 'x', 1)", true); }),
              kw::rt::err::DataTypeMismatch);
}

} // namespace
} // namespace kw::test
