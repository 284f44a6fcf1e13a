// Customer lists on the demo installation: the pages of a run (a format
// with no count a page included), the tagger loop printing labels in the
// stored sort order and writing the spreadsheet (read back by openpyxl, an
// independent reader, with a visible check-box column), a file that
// exists replaced only when confirmed, and the form's sort, questions and
// numbering.
#include "core/messages/menu_names.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagging/current_list.h"
#include "management/customer_lists/cust_list.h"
#include "management/customer_lists/print_run.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "support/demo_program_fixture.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::ScriptedUi;
using kw::rt::answer::No;
using kw::rt::answer::Yes;

// Gives the sheet back as JSON, with the cells and the column widths by name. A script that fails
// is recorded as a test failure and the function still returns; output that isn't JSON gives an
// empty object, so the caller's checks fail as well.
QJsonObject readBack(const std::string& nativeFile)
{
    QProcess p;
    // Messages of the script go straight to the test's own error output, which leaves standard
    // output holding nothing but the JSON parsed below.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KW_SOURCE_DIR "/tests/runtime/net/read_xlsx.py"), QString::fromStdString(nativeFile)});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

TEST(CustomerPages, WholePagesAndAFormatWithoutACountAPage)
{
    struct Case {
        int tagged, perPage, pages;
    };
    // The division rounds up: 7 customers at 3 a page fill two pages and start a third. No
    // customers need no page. A count of 0 or less is taken as one a page, so 4 at -2 gives 4, and
    // there is no division by zero.
    for (const Case& c : {Case{7, 3, 3}, Case{6, 3, 2}, Case{1, 3, 1}, Case{0, 3, 0}, Case{5, 0, 5}, Case{4, -2, 4}}) {
        SCOPED_TRACE(std::to_string(c.tagged) + " at " + std::to_string(c.perPage));
        EXPECT_EQ(kw::management::pageCount(c.tagged, c.perPage), c.pages);
    }
}

// The ending is compared without regard to case, so LIST.XLSX stays as it is. The ending .xls is a
// different one and gets .xlsx added behind it.
TEST(CustomerSheetName, XlsxIsAddedUnlessThere)
{
    EXPECT_EQ(kw::management::sheetFileName("Customer Lists"), "Customer Lists.xlsx");
    EXPECT_EQ(kw::management::sheetFileName("list.xls"), "list.xls.xlsx");
    EXPECT_EQ(kw::management::sheetFileName("LIST.XLSX"), "LIST.XLSX");
}

class CustomerListsTest : public DemoRuntimeTest {
protected:
    // SetUp appends customers to this table and a run writes CST_PRINT into it, so it is listed as
    // one of the test's own.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }

    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::ProgramRuntime& p = program();
        kw::core::addMenuProgram(p.interpreter, "XEtagXXX", "");
        kw::core::addMenuProgram(p.interpreter, "XEeditap", "");
        kw::rt::Globals& g = p.globals;
        // The marker is the prefix of a tagged row and marklen is its length. Both must agree with
        // the "->" that taggerAnswers puts before f1.
        g.setPublic("marker", Value::character("->"));
        g.setPublic("marklen", Value::numeric(2, 0));
        g.setPublic("qscan", Value::character(""));
        for (const char* name : {"dfelem", "orecno", "nrecno"})
            g.setPublic(name, Value::numeric(0, 0));
        // The area has to be open before customer() looks it up by number.
        kw::core::xxopen(kw::core::kCustomerArea);
        // The records are laid out so that the orders differ: by name they come as 2, 3, 1, 4 and
        // by city as 1, 3, 4, 2. A run that numbers in the wrong order therefore gives other
        // numbers in CST_PRINT.
        customer("_R12AAAAC1", "CEDAR HOTEL", "AUSTIN");
        customer("_R12AAAAC2", "ALDER LINENS", "DENVER");
        customer("_R12AAAAC3", "BIRCH HOME", "BOSTON");
        customer("_R12AAAAC4", "DOGWOOD INN", "CHICAGO");
        program().forms.setTestHook(&hook);
        // An error raised while the interface handles an event would not reach the test body by
        // itself. Its text is collected here and TearDown fails the test if there is one.
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                // Throwing the stored exception again is the way to reach its text. Anything that
                // isn't a std::exception leaves this handler uncaught.
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors.push_back(x.what());
            }
        });
    }
    void TearDown() override
    {
        // These three checks catch what did not happen: a form, box or dialog that a test
        // announced and the program didn't open. They run while the program is still up, before
        // the base class takes it down.
        EXPECT_TRUE(hook.verify());
        EXPECT_EQ(uiErrors, std::vector<std::string>{});
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        // The hook and the handler both refer to this fixture, so they are taken out before it is
        // destroyed.
        program().forms.setTestHook(nullptr);
        kw::rt::setUiErrorHandler({});
        DemoRuntimeTest::TearDown();
    }
    static void customer(const std::string& id, const std::string& name, const std::string& city)
    {
        kw::rt::WorkArea& cst = kw::rt::workAreas().at(kw::core::kCustomerArea);
        cst.appendBlank();
        cst.replace("N_ID", Value::character(id));
        cst.replace("NXNAME", Value::character(name));
        // The tenth character of the key makes the number: "_R12AAAAC2" gives "N2". CST_PRINT is
        // left alone and so starts at 0.
        cst.replace("NXNUMBER", Value::character("N" + id.substr(9)));
        cst.replace("NXCITY", Value::character(city));
        cst.flush();
    }
    // cst_print of each customer, by record.
    static std::vector<int> numbers()
    {
        std::vector<int> out;
        kw::rt::WorkArea& cst = kw::rt::workAreas().at(kw::core::kCustomerArea);
        // Records are counted from 1, so the element at index 0 belongs to record 1. The walk
        // moves the area's record pointer and leaves it on the last record.
        for (uint32_t r = 1; r <= cst.reccount(); ++r) {
            cst.go(r);
            out.push_back(static_cast<int>(cst.value("CST_PRINT").number()));
        }
        return out;
    }
    // The tagger: the first pass over CUSTLIST tags the keys and answers
    // the button; the format list picks `formatRow`; the next pass leaves.
    void taggerAnswers(int button, std::vector<std::string> keys, int formatRow = 2)
    {
        // The procedure runs long after this function has returned, so button, keys and row are
        // captured by value. What it has seen goes to the fixture's members through this.
        kw::core::addProcedure("tagger_xxx", [this, button, keys, formatRow](kw::rt::ProcedureCall& c) {
            const std::string name = c.arg(0).text();
            taggerLists.push_back(name);
            // The format list hands its choice over in the public xxrl, not in the answer. It
            // returns before the counter below, so asking for a format doesn't use up a pass.
            if (name == "CSTFORMS") {
                kw::core::setPublic("xxrl", Value::numeric(formatRow, 0));
                return Value::character("OK1");
            }
            // An empty answer is what ends the loop in cust_list. The counter isn't reset here: a
            // test that starts a second run must set passes to 0 itself, or that run would end at
            // once.
            if (passes++ > 0)
                return Value::character("");
            // The answer is the button followed by one element for each tagged row, in the order
            // of the list and not of the keys given. Button 3 with the first customer gives
            // "OK3<tag>_R12AAAAC1</tag>".
            std::string result = "OK" + std::to_string(button);
            kw::rt::WorkArea& list = kw::lists::listCursor("xxcstprint");
            for (uint32_t r = 1; r <= list.reccount(); ++r) {
                list.go(r);
                const std::string key = kw::core::trimmed(list.value("f3").text());
                if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
                    // A tag is left in two places, as the tagger's answer and as the marker before
                    // f1 in the list itself.
                    list.replace("f1", Value::character("->" + list.value("f1").text()));
                    result += "<tag>" + key + "</tag>";
                }
            }
            return Value::character(result);
        });
    }
    // Runs the step while whatever modal window opens is closed; answers
    // the windows seen.
    static std::vector<std::string> closingWindows(const std::function<void()>& step)
    {
        std::vector<std::string> seen;
        // A modal window holds up the step until it is closed, so the closing has to come from a
        // timer. The timer is started before the step and fires from within the event loop that
        // the window runs.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                // Other modal windows are left open, so that one a test did not expect isn't
                // quietly closed and counted.
                if (w->objectName() == "ReportPreview") {
                    seen.push_back(w->objectName().toStdString());
                    w->close();
                }
            }
        });
        poll.start();
        step();
        return seen;
    }

    // The name of the list at each call of the tagger, in order, which shows the path a run took.
    std::vector<std::string> taggerLists;
    int passes = 0;
    std::vector<std::string> uiErrors;
    // Complaints of the hook become ordinary test failures and don't stop the test.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(CustomerListsTest, TheSheetHasEveryColumnUnderItsOwnHeaderWithACheckBoxColumnShown)
{
    // Button 3 is the export. It needs no format, so the lists asked for at the end are CUSTLIST
    // twice: once for the tags and once to leave.
    taggerAnswers(3, {"_R12AAAAC1", "_R12AAAAC2"});
    ui_->expectDialog(ScriptedUi::Kind::SaveFile, std::string("Customer Lists"));
    ui_->expectBox(No, "has been saved");
    kw::core::callProcedure("cust_list");

    const QJsonObject sheet = readBack(native("Customer Lists.xlsx"));
    const QJsonObject cells = sheet["cells"].toObject();
    // The text of a cell is element 1 of its array.
    EXPECT_EQ(cells["A1"].toArray()[1].toString(), "Customer");
    EXPECT_EQ(cells["B1"].toArray()[1].toString(), "Number");
    EXPECT_EQ(cells["C1"].toArray()[1].toString(), "City");
    EXPECT_EQ(cells["D1"].toArray()[1].toString(), "State");
    EXPECT_FALSE(cells.contains("E1")) << "the check-box and key columns are not data";
    // In the order of the stored sort column (none stored: by name).
    EXPECT_EQ(cells["A2"].toArray()[1].toString().trimmed(), "ALDER LINENS");
    EXPECT_EQ(cells["B2"].toArray()[1].toString().trimmed(), "N2");
    EXPECT_EQ(cells["C2"].toArray()[1].toString().trimmed(), "DENVER");
    EXPECT_EQ(cells["A3"].toArray()[1].toString().trimmed(), "CEDAR HOTEL");
    // Two customers were tagged, so the data ends at row 3.
    EXPECT_FALSE(cells.contains("A4"));
    const QJsonObject widths = sheet["widths"].toObject();
    // Each width under its own header: 240, 90 and 140 list pixels.
    EXPECT_NEAR(widths["A"].toDouble(), 40, 1);
    // The sheet's widths come to a sixth of the list's pixels: 90 / 6 = 15 here, with a tolerance
    // of one.
    EXPECT_NEAR(widths["B"].toDouble(), 15, 1);
    EXPECT_NEAR(widths["C"].toDouble(), 140.0 / 6, 1);
    EXPECT_EQ(taggerLists, (std::vector<std::string>{"CUSTLIST", "CUSTLIST"}));
}

TEST_F(CustomerListsTest, AFileThatExistsIsReplacedOnlyWhenConfirmed)
{
    QFile old(QString::fromStdString(native("Customer Lists.xlsx")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // These four bytes are no workbook, so a run that wrote anything to the file would show in the
    // comparison at the end.
    old.write("kept");
    old.close();
    taggerAnswers(3, {"_R12AAAAC1"});
    ui_->expectDialog(ScriptedUi::Kind::SaveFile, std::string("Customer Lists"));
    // The answer No must leave the old file's content as it was; the run then goes back to the
    // list, where the second pass ends it.
    ui_->expectBox(No, "already exists");
    kw::core::callProcedure("cust_list");
    QFile kept(QString::fromStdString(native("Customer Lists.xlsx")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
}

TEST_F(CustomerListsTest, LabelsThreeAcrossAreNumberedInTheListsOrder)
{
    // The stored sort column is the city.
    kw::core::xxopen(kw::core::kListViewUserArea);
    kw::rt::WorkArea& lvm = kw::rt::workAreas().at(kw::core::kListViewUserArea);
    lvm.appendBlank();
    lvm.replace("LV_VEN", Value::character("QEL"));
    lvm.replace("LV_APP", Value::character("KWANTA"));
    lvm.replace("LV_LVNAME", Value::character("CUSTLIST"));
    lvm.replace("LV_PROP", Value::character("_INITIALSORTCOLUMN"));
    // The stored value carries its own quotation marks around the column name.
    lvm.replace("LV_VALUE", Value::character("\"CITY\""));
    lvm.flush();

    // No to the question: nothing numbered.
    taggerAnswers(2, {"_R12AAAAC1", "_R12AAAAC2", "_R12AAAAC4"});
    ui_->expectDialog(ScriptedUi::Kind::Input, std::string(""));
    // The page count in the question comes from the format: three labels fit across, so three
    // customers take one page. The question comes before the numbering, which is why a No leaves
    // each CST_PRINT at 0.
    ui_->expectBox(No, "3 tagged customers? It takes 1 page.");
    kw::core::callProcedure("cust_list");
    EXPECT_EQ(numbers(), (std::vector<int>{0, 0, 0, 0}));

    // The tagger registered for the first run is still in place and gives the same button and keys
    // again. Without the reset it would answer as if the loop were already over.
    passes = 0;
    taggerLists.clear();
    ui_->expectDialog(ScriptedUi::Kind::Input, std::string("Labels"));
    ui_->expectBox(Yes, "PREVIEW the LABEL");
    const std::vector<std::string> seen = closingWindows([] { kw::core::callProcedure("cust_list"); });
    EXPECT_EQ(seen, std::vector<std::string>{"ReportPreview"});
    // Austin, Chicago, Denver.
    EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_EQ(kw::core::globalText("repo_name"), "Labels");
    // The temporary index that puts the customers in order must be gone after the run, and the
    // customer table must be back without an order, or later code would walk it in the wrong
    // sequence.
    EXPECT_FALSE(std::filesystem::exists(native("yytmpndx.ndx")));
    kw::rt::WorkArea& cst = kw::rt::workAreas().at(kw::core::kCustomerArea);
    EXPECT_EQ(cst.order(), "");
    EXPECT_EQ(taggerLists, (std::vector<std::string>{"CUSTLIST", "CSTFORMS", "CUSTLIST"}));
}

TEST_F(CustomerListsTest, AFormatWithoutACountAPageTakesAPageACustomer)
{
    kw::core::openArea(kw::core::kCodesArea);
    kw::rt::WorkArea& cdv = kw::rt::workAreas().at(kw::core::kCodesArea);
    for (uint32_t r = 1; r <= cdv.reccount(); ++r) {
        // The count a page is held in CODEDUMMY of the format's row. It is blanked for each row of
        // type CF, so it doesn't matter which format the tagger picks.
        cdv.go(r);
        if (kw::core::trimmed(cdv.value("CODETYPE").text()) == "CF")
            cdv.replace("CODEDUMMY", Value::character(""));
    }
    cdv.flush();
    taggerAnswers(1, {"_R12AAAAC1", "_R12AAAAC3"});
    ui_->expectDialog(ScriptedUi::Kind::Input, std::string("Title"));
    // With the count missing, each customer takes a page: 2 tagged, 2 pages. Button 1 is what
    // makes the question say PRINT. The answer No ends the run before anything goes to a printer.
    ui_->expectBox(No, "PRINT the LABEL of the 2 tagged customers? It takes 2 pages.");
    kw::core::callProcedure("cust_list");
}

// The real tagger takes the list as it is passed: its caption, the list
// view's columns and the three buttons, off while nothing is checked.
TEST_F(CustomerListsTest, TheRealTaggerShowsTheCustomersAndCancelEndsTheList)
{
    // The step is queued first because callProcedure doesn't return until the form has closed. The
    // step therefore has to close the form itself, here with Cancel.
    hook.expect("frm_tagger*", [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Customer Lists");
        EXPECT_EQ(kw::lists::listCursor("xxcstprint").reccount(), 4u);
        const char* captions[] = {"&Print", "Pre&view", "&Export to Excel"};
        // The buttons are named from 1 and the captions are indexed from 0.
        for (int i = 0; i < 3; ++i) {
            auto* ok = f.findChild<QPushButton*>(QString("Tbr_btn_ok%1").arg(i + 1));
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->text().trimmed(), captions[i]);
            EXPECT_FALSE(ok->isEnabled()) << "nothing checked";
        }
        kw::rt::clickButton(&f, "Cnt_toolbar1.Tbr_btn_cancel1");
    });
    kw::core::callProcedure("cust_list");
    EXPECT_EQ(numbers(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(CustomerListsTest, TheFormSortsAsksAndNumbersTheTaggedCustomers)
{
    hook.expect("xxt08xxx", [&](kw::rt::Form& f) {
        // The simulated mouse clicks below need a window that is active.
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        auto* list = f.findChild<QTreeWidget*>("lstXxcp");
        auto text = [&f](const char* name) { return f.findChild<QLineEdit*>(name)->text().trimmed(); };
        // Rows are given from 1, as the list's own pointer counts them, while the widget counts
        // from 0. Pending events are worked off so that the tag and the count are up to date when
        // the next line reads them.
        auto click = [list](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(row - 1)).center());
            QApplication::processEvents();
        };
        EXPECT_EQ(text("txtRlforms"), "Customer List");
        EXPECT_EQ(text("txtCssorts"), "Name");
        EXPECT_EQ(list->topLevelItem(0)->text(0).left(12), "ALDER LINENS");
        EXPECT_FALSE(f.findChild<QPushButton*>("cmdPrint")->isEnabled());
        click(1);
        EXPECT_EQ(text("txtNumTagged"), "1");
        // This moves the highlight without a click, so the customer is highlighted but not tagged.
        // The tag stays on row 1, which lets the sort show that it treats the two differently.
        list->setCurrentItem(list->topLevelItem(2)); // CEDAR HOTEL highlighted

        // By city: the tags go, the highlighted customer stays highlighted.
        hook.expect("xxpckxxx", [](kw::rt::Form& pick) {
            auto* rows = pick.findChild<QTreeWidget*>("lst_list");
            rows->setCurrentItem(rows->topLevelItem(1));
            kw::rt::clickButton(&pick, "cmd_oc_ok");
        });
        kw::rt::clickButton(&f, "cmdSortBy");
        EXPECT_EQ(text("txtCssorts"), "City");
        EXPECT_EQ(text("txtNumTagged"), "0");
        EXPECT_EQ(list->topLevelItem(0)->text(0).left(11), "CEDAR HOTEL") << "Austin first";
        // The list pointer follows the customer and not the row: CEDAR HOTEL was row 3 by name and
        // is row 1 by city.
        EXPECT_EQ(kw::lists::globalWhole("xxcp"), 1);
        // Sorting dropped the tags, and with none left there is nothing to preview.
        EXPECT_FALSE(f.findChild<QPushButton*>("cmdPreview")->isEnabled());

        // By city the rows are Austin, Boston, Chicago and Denver, so rows 1 and 4 are records 1
        // and 2.
        click(1);
        click(4); // Denver
        // A report without a title: No prints without one.
        ui_->expectBox(No, "no title");
        ui_->expectBox(Yes, "PREVIEW the REPORT of the 2 tagged customers? It takes 1 page.");
        const std::vector<std::string> seen = closingWindows([&f] { kw::rt::clickButton(&f, "cmdPreview"); });
        EXPECT_EQ(seen, std::vector<std::string>{"ReportPreview"});
        // The form must not be left with its print request set, or it would still be pending after
        // the preview.
        EXPECT_FALSE(f.property("Print_Now").toBool());
        kw::rt::clickButton(&f, "cmdClose");
    });
    kw::core::programRuntime().forms.doForm("xxt08xxx");
    // Numbered by city, record 1 comes before record 2. By name the two would have been the other
    // way round.
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(kw::rt::workAreas().areaOf("xxcstprint"), 0) << "closed with the form";
    // The form's own global goes with it, as does the list cursor checked above.
    EXPECT_FALSE(program().globals.exists("xxcstforms"));
}

} // namespace
} // namespace kw::test
