// The QEL hook library on the demo installation: how hooks are found (the
// demo's hook list, whole names, the common procedures first for a bare
// name), the order number, the dial-up defaults, the notes as lines, the
// customization summary, the clone and customer-entry steps and the print
// clauses.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/order_hooks/customization_summary.h"
#include "editions/qel/order_hooks/note_tagging.h"
#include "editions/qel/order_hooks/order_number.h"
#include "editions/qel/order_hooks/order_print.h"
#include "editions/qel/setup_hooks/comm_defaults.h"
#include "support/demo_program_fixture.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Each test gets the demo installation from the base fixture with the QEL library named as its
// hook library. A test then reaches a hook in one of four ways: by asking ven_lib whether the demo
// lists it, by findIn on the library, by callHook with a vector of arguments, or by calling its
// C++ function directly. Routines that a hook hands over to are replaced through record, so their
// order and arguments can be compared as plain strings.
class QelHooks : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        // This follows the base set-up, so the library named here is the one in force when the
        // test body starts.
        program().registry.setHookLibrary(qel::kQelLibrary);
    }
    static Value text(const std::string& s) { return Value::character(s); }
    // Registers a routine (common, found first by bare name) that records
    // its call and arguments.
    void record(const std::string& name, Value answer = Value::logical(true))
    {
        // The name and the answer are captured by value because the registry keeps the routine
        // after record has returned. Only the fixture itself is held by pointer, for access to
        // calls.
        program().registry.add(name, [this, name, answer](kw::rt::ProcedureCall& c) {
            // The line is the name followed by each argument after one blank, for example
            // "pick_a_cust .T. .T. .F.". Whatever is neither character nor logical is read as a
            // number and loses its fraction.
            std::string line = name;
            for (const Value& a : c.args())
                line += " " + (a.isCharacter() ? a.text()
                               : a.isLogical() ? std::string(a.logical() ? ".T." : ".F.")
                                               : std::to_string(static_cast<long long>(a.number())));
            calls.push_back(line);
            return answer;
        });
    }
    // Holds one line per recorded call in the order the calls ran, so comparing the whole vector
    // also proves that no other recorded routine was called. A test that runs a second scenario
    // clears it first.
    std::vector<std::string> calls;
};

TEST_F(QelHooks, TheLibraryHoldsTheHooksOfTheOrderAndTheSetUp)
{
    // findIn asks the library itself and does not consult the demo's hook list. ORD_GET3 is
    // therefore expected here although ven_lib answers nothing for it in the next test.
    for (const char* hook :
         {"VEN_DRP",    "VEN_OPN",    "VEN_REL",    "VEN_ARR",    "VEN_UPD",    "COMM_DEFA", "OPEN_CST",
          "ORD_CURSOR", "ORD_NUM",    "ORD_GET1",   "ORD_GET2",   "ORD_GET3",   "ORDGET3",   "HDR_EDIT",
          "HDR_FORM",   "HDR_PROTCT", "HDR_STAMP",  "HDR_DISCNT", "CST_CHECK",  "CST_EDIT",  "ORD_PRINT",
          "ORD_PRINTO", "TAGPREPS",   "TAG_EMBNTS", "EXPORTXX",   "E09_DIVORD", "EMB_FORM",  "SCR_EMB"})
        EXPECT_NE(program().registry.findIn("xx_qel", hook), nullptr) << hook;
}

TEST_F(QelHooks, TheDemoHookListAnswersWholeNamesOnly)
{
    kw::core::callProcedure("makearray", {text("_R620O3ALR")});
    const struct {
        const char* asked;
        const char* answer;
    } cases[] = {
        {"ord_num", "ord_num in xx_QEL"},
        {"ORD_NU", ""},     // a part of a name
        {"ORD_NUMBER", ""}, // more than a name
        {"ord_get3", ""},   // in the library, not in the demo's list
        {"cst_check", "cst_check in xx_QEL"},
    };
    // A hit repeats the name as it was asked, so "ord_num" gives "ord_num in xx_QEL" in lower
    // case, and a miss is an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(kw::core::ven_lib(c.asked), c.answer) << c.asked;
}

TEST_F(QelHooks, TheDemoHookListNamesTheSizeRunHooksAndTheRelations)
{
    kw::core::callProcedure("makearray", {text("_R620O3ALR")});
    // These names are checked on both sides: the list must answer for them and the library must
    // hold a routine under the same name.
    for (const char* hook : {"ITT_TITLE", "ITT_IVF12", "ITT_IVF89", "VEN_REL"}) {
        EXPECT_EQ(kw::core::ven_lib(hook), std::string(hook) + " in xx_QEL") << hook;
        EXPECT_NE(program().registry.findIn("xx_qel", hook), nullptr) << hook;
    }
    // Left to the common steps: the demo ships no extra edition tables and no
    // definitions of the edition's lists, and the line picking is not built.
    for (const char* hook : {"VEN_OPN", "VEN_ARR", "ORD_GET1"})
        EXPECT_EQ(kw::core::ven_lib(hook), "") << hook;
}

TEST_F(QelHooks, ABareNameReachesTheCommonProcedureBeforeTheHook)
{
    bool hookRan = false;
    // The hook and the common routine differ in the case of their names. The ord_num call further
    // down shows that case does not keep a bare name from finding a hook, so the spelling is not
    // what decides here.
    qel::addHook(program().registry, "ITT_PUBLIC", [&](kw::rt::ProcedureCall&) {
        hookRan = true;
        return Value::logical(true);
    });
    record("itt_public");
    run("DO itt_public WITH .F.");
    EXPECT_FALSE(hookRan);
    EXPECT_EQ(calls, (std::vector<std::string>{"itt_public .F."}));
    // A hook no common procedure shadows is reached by its bare name.
    kw::core::setPublic("vonlast", Value::numeric(10002, 0));
    kw::core::setPublic("vrepcpu", text("DM1"));
    kw::core::setPublic("oxnumber", text(""));
    // The hook's result comes back through the variable in the WITH clause, so oxnumber has to
    // exist before the call. With vrepcpu "DM1" and vonlast 10002 it ends as "DM1-10002".
    run("DO ord_num WITH m.oxnumber");
    EXPECT_EQ(kw::core::globalText("oxnumber"), "DM1-10002");
}

TEST_F(QelHooks, TheOrderNumberIsTheComputerCodeAndFiveDigits)
{
    const struct {
        const char* code;
        double counter;
        const char* number;
    } cases[] = {
        {"ABC", 10001, "ABC-10001"},
        {"ABC", 99999, "ABC-99999"},
        {"ABCDE", 12345, "ABC-12345"},
        {"AB", 10001, "AB-10001"},
    };
    // The code is cut to its first three characters, so "ABCDE" gives "ABC-12345", while a shorter
    // code such as "AB" is used without padding.
    for (const auto& c : cases)
        EXPECT_EQ(qel::ord_num(c.code, c.counter), c.number) << c.counter;
    // 99999 is the last counter that fits five digits. 100000, a negative counter and a fractional
    // one raise an error instead of being cut or rounded into a number that might already be in
    // use.
    for (double bad : {100000.0, -1.0, 10001.5})
        EXPECT_EQ(errorOf([&] { qel::ord_num("ABC", bad); }), kw::rt::err::InvalidArgument) << bad;
    // Through the library, by reference as the order-number step passes it.
    kw::core::setPublic("vonlast", Value::numeric(10001, 0));
    kw::core::setPublic("vrepcpu", text("ABC"));
    std::vector<Value> number = {text("")};
    // The hook takes the counter and the code from the public variables vonlast and vrepcpu. The
    // vector only carries the result, which is written over its first element.
    qel::callHook("ORD_NUM", number);
    EXPECT_EQ(number[0].text(), "ABC-10001");
}

TEST_F(QelHooks, DialUpDefaultsComeFromTheCodesTableOrTheirOwn)
{
    kw::core::xxopen(kw::core::kCodesArea);
    kw::rt::WorkArea& cdv = kw::rt::workAreas().at(kw::core::kCodesArea);
    cdv.appendBlank();
    cdv.replace("CODECODE", text("comm"));
    cdv.replace("CODEVAR", text("CSCALLWAIT"));
    cdv.replace("CODEDUMMY", text("*99"));
    // This row has the right variable name but the wrong group. If the lookup ignored CODECODE,
    // csmaxidial would become "1" instead of the built-in "7".
    cdv.appendBlank();
    cdv.replace("CODECODE", text("other"));
    cdv.replace("CODEVAR", text("CSMAXIDIAL"));
    cdv.replace("CODEDUMMY", text("1"));
    // The open pass must come first, because it uses the area opened above and nothing in the loop
    // opens it again. The second pass closes the area and expects the same values.
    for (const bool open : {true, false}) {
        if (!open)
            kw::rt::workAreas().close(kw::core::kCodesArea);
        qel::comm_defa();
        EXPECT_EQ(kw::core::globalText("cscallwait"), "*99");
        EXPECT_EQ(kw::core::globalText("csmaxidial"), "7") << "a row of another group is not the vendor's";
        EXPECT_EQ(kw::core::globalText("cscwdisabl"), "F");
        EXPECT_EQ(kw::core::globalText("cswaitcnct"), "30");
        EXPECT_EQ(kw::core::globalText("cscallpaus"), "0");
        EXPECT_EQ(kw::core::globalText("csphonenum"), "") << "no built-in number";
        EXPECT_EQ(kw::core::globalText("cspcpxfile"), "");
        // comm_defa has to leave the codes area as it found it: still open in the first pass,
        // closed in the second.
        EXPECT_EQ(kw::rt::workAreas().used(kw::core::kCodesArea), open);
    }
}

TEST_F(QelHooks, PrepNotesAreAppendedAsLines)
{
    const std::vector<qel::TaggedNote> ab = {{"A", true}, {"B", true}, {"C", false}};
    // C is untagged and is skipped. No carriage return goes before the first note, because the
    // text is still empty.
    const std::string once = qel::tagPrepNotes("", ab);
    EXPECT_EQ(once, "A\rB");
    // Prep notes are not checked for duplicates, so tagging the same rows twice repeats them. The
    // customization notes behave differently and keep a line they already hold.
    EXPECT_EQ(qel::tagPrepNotes(once, ab), "A\rB\rA\rB");
    // Text that already ends in a carriage return gets no second one, so no empty line appears
    // between it and the new note.
    EXPECT_EQ(qel::tagPrepNotes("FREE TEXT\r", {{"A", true}}), "FREE TEXT\rA");
    EXPECT_EQ(qel::tagPrepNotes("KEEP", {{"KEEP", false}}), "KEEP") << "untagged notes change nothing";
}

// The note lists reach the tagger as values, by position.
TEST_F(QelHooks, TheNoteListsHandTheTaggerTheirArgumentsAsValues)
{
    std::vector<Value> passed;
    // Takes the place of the tagger and copies the arguments out, since they are examined after
    // the call has ended.
    program().registry.add("tagger_xxx", [&passed](kw::rt::ProcedureCall& c) {
        passed = c.args();
        return Value::character("");
    });
    const struct {
        const char* name;
        void (*tag)(std::string_view);
        const char* list;
        const char* caption;
    } cases[] = {{"prep notes", qel::tagpreps, "XXPREPNTS", "Prep Notes"},
                 {"customization notes", qel::tag_embnts, "XXEMBNTS", "Customization Notes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        passed.clear();
        c.tag("_R620O3ALR");
        // This has to stop the test on failure, because the lambda below indexes the vector
        // without a range check and positions up to 30 are read.
        ASSERT_GE(passed.size(), 30u);
        // Positions count from one, as in a parameter list, so position 1 is element 0.
        const auto at = [&passed](size_t position) { return passed[position - 1]; };
        EXPECT_EQ(at(1).text(), c.list);
        EXPECT_EQ(kw::core::trimmed(at(2).text()), "xxlibprocs");
        EXPECT_EQ(at(3).text(), "PRIMARYKEY");
        EXPECT_EQ(at(5).text(), "=makearray(\"_R620O3ALR\")");
        EXPECT_EQ(at(8).text(), c.caption);
        EXPECT_EQ(at(9).text(), "QEL");
        EXPECT_FALSE(at(12).logical()) << "rows are tagged";
        EXPECT_TRUE(at(29).logical());
        EXPECT_EQ(at(30).text(), "_R620O3ALR");
    }
}

TEST_F(QelHooks, CustomizationNotesAddAndRemoveWholeLinesOnly)
{
    const struct {
        const char* notes;
        std::vector<qel::TaggedNote> rows;
        const char* after;
    } cases[] = {
        {"", {{"GOLD", true}}, "GOLD"},
        {"GOLD", {{"GOLD", true}}, "GOLD"},                                    // held already
        {"GOLD  \r\nNAVY", {{" GOLD", true}}, "GOLD  \r\nNAVY"},               // blanks aside
        {"GOLD\r\nNAVY", {{"GOLD", false}}, "NAVY"},                           // untagged: its line goes
        {"GOLD THREAD ON SLEEVE", {{"GOLD", false}}, "GOLD THREAD ON SLEEVE"}, // part of a line stays
        {"GOLD THREAD", {{"GOLD", true}}, "GOLD THREAD\r\nGOLD"},              // a part is still a new note
        {"NAVY\r\nGOLD\r\nGOLD", {{"GOLD", false}, {"RED", true}}, "NAVY\r\nRED"},
        {"NAVY", {{"", true}}, "NAVY"},
    };
    // Lines are compared whole with outer blanks ignored, and lines that stay keep their own
    // spacing. In the case with three lines, both GOLD lines go because GOLD is untagged, and RED
    // is then added at the end, giving "NAVY\r\nRED". An empty tagged row adds nothing.
    for (const auto& c : cases)
        EXPECT_EQ(qel::tagCustomizationNotes(c.notes, c.rows), c.after) << c.notes;
}

TEST_F(QelHooks, ListRowsAreTaggedByTheirMarker)
{
    // The whole marker must open the row, so "-GREEN" with half of it counts as untagged. Text is
    // returned without the marker and without trailing blanks.
    const auto rows = qel::taggedRows({"->GOLD     ", "NAVY  ", "-GREEN"}, "->");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].tagged);
    EXPECT_EQ(rows[0].text, "GOLD");
    EXPECT_FALSE(rows[1].tagged);
    EXPECT_EQ(rows[1].text, "NAVY");
    EXPECT_FALSE(rows[2].tagged);
}

TEST_F(QelHooks, TheCustomizationSummaryCountsTapesAgainstItemRows)
{
    const std::string path = home_ + "/sumitt.dbf";
    const auto lines = [&](const std::vector<std::pair<const char*, const char*>>& rows) {
        std::vector<std::vector<Value>> values;
        for (const auto& [kind, tape] : rows)
            values.push_back({text(kind), text(tape)});
        // The area is closed before the table is written, because each later call rebuilds the
        // same file that the previous call left open.
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        makeTable(path, {field("ZORD", 'C', 1), field("EMB_TP1", 'C', 10)}, values);
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
    };
    lines({{"1", ""}});
    // Another area is selected on purpose, so the check after the call shows that scr_emb reads
    // the working lines without moving the caller's selection.
    kw::rt::workAreas().select(1);
    EXPECT_EQ(qel::scr_emb(1), "EMB 1 - None");
    EXPECT_EQ(kw::rt::workAreas().selected(), 1);
    // The row with ZORD "1" has no tape and the answer is still "All", so it is not counted. Two
    // of two "2" rows with a tape give "All"; one of two, below, gives "Some".
    lines({{"1", ""}, {"2", "T1"}, {"2", "T2"}});
    EXPECT_EQ(qel::scr_emb(1), "EMB 1 - All");
    lines({{"1", ""}, {"2", "T1"}, {"2", ""}});
    EXPECT_EQ(qel::scr_emb(1), "EMB 1 - Some");
    EXPECT_EQ(qel::scr_emb(2), "EMB 2 - None") << "a column the table lacks holds no tape";
    EXPECT_EQ(errorOf([] { qel::scr_emb(10); }), kw::rt::err::InvalidArgument);
}

TEST_F(QelHooks, ASameCustomerCloneKeepsTheCustomerAndEndsTheClone)
{
    record("xxClnQel");
    record("orderge3");
    record("pick_a_cust");
    kw::core::setPublic("nrecno", Value::numeric(2, 0));
    kw::core::setPublic("nrecnotemp", Value::numeric(0, 0));
    kw::core::setPublic("cosn", Value::logical(true));
    std::vector<Value> ok = {Value::logical(true)};
    qel::callHook("ORD_GET3", ok);
    EXPECT_EQ(calls, (std::vector<std::string>{"xxClnQel", "orderge3"}));
    // nrecnotemp started at 0 and now holds the 2 from nrecno, the customer being kept.
    EXPECT_EQ(kw::core::globalValue("nrecnotemp").number(), 2);
    EXPECT_FALSE(program().globals.exists("onclassold")) << "the clone's private values go with the hook";

    // Without this the first run's lines would still stand in front of the one expected from the
    // second run.
    calls.clear();
    kw::core::setPublic("cosn", Value::logical(false));
    qel::callHook("ORD_GET3", ok);
    EXPECT_EQ(calls, (std::vector<std::string>{"pick_a_cust .T. .T. .F."}));
}

TEST_F(QelHooks, ANewCustomerOpensTheFormWithItsPresetsAndCancelAppendsNothing)
{
    std::string seen;
    program().registry.add("do_form", [&](kw::rt::ProcedureCall& c) {
        // The values are read while the form is up, because the hook switches the new flag off
        // again before it returns, as checked below.
        seen = c.arg(0).text() + " " + kw::core::globalText("nxbillto") + " " + kw::core::globalText("nxshipto") + " " +
               kw::core::globalText("nxnumber") + (kw::core::globalFlag("new") ? " new" : "");
        // Plays the user's cancel: the hook sees src 3 when the form comes back, and the customer
        // table must keep its record count.
        kw::core::setPublic("src", Value::numeric(3, 0));
        return Value::logical(true);
    });
    record("cst_update");
    kw::core::callProcedure("public123", {Value::numeric(8, 0), Value::numeric(1, 0), Value::logical(false)});
    // A leftover name is planted first, so that finding nxname blank afterwards proves the hook
    // cleared it.
    kw::core::setPublic("nxname", text("SOMEONE"));
    kw::core::xxopen(kw::core::kCustomerArea);
    const uint32_t before = kw::rt::workAreas().at(kw::core::kCustomerArea).reccount();
    std::vector<Value> args = {Value::numeric(1, 0), Value::logical(false), Value::logical(true),
                               Value::logical(false)};
    qel::callHook("CST_EDIT", args);
    EXPECT_EQ(seen, "xxbtoqel 99999999 999 99999999999 new");
    EXPECT_EQ(calls, (std::vector<std::string>{"cst_update .T."}));
    EXPECT_EQ(kw::core::globalText("nxname").find_first_not_of(' '), std::string::npos) << "fields start blank";
    EXPECT_FALSE(kw::core::globalFlag("new"));
    EXPECT_EQ(kw::rt::workAreas().at(kw::core::kCustomerArea).reccount(), before);
    const auto& shown = ui_->statusHistory();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Add a Customer..."), shown.end());
}

TEST_F(QelHooks, PrintClausesPassOnlyTheReportsOwnWords)
{
    EXPECT_EQ(qel::printClauses("preview"), "PREVIEW");
    EXPECT_EQ(qel::printClauses("noconsole to print prompt"), "NOCONSOLE TO PRINT PROMPT");
    EXPECT_EQ(qel::printClauses(""), "");
    // One foreign word refuses the whole clause. TO is accepted before PRINT in the case above but
    // not before FILE, and a line break cannot bring in a second command.
    for (const char* bad : {"preview\r\nERASE *.dbf", "to file x.pdf", "preview FOR .T."})
        EXPECT_EQ(errorOf([&] { qel::printClauses(bad); }), kw::rt::err::InvalidArgument) << bad;
}

TEST_F(QelHooks, HandOffsPassTheirArgumentsByReference)
{
    program().registry.addProgram("xxcckQel", [](kw::rt::ProcedureCall& c) {
        // The routine returns true yet sets its argument to false, so the refusal can reach the
        // caller only through the argument.
        c.arg(0) = Value::logical(false);
        return Value::logical(true);
    });
    std::vector<Value> ok = {Value::logical(true)};
    qel::callHook("CST_CHECK", ok);
    EXPECT_FALSE(ok[0].logical()) << "the program's refusal reaches the caller";
    // With its program gone, ORD_GET2 must raise an error rather than return as if the step had
    // been done.
    program().registry.removeProgram("xxog2qel");
    EXPECT_EQ(errorOf([] { qel::callHook("ORD_GET2"); }), kw::rt::err::NotAvailable);
}

} // namespace
} // namespace kw::test
