// The core's routines in the procedure registry: stored code calls them by
// name, menu programs run through the interpreter, and marked message texts
// call registered routines.
#include "core/messages/menu_names.h"
#include "core/utilities/utilities_procedures.h"
#include "messages_fixture.h"
#include "support/error_of.h"

#include "runtime/lang/interpreter.h"
#include "runtime/expr/registry.h"

namespace {

using namespace kw::core;
using kw::rt::Value;
using kw::test::errorOf;

// Runs the menu and message routines from interpreted code. `gcran` serves as the trace: menu
// programs append their names to it, and the second test stores results in it.
class MenuNamesRegistry : public kwtest::MessagesFixture {
protected:
    void SetUp() override
    {
        MessagesFixture::SetUp();
        // These four lines come after the base SetUp because it clears the language services and
        // installs its own evaluator. Switching to the interpreter's evaluator lets a marked
        // message text call the routines just registered.
        registerCoreRoutines(registry);
        languageServices().evaluator = &interp.evaluator();
        runMenusThrough(interp);
        globals.setPublic("gcran", Value::character(""));
    }
    Value program(const char* text)
    {
        std::vector<Value> none;
        return interp.runProgram(text, none, "TESTPRG");
    }

    // The interpreter keeps working with this registry, so the registry is declared first and
    // destroyed last.
    kw::rt::ProcedureRegistry registry;
    kw::rt::Interpreter interp{globals, registry};
};

TEST_F(MenuNamesRegistry, MenuProgramsRunByLanguageAndEdition)
{
    addMenuProgram(interp, "XEtagXXX", "m.gcran = m.gcran + 'XEtagXXX,'\r\n");
    addMenuProgram(interp, "FRtagXXX", "m.gcran = m.gcran + 'FRtagXXX,'\r\n");
    addMenuProgram(interp, "XEeditap", "m.gcran = m.gcran + 'XEeditap,'\r\n");
    // With QEL active, the generic `tag` still resolves to XEtagXXX, and `editap` takes no suffix
    // at all, giving XEeditap.
    vendor = "QEL";
    program("get_menu('tag', .T.)\r\nget_menu('editap')\r\n");
    setLanguage("FR");
    program("get_menu('tag', .T.)\r\n");
    EXPECT_EQ(global("gcran"), "XEtagXXX,XEeditap,FRtagXXX,");
    // No program of that name: a run-time error, no existence test first.
    EXPECT_EQ(errorOf([&] { get_menu("editap"); }), kw::rt::err::FileNotFound);
    // Without .T. the edition's own program is wanted: FR, `tag` and QEL give FRtagQEL, which was
    // never added, although the generic FRtagXXX was.
    EXPECT_EQ(errorOf([&] { program("get_menu('tag')\r\n"); }), kw::rt::err::FileNotFound);
}

TEST_F(MenuNamesRegistry, StoredCodeCallsTheRoutinesByName)
{
    // The first row is marked as an expression, so showing it calls `date10c` and `datenum`
    // through the registry. The second is plain text used for the by-reference call further down.
    useRows({kwtest::row("_DATEMSG01", "", "", "", "Date", "'Sent on ' + date10c(datenum(m.lnsent))", "64", true),
             kwtest::row("_PLAIN0001", "", "", "", "Date", "Sent on")});
    // The stored number 1030704 carries its year as an offset from 1900: 103 gives 2003, then
    // month 07 and day 04. `date827` turns the date back into the same digits.
    program("PRIVATE lnsent\r\nlnsent = 1030704\r\nm.gcran = date827(datenum(m.lnsent))\r\n"
            "=messbox('_DATEMSG01')\r\n");
    EXPECT_EQ(global("gcran"), "1030704");
    ASSERT_EQ(ui->shown().size(), 1u);
    EXPECT_EQ(ui->shown()[0].text, "Sent on 2003-07-04");
    EXPECT_EQ(interp.evaluator().evaluate(std::string_view("legalfilename('a:b')")).text(), "a_b");
    // Values come back through arguments passed by reference.
    program("PRIVATE lct, lcsrc, lcline\r\nSTORE '' TO lct, lcline\r\nlcsrc = 'one two three'\r\n"
            "=get_messag('_PLAIN0001', @lct)\r\n=str_pack(@lcsrc, @lcline, 7)\r\n"
            "m.gcran = lct + '|' + lcline + '|' + lcsrc\r\n");
    // `get_messag` returns the title through `@lct`. `str_pack` with width 7 moves 'one two' into
    // `lcline` and leaves 'three' in `lcsrc`.
    EXPECT_EQ(global("gcran"), "Date|one two|three");
    EXPECT_NE(registry.findProcedure("DO_FORM"), nullptr);
    EXPECT_EQ(errorOf([&] { program("=do_form('xxltgxxx')\r\n"); }), kw::rt::err::NotAvailable);
}

} // namespace
