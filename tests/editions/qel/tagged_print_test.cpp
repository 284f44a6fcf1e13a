// Tagged demo orders printed through the QEL edition's own print hook and
// order layout: the representative tags two orders in xxt09xxx, and the
// print that would go to the printer is written to PDF files (the printer
// stands in for nothing here), which are read back by their text; and a
// current order previewed through orderhtml opens in the preview window.
#include "core/messages/menu_names.h"
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/vendor_setup/vendor_setup.h"
#include "management/printing/order_publishing.h"
#include "runtime/lang/report_command.h"
#include "runtime/os/files.h"
#include "runtime/report/report_run.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/value/date.h"
#include "support/demo_program_fixture.h"

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace kw::test {
namespace {

using kw::rt::Value;

// Puts customers, orders and lines straight into the tables, then runs the order print and the
// preview as the program would and looks at what comes out. For the print, the report runner is
// replaced: it notes each command as issued and runs a copy of it that writes a PDF, which
// pdftotext turns back into text. For the preview, a timer looks for the modal window, counts its
// pages and closes it. The form hook and the report runner are shared by the whole program, so
// TearDown puts both back.
Value text(const std::string& s) { return Value::character(s); }

// Holds three orders for two customers. The form hook is a member so that it outlives the forms
// opened in a test body, and TearDown checks that each expected form did appear.
class QelTaggedPrint : public DemoRuntimeTest {
protected:
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }

    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::kwlsetup();
        kw::core::ven_setup();
        kw::core::ProgramRuntime& p = program();
        for (const char* menu : {"XEtagXXX", "XEeditap"})
            kw::core::addMenuProgram(p.interpreter, menu, "");
        // Stands in for the program of this name with one that just answers true.
        p.registry.add("XEsocQEL", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        // The tag mark and its length go together: "->" is 2 characters.
        program().globals.setPublic("marker", text("->"));
        program().globals.setPublic("marklen", Value::numeric(2, 0));
        program().globals.setPublic("prfsab_t09", Value::numeric(4, 0));
        program().globals.setPublic("qscan", text(""));
        program().globals.setPublic("dfelem", Value::numeric(0, 0));

        // Rows are tied together by their ids, so an order's n_id must match a customer and a
        // line's o_id an order. The first and third orders share a customer, and the order of
        // these calls is the table order the print follows.
        customer("_DM100001", "10000001", "Bayside Linens", "Baytown");
        customer("_DM100002", "10000002", "Coral Inn", "Springfield");
        order("_DM1000A1", "_DM100001", "DM1-10001", 1);
        order("_DM1000A2", "_DM100002", "DM1-10002", 2);
        order("_DM1000A3", "_DM100001", "DM1-10003", 3);
        line("_DM1000A1", "PL100", "Pique Polo", "NVY", "Navy", 12, 24);
        line("_DM1000A2", "CP200", "Twill Cap", "RED", "Red", 10, 12.5);
        line("_DM1000A3", "PL100", "Pique Polo", "WHT", "White", 8, 24);

        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        // The runner set by the print test refers to a vector local to that test, so it must not
        // stay in place once the test is over.
        kw::rt::setReportCommandRunner(kw::rt::runReportCommand);
        DemoRuntimeTest::TearDown();
    }

    static void append(int wa, const std::vector<std::pair<std::string, Value>>& values)
    {
        kw::rt::WorkArea& w = kw::rt::workAreas().at(wa);
        // The new record becomes the current one, so the replacements that follow fill it.
        w.appendBlank();
        for (const auto& [name, v] : values)
            w.replace(name, v);
        w.flush();
    }
    static void customer(const char* id, const char* number, const char* name, const char* city)
    {
        append(8, {{"n_id", text(id)}, {"nxnumber", text(number)}, {"nxname", text(name)}, {"nxcity", text(city)}});
    }
    static void order(const char* id, const char* customer, const char* number, int day)
    {
        // The day is the only part of the date that varies, which puts the three orders on 1, 2
        // and 3 March 2026. All are marked as no longer unsent.
        append(9, {{"o_id", text(id)},
                   {"n_id", text(customer)},
                   {"oxnumber", text(number)},
                   {"oxodate", Value::date(kw::rt::julianFromYmd(2026, 3, day))},
                   {"o_notsent", Value::logical(false)}});
    }
    static void line(const char* order, const char* style, const char* name, const char* colour, const char* cname,
                     int units, double price)
    {
        // The units go in twice, as text in the first size and as a number in the total, and the
        // extended price is worked out here: 12 at 24 gives 288.
        append(11, {{"o_id", text(order)},
                    {"zord", text("2")},
                    {"g_id", text("G1")},
                    {"gnames", text("Knit Shirts")},
                    {"z_id", text("ZG1")},
                    {"znames", text("Adult")},
                    {"scode", text(style)},
                    {"snamel", text(name)},
                    {"ccode", text(colour)},
                    {"cname1", text(cname)},
                    {"nz1", text(std::to_string(units))},
                    {"nztu", Value::numeric(units, 0)},
                    {"uprice", Value::numeric(price, 2)},
                    {"nztp", Value::numeric(units * price, 2)}});
    }

    // The text of a PDF as laid out, line by line, blanks squeezed.
    static std::string pdfText(const std::string& nativePath)
    {
        // Needs the pdftotext tool on the path. A failure comes back as text, so a check that
        // finds nothing prints the reason with it.
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QString::fromStdString(nativePath), QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return "pdftotext failed: " + p.readAllStandardError().toStdString();
        std::string out;
        for (char c : p.readAllStandardOutput().toStdString()) {
            // A page break becomes a line end, so text on two pages does not run together.
            if (c == '\f')
                c = '\n';
            // Columns are padded with blanks by the layout option; squeezing them lets a check
            // look for "CP200 Twill Cap RED Red" whatever the column widths are.
            if (c == ' ' && (out.empty() || out.back() == ' '))
                continue;
            out += c;
        }
        return out;
    }

    static void tagRow(kw::rt::Form& f, const std::string& number)
    {
        auto* list = f.findChild<QTreeWidget*>("lstXxo");
        // Looks for the order number anywhere in the first column, since that cell may also hold
        // the tag mark.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).toStdString().find(number) != std::string::npos) {
                // A real click is sent so that the form's own handler does the tagging; selecting
                // the item in code could pass it by.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->topLevelItem(i)).center());
                // Lets the form deal with the click before the next row is looked up, as tagging
                // may change the list.
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << number << " is not in the list";
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(QelTaggedPrint, TheTaggedOrdersPrintOnTheOrderLayout)
{
    // What would go to the printer goes to one PDF file per order.
    std::vector<kw::rt::ReportCommand> printed;
    // The folder must exist before the first report is written to it.
    kw::rt::makeFolder("out");
    kw::rt::setReportCommandRunner([&printed](kw::rt::Interpreter& in, const kw::rt::ReportCommand& c) {
        // The command is noted before the output is changed, so the checks see the printer command
        // the program issued. Its count after this step names the file: order1.pdf, then
        // order2.pdf.
        printed.push_back(c);
        // Only the copy is redirected; the layout and the other settings of the command stay as
        // they came.
        kw::rt::ReportCommand toFile = c;
        toFile.output = kw::rt::ReportCommand::Output::File;
        toFile.file = "out\\order" + std::to_string(printed.size()) + ".pdf";
        kw::rt::runReportCommand(in, toFile);
    });
    hook.expect("xxt09xxx", [&](kw::rt::Form& f) {
        // Tagged in the reverse of the table order, so the files show that the print follows the
        // headers and not the sequence of clicks.
        tagRow(f, "DM1-10003");
        tagRow(f, "DM1-10002");
        kw::rt::clickButton(&f, "cmdPrint");
    });
    kw::management::ord_taghtm(false);

    // Stops here on a wrong count, since the files read below exist only if both orders were
    // printed.
    ASSERT_EQ(printed.size(), 2u);
    for (const kw::rt::ReportCommand& c : printed) {
        EXPECT_EQ(c.output, kw::rt::ReportCommand::Output::Printer);
        EXPECT_TRUE(c.prompt && c.noConsole) << "noconsole to print prompt";
    }
    // The headers in table order: 10002, then 10003.
    const std::string first = pdfText(kw::rt::resolveForCreate("out\\order1.pdf"));
    const std::string second = pdfText(kw::rt::resolveForCreate("out\\order2.pdf"));
    EXPECT_NE(first.find("Order DM1-10002"), std::string::npos) << first;
    EXPECT_NE(first.find("Coral Inn"), std::string::npos) << first;
    EXPECT_NE(first.find("CP200 Twill Cap RED Red"), std::string::npos) << first;
    EXPECT_NE(second.find("Order DM1-10003"), std::string::npos) << second;
    EXPECT_NE(second.find("Bayside Linens"), std::string::npos) << second;
    EXPECT_NE(second.find("PL100 Pique Polo WHT White"), std::string::npos) << second;
    EXPECT_EQ(first.find("DM1-10001"), std::string::npos) << "the untagged order is not printed";
}

TEST_F(QelTaggedPrint, TheCurrentOrderOpensInThePreview)
{
    // The record number is set before publicvals loads the order's values, and itemtmake then
    // builds the working lines the preview prints.
    program().globals.setPublic("orecno", Value::numeric(2, 0));
    kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
    kw::core::callProcedure("itemtmake");
    int pages = 0;
    // orderhtml does not come back until the preview is closed, so the window has to be dealt with
    // from a timer started beforehand.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            if (auto* preview = w->findChild<QPrintPreviewWidget*>())
                pages = preview->pageCount();
            // Closes whatever modal window is up, preview or not, so that an unexpected box does
            // not hold the test. The page count then stays 0 and the check below fails.
            w->close();
        }
    });
    poll.start();
    kw::management::orderhtml(false, false, false);
    EXPECT_EQ(pages, 1);
}

} // namespace
} // namespace kw::test
