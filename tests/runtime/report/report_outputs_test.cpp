// Where a report goes: the preview window (opened offscreen and closed by
// the test), the printer, and nowhere under NOCONSOLE.
#include "tests/runtime/report/report_fixture.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTimer>

#include <functional>

namespace kw::test {
namespace {

using namespace kw::rt;

// A table of thirty rows and a layout with nothing but a detail band. The pointer is left on
// record 7, away from both ends, so a report that moved it and did not put it back shows up in the
// recno checks.
class ReportOutputs : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        std::vector<std::vector<Value>> rows;
        for (int i = 1; i <= 30; ++i)
            rows.push_back({text(("row " + std::to_string(i)).c_str())});
        table("data/rows.dbf", {{"NAME", 'C', 10}}, rows);
        layout("data/rows.krep", "layout report\npage 100 60\nmargins 5 5 5 5\n"
                                 "band detail 5\n  text 0 0 50 4 = name\n");
        run("GO 7");
    }

    // Runs the command; whatever modal window it opens is looked at and
    // closed. Answers the windows seen.
    std::vector<std::string> runClosingWindows(const std::string& command,
                                               const std::function<void(QWidget*)>& look = {})
    {
        std::vector<std::string> seen;
        // A modal window runs its own event loop inside run(), and this timer fires in that loop.
        // With no window open the ticks find nothing to do. The timer is a local object, so it
        // also stops when the command throws.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                seen.push_back(w->objectName().toStdString());
                // look gets the window while it is still open; its children and title are to be
                // read here and not after the call returns.
                if (look)
                    look(w);
                // Closing the window ends its event loop and lets run() return. Without this the
                // test would hang.
                w->close();
            }
        });
        poll.start();
        run(command);
        return seen;
    }
};

TEST_F(ReportOutputs, PreviewWindowShowsEveryPage)
{
    // Stays -1 if no window opens, so a preview that never came cannot pass for an empty one.
    int pages = -1;
    QString title;
    const auto seen = runClosingWindows("REPORT FORM data\\rows PREVIEW", [&](QWidget* w) {
        auto* preview = w->findChild<QPrintPreviewWidget*>();
        // A failed ASSERT leaves only this lambda. The window is still closed afterwards and the
        // test goes on to its other checks.
        ASSERT_NE(preview, nullptr);
        pages = preview->pageCount();
        title = w->windowTitle();
    });
    EXPECT_EQ(seen, std::vector<std::string>{"ReportPreview"});
    // 30 rows of 5 mm on a body of 50 mm: ten a page.
    EXPECT_EQ(pages, 3);
    // The title is the report name as typed in the command, without an added extension.
    EXPECT_EQ(title, QStringLiteral("data\\rows"));
    EXPECT_EQ(areas.current().recno(), 7u);
}

TEST_F(ReportOutputs, WithoutADestinationThePreviewUnlessNoConsole)
{
    EXPECT_EQ(runClosingWindows("REPORT FORM data\\rows"), std::vector<std::string>{"ReportPreview"});
    EXPECT_TRUE(runClosingWindows("REPORT FORM data\\rows NOCONSOLE").empty());
    EXPECT_EQ(areas.current().recno(), 7u);
}

TEST_F(ReportOutputs, NoPrinterInstalledIsPrinterNotReady)
{
    // With a printer present these commands could open a dialog or really print, so the test runs
    // only where none is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    for (const char* command :
         {"REPORT FORM data\\rows NOCONSOLE TO PRINTER PROMPT", "REPORT FORM data\\rows TO PRINTER"}) {
        SCOPED_TRACE(command);
        // 0 stands for "no error was raised" and fails the comparison below.
        int number = 0;
        std::vector<std::string> seen;
        try {
            seen = runClosingWindows(command);
        } catch (const RuntimeError& e) {
            number = e.number();
        }
        EXPECT_EQ(number, err::PrinterNotReady);
        EXPECT_TRUE(seen.empty()) << "no print dialog without a printer";
        EXPECT_EQ(areas.current().recno(), 7u);
    }
}

TEST_F(ReportOutputs, APdfFileIsReplacedWhole)
{
    // An older file is put in the way first, and the command names its target without an
    // extension; the report has to end up in this very file.
    put(native("out/rows.pdf"), "an older report");
    run("REPORT FORM data\\rows TO FILE out\\rows");
    const std::string bytes = slurp(native("out/rows.pdf"));
    // rfind with position 0 looks at the start of the text only, so this asks whether the file
    // begins with the PDF signature.
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    const auto pages = pdfPages(native("out/rows.pdf"));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].back(), "row 30");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(native("out")))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"rows.pdf"}) << "no scratch file left beside it";
}

} // namespace
} // namespace kw::test
