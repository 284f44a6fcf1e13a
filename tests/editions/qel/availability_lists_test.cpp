// The QEL availability programs through their hooks: F6 of the size form
// shows the current line's availability in the one-list form under the
// scale's size labels; the browser's status names the current availability
// row; its two prints select a season group's rows (the short one only the
// style-colour rows), compared as a value, in preview or to the printer.
#include "classes/base_controls/list_box.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/lang/report_command.h"
#include "runtime/os/files.h"
#include "runtime/report/report_run.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

class QelAvailabilityLists : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        // The form system keeps a pointer to this fixture's member, so TearDown has to take it
        // back before the fixture goes away.
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        program().forms.setTestHook(nullptr);
        // The runner set by the print test captures a local vector by reference. It must not
        // outlive that test, so an empty runner replaces it here.
        kw::rt::setReportCommandRunner({});
        DemoRuntimeTest::TearDown();
    }
    static Value text(const std::string& s) { return Value::character(s); }
    // The working lines: the ivory towel of the demo catalog, then a line
    // the catalog does not have.
    void workingLines()
    {
        const std::string path = home_ + "/qelfav.dbf";
        // The area is closed before its file is rewritten. Style and colour are left blank in both
        // rows, so X_ID is all that identifies a line to the catalog.
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        makeTable(path, {field("ZORD", 'C', 1), field("X_ID", 'C', 6), field("SCODE", 'C', 10), field("CCODE", 'C', 6)},
                  {{text("2"), text("_X0003"), text(""), text("")}, {text("2"), text("_X9999"), text(""), text("")}});
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
    }
    // A product-availability table of two season groups.
    void availability()
    {
        // The first row is a style row of type 1 without a colour and the other two are
        // style-colour rows of type 2. That difference is what separates the short print from the
        // full one.
        const std::string path = home_ + "/qelavb.dbf";
        makeTable(path,
                  {field("GROUP1", 'C', 10), field("SCODE", 'C', 10), field("CCODE", 'C', 6), field("DCODE", 'C', 6),
                   field("TYPE", 'C', 1), field("AVB_EXCLUD", 'L')},
                  {{text("FA27"), text("TWL200"), text(""), text(""), text("1"), Value::logical(false)},
                   {text("FA27"), text("TWL200"), text("IVR"), text(""), text("2"), Value::logical(true)},
                   {text("SP28"), text("PLO100"), text("WHT"), text("R"), text("2"), Value::logical(false)}});
        kw::rt::workAreas().open(55, path, "avb");
    }
    // A complaint from the form hook becomes a test failure carrying its message, without stopping
    // the test.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(QelAvailabilityLists, F6ShowsTheLinesAvailabilityUnderItsSizes)
{
    workingLines();
    const struct {
        uint32_t row;
        std::vector<std::string> shown;
        int count;
    } cases[] = {
        {1, {"Now      Yes   Yes   Yes"}, 1}, // every towel size is in
        {2, {""}, 0},                         // a line the catalog lacks has no availability
    };
    for (const auto& c : cases) {
        kw::rt::workAreas().at(kw::core::kWorkingLinesArea).go(c.row);
        // The callback is registered before the key's hook is called, because the form opens
        // inside that call. It checks the list and then presses the form's button so that the call
        // can return.
        hook.expect("xxavrxxx", [&c](kw::rt::Form& list) {
            auto* box = list.findChild<kw::classes::ListBox*>("lst_list");
            ASSERT_NE(box, nullptr);
            std::vector<std::string> rows;
            // List rows are numbered from 1, so the loop runs up to and including listCount().
            for (int r = 1; r <= box->listCount(); ++r)
                rows.push_back(kw::core::trimmed(box->List(r).toStdString()));
            // A line without availability still shows one blank row, so the row text alone can't
            // tell the cases apart from a count of one; noavl gives the real number, 0.
            EXPECT_EQ(rows, c.shown) << c.row;
            EXPECT_EQ(kw::core::globalValue("noavl").number(), c.count) << c.row;
            kw::rt::clickButton(&list, "cmd_oc_ok");
        });
        qel::callHook("FKEYAVLIST");
        // This fails if the expected form never opened, in which case none of the checks in the
        // callback would have run.
        EXPECT_TRUE(hook.verify()) << c.row;
        EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kWorkingLinesArea);
        EXPECT_EQ(kw::rt::workAreas().areaOf("yyavlrcrds"), 0) << "the availability cursor is closed";
    }
    // The second run looks at the heading alone: the labels WASH, HAND and BATH stand over the
    // three Yes columns of the first case.
    kw::rt::workAreas().at(kw::core::kWorkingLinesArea).go(1);
    hook.expect("xxavrxxx", [](kw::rt::Form& list) {
        EXPECT_EQ(kw::core::trimmed(kw::core::globalText("arr_prompt")), "Date     WASH  HAND  BATH");
        kw::rt::clickButton(&list, "cmd_oc_ok");
    });
    qel::callHook("FKEYAVLIST");
    EXPECT_TRUE(hook.verify());
}

TEST_F(QelAvailabilityLists, TheStatusNamesTheCurrentAvailabilityRow)
{
    availability();
    kw::rt::WorkArea& avb = kw::rt::workAreas().at(55);
    // The status joins the filled codes with single blanks and leaves out empty ones, so row 1
    // shows the style alone. The suffix appears where AVB_EXCLUD is true, as in row 2.
    const struct {
        uint32_t row;
        const char* status;
    } cases[] = {{1, "TWL200"}, {2, "TWL200 IVR - Excluded"}, {3, "PLO100 WHT R"}};
    for (const auto& c : cases) {
        avb.go(c.row);
        qel::callHook("AVB_STATUS");
        EXPECT_EQ(ui_->statusHistory().back(), c.status) << c.row;
    }
}

TEST_F(QelAvailabilityLists, ThePrintsSelectTheSeasonGroupsRows)
{
    availability();
    // What the runner saw for one print: the output asked for, the layout, and the selected rows
    // as style/colour.
    struct Printed {
        kw::rt::ReportCommand::Output output;
        std::string layout;
        std::vector<std::string> rows;
    };
    std::vector<Printed> printed;
    // The layout itself is laid out too, into a PDF file.
    kw::rt::makeFolder("out");
    // The runner takes the place of the report command. It reads the rows while they are still
    // selected in the current area, then runs a copy of the command with its output turned to a
    // file, so neither a preview nor a printer is needed.
    kw::rt::setReportCommandRunner([&printed](kw::rt::Interpreter& in, const kw::rt::ReportCommand& c) {
        Printed p{c.output, c.layout, {}};
        kw::rt::WorkArea& a = kw::rt::workAreas().current();
        // The walk leaves the area at end of file before the real report runs. A row without a
        // colour is recorded with nothing after the slash, as in "TWL200/".
        for (a.goTop(); !a.eof(); a.skip(1))
            p.rows.push_back(kw::core::trimmed(a.value("SCODE").text()) + "/" +
                             kw::core::trimmed(a.value("CCODE").text()));
        printed.push_back(p);
        kw::rt::ReportCommand toFile = c;
        toFile.output = kw::rt::ReportCommand::Output::File;
        toFile.file = "out\\availability.pdf";
        kw::rt::runReportCommand(in, toFile);
    });
    using Out = kw::rt::ReportCommand::Output;
    // An empty group selects both season groups, and blanks around the group don't matter: " FA27
    // " finds the same season. AVB_PRINTB drops the type 1 row, so FA27 gives one row there and
    // two with AVB_PRINT.
    const struct {
        const char* hook;
        bool preview;
        const char* group;
        Out output;
        std::vector<std::string> rows;
    } cases[] = {
        {"AVB_PRINT", true, "FA27", Out::Preview, {"TWL200/", "TWL200/IVR"}},
        {"AVB_PRINT", false, "", Out::Printer, {"TWL200/", "TWL200/IVR", "PLO100/WHT"}},
        {"AVB_PRINTB", true, " FA27 ", Out::Preview, {"TWL200/IVR"}},
        {"AVB_PRINTB", false, "", Out::Printer, {"TWL200/IVR", "PLO100/WHT"}},
        // A group is a value: an expression in it selects nothing.
        {"AVB_PRINT", true, "FA27\" .OR. .T. .OR. \"", Out::Preview, {}},
    };
    for (const auto& c : cases) {
        printed.clear();
        // The browser is put on its last row, away from the top, so that a print which moved it
        // without coming back would show.
        kw::rt::workAreas().at(55).go(3);
        std::vector<Value> args{Value::logical(c.preview), text(c.group)};
        qel::callHook(c.hook, args);
        // One print must give exactly one report command; the checks below rely on printed[0]
        // being there.
        ASSERT_EQ(printed.size(), 1u) << c.hook << " " << c.group;
        EXPECT_EQ(printed[0].output, c.output) << c.hook;
        EXPECT_EQ(printed[0].layout, "data\\qel\\xxavbf00") << c.hook;
        EXPECT_EQ(printed[0].rows, c.rows) << c.hook << " " << c.group;
        EXPECT_TRUE(kw::rt::fileExists(kw::rt::resolveForCreate("out\\availability.pdf"))) << c.hook;
        // The file is removed after each case, so the next existence check can't be met by an
        // older report.
        kw::rt::eraseFile(kw::rt::resolveForCreate("out\\availability.pdf"));
        kw::rt::WorkArea& avb = kw::rt::workAreas().at(55);
        EXPECT_EQ(avb.recno(), 3u) << "the browser's row is kept";
        // Going to the top exposes a leftover filter: one on type 2, for example, would land on
        // record 2 instead of 1.
        avb.goTop();
        EXPECT_EQ(avb.recno(), 1u) << "no filter is left behind";
    }
}

} // namespace
} // namespace kw::test
