// The demo installation's layouts over its own tables: the order layout
// over the working lines of an order, the customer list and the customer
// labels, to PDF (read back, and rendered by pdftoppm as a standard reader
// would) and to the preview.
#include "support/demo_install.h"
#include "tests/runtime/report/report_fixture.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <cstdlib>

namespace kw::test {
namespace {

using namespace kw::rt;

// Puts four customers, one order for customer N1 and six working lines in two size groups into the
// installed demo tables. The expected texts of the tests below are worked out from exactly these
// rows.
class ReportDemo : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A fatal failure here keeps gtest from running the test body, which would otherwise fail
        // in confusing ways on missing tables.
        ASSERT_EQ(installDemo(home_), "");
        // The GO 1 further down counts on N1 being record 1, which holds only if the customer
        // table starts without rows.
        emptyTables(home_, {"data/QEL/XXCUSTMR.dbf"});
        std::filesystem::create_directories(native("out"));
        // The aliases are what the SELECT commands in this file use, and area 12 is the one the
        // order test expects to find selected afterwards.
        areas.open(8, native("data/QEL/XXCUSTMR.dbf"), "cst");
        areas.open(9, native("data/QEL/XXHEADER.dbf"), "hdr");
        areas.open(12, native("data/QEL/xxitemt.dbf"), "itt");
        // GO 1 leaves the customer area on Harbor Sports, the customer of order O1. The
        // instructions are cut in mid-sentence over three fields to show that the layout joins
        // them into one flowing paragraph, while the CHR(13) + CHR(10) in the prep notes must
        // survive as a line break.
        run("SELECT cst\r\n"
            "APPEND BLANK\r\nREPLACE n_id WITH 'N1', nxnumber WITH '10000001', nxname WITH 'Harbor Sports', "
            "nxstreet1 WITH '12 Quay Road', nxcity WITH 'Portland', nxstate WITH 'ME', nxzipcode WITH '04101', "
            "nxrepphone WITH '207-555-0101'\r\n"
            "APPEND BLANK\r\nREPLACE n_id WITH 'N2', nxnumber WITH '10000002', nxname WITH 'Alpine Outfitters', "
            "nxstreet1 WITH '4 Summit Way', nxstreet2 WITH 'Unit 9', nxcity WITH 'Denver', nxstate WITH 'CO', "
            "nxzipcode WITH '80202'\r\n"
            "APPEND BLANK\r\nREPLACE n_id WITH 'N3', nxnumber WITH '10000003', nxname WITH 'Coastline Golf', "
            "nxstreet1 WITH '900 Dune Drive', nxcity WITH 'Myrtle Beach', nxstate WITH 'SC', nxzipcode WITH '29577'\r\n"
            "APPEND BLANK\r\nREPLACE n_id WITH 'N4', nxnumber WITH '10000004', nxname WITH 'Prairie Team Shop', "
            "nxstreet1 WITH '77 Main Street', nxcity WITH 'Omaha', nxstate WITH 'NE', nxzipcode WITH '68102'\r\n"
            "GO 1\r\n"
            "SELECT hdr\r\n"
            "APPEND BLANK\r\nREPLACE o_id WITH 'O1', n_id WITH 'N1', oxnumber WITH 'ABC-10001', "
            "oxodate WITH {^2025-03-04}, oxsdate WITH {^2025-04-01}, oxcdate WITH {^2025-05-15}, "
            "oxponum WITH 'PO-7781', oxinstr1 WITH 'Ship complete. Call the store before delivery, the dock', "
            "oxinstr2 WITH 'closes at noon on Fridays and the back gate is locked', "
            "oxinstr3 WITH 'after five in the evening.', "
            "oxprepnts WITH 'Fold and bag each piece.' + CHR(13) + CHR(10) + 'Size stickers on every bag.'\r\n");
        // One row of the working table. The cells go into nz1, nz2 and so on, and hold size names
        // in a '1' row but quantities in a '2' row.
        struct Line {
            const char* zord;
            const char* g_id;
            const char* scode;
            const char* sname;
            const char* ccode;
            const char* cname;
            std::vector<const char*> cells;
            int units;
            double price;
        };
        // Rows with zord '3' are kept out by the FOR clause of the order tests, so the printed
        // subtotals have to be added up from the '2' rows: 12 + 8 = 20 units and 288 + 192 = 480
        // for group G1.
        const std::vector<Line> lines = {
            {"1", "G1", "", "", "", "", {"S", "M", "L", "XL"}, 0, 0},
            {"2", "G1", "PL100", "Pique Polo", "NVY", "Navy", {"2", "4", "4", "2"}, 12, 24},
            {"2", "G1", "PL100", "Pique Polo", "WHT", "White", {"1", "3", "3", "1"}, 8, 24},
            {"3", "G1", "", "", "", "", {"3", "7", "7", "3"}, 20, 480},
            {"1", "G2", "", "", "", "", {"7", "8", "9", "10"}, 0, 0},
            {"2", "G2", "CP200", "Twill Cap", "RED", "Red", {"5", "5", "", ""}, 10, 12.5},
        };
        run("SELECT itt");
        for (const Line& l : lines) {
            std::string cells;
            // The columns count from 1 and the vector from 0. For the Navy row this gives ", nz1
            // WITH '2', nz2 WITH '4', nz3 WITH '4', nz4 WITH '2'".
            for (size_t i = 0; i < l.cells.size(); ++i)
                cells += ", nz" + std::to_string(i + 1) + " WITH '" + l.cells[i] + "'";
            // The values are pasted between single quotes as they are, so the data above must not
            // contain one. The row total is worked out here, for example 10 * 12.5 = 125 for the
            // caps.
            run(std::string("APPEND BLANK\r\nREPLACE zord WITH '") + l.zord + "', g_id WITH '" + l.g_id +
                "', gnames WITH '" + (std::string(l.g_id) == "G1" ? "Knit Shirts" : "Headwear") + "', z_id WITH 'Z" +
                l.g_id + "', znames WITH '" + (std::string(l.g_id) == "G1" ? "Adult" : "Youth") + "', scode WITH '" +
                l.scode + "', snamel WITH '" + l.sname + "', ccode WITH '" + l.ccode + "', cname1 WITH '" + l.cname +
                "'" + cells + ", nztu WITH " + std::to_string(l.units) + ", uprice WITH " + std::to_string(l.price) +
                ", nztp WITH " + std::to_string(l.units * l.price));
        }
    }

    // Renders the first page as a picture, as a standard reader does; keeps
    // it in the screenshot folder when one is named.
    void renderFirstPage(const std::string& pdf, const std::string& name)
    {
        QProcess p;
        const QString stem = QString::fromStdString(native("out/" + name));
        // With -singlefile pdftoppm adds no page number to the name, so the picture is exactly the
        // stem plus ".png", the name loaded below.
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                 QString::fromStdString(pdf), stem});
        // Also false when pdftoppm could not be started. A failed ASSERT leaves only this helper,
        // and the calling test goes on with its next line.
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QImage page(stem + ".png");
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.width(), 595); // letter, 8.5 inches at 70 dpi
        if (const char* shots = std::getenv("KW_SCREENSHOTS"); shots && *shots) {
            std::filesystem::create_directories(shots);
            // QFile::copy does not overwrite, so the picture of an earlier run has to go first.
            QFile::remove(QString::fromLocal8Bit(shots) + "/" + QString::fromStdString(name) + ".png");
            QFile::copy(stem + ".png", QString::fromLocal8Bit(shots) + "/" + QString::fromStdString(name) + ".png");
        }
    }
};

TEST_F(ReportDemo, OrderLayoutPrintsTheSizeLabelAndItemRows)
{
    // The $ operator asks whether the left text occurs in the right one, so zord $ '12' takes the
    // '1' and '2' rows and drops the '3' row.
    run("SELECT itt\r\nREPORT FORM data\\QEL\\xxordf00 FOR zord $ '12' TO FILE out\\order.pdf");
    const auto pages = pdfPages(native("out/order.pdf"));
    // Has to be fatal, because pages[0] is read below.
    ASSERT_EQ(pages.size(), 1u);
    // Texts that stand side by side on the page come out as one line with single blanks, hence the
    // name and address twice under SOLD TO and SHIP TO. Empty cells leave no trace, so the cap row
    // shows just "5 5" before its 10 units. The total counts the two size label rows with the
    // three item rows, and adds up to 12 + 8 + 10 = 30 units and 480 + 125 = 605.
    const std::vector<std::string> expected = {
        "Order ABC-10001 Order date 03/04/25",
        "Ship 04/01/25 Cancel 05/15/25",
        "PO PO-7781",
        "SOLD TO SHIP TO",
        "Harbor Sports Harbor Sports",
        "12 Quay Road 12 Quay Road",
        "Portland, ME 04101 Portland, ME 04101",
        "Customer 10000001",
        "Style Description Colour Sizes Units Price Total",
        "Knit Shirts - Adult",
        "S M L XL",
        "PL100 Pique Polo NVY Navy 2 4 4 2 12 24.00 288.00",
        "PL100 Pique Polo WHT White 1 3 3 1 8 24.00 192.00",
        "Subtotal 20 480.00",
        "Headwear - Youth",
        "7 8 9 10",
        "CP200 Twill Cap RED Red 5 5 10 12.50 125.00",
        "Subtotal 10 125.00",
        "Order total (5 rows) 30 605.00",
        "SPECIAL INSTRUCTIONS",
        "Ship complete. Call the store before delivery, the dock closes at noon on",
        "Fridays and the back gate is locked after five in the evening.",
        "PREP NOTES",
        "Fold and bag each piece.",
        "Size stickers on every bag.",
        "Order ABC-10001 - Harbor Sports Page units 30 Page total 605.00",
        "Page 1 of 1",
    };
    EXPECT_EQ(pages[0], expected);
    EXPECT_EQ(areas.selected(), 12) << "the working lines stay selected";
    renderFirstPage(native("out/order.pdf"), "report_demo_order");
}

// Neither command has a FOR clause: the filter and the new index tag on the work area decide which
// customers are printed and in what order. Customer 4 gets the number 0 and falls to the filter.
// The list runs first, and the labels must then start again from the first customer.
TEST_F(ReportDemo, CustomerListAndLabelsFollowThePrintNumbers)
{
    // The layout takes its headings from these public variables: the first gives the top line, the
    // other three make up "Customer List by Name - QEL".
    g.setPublic("repo_name", text("Spring Call List"));
    g.setPublic("rlforms", text("Customer List"));
    g.setPublic("cssorts", text("Name"));
    g.setPublic("av_id", text("QEL"));
    // Tagged in the order 3, 1, 2 of the list shown; customer 4 not tagged.
    run("SELECT cst\r\n"
        "REPLACE ALL cst_print WITH IIF(n_id = 'N3', 1, IIF(n_id = 'N1', 2, IIF(n_id = 'N2', 3, 0)))\r\n"
        "INDEX ON cst_print TAG cstprint\r\nSET FILTER TO cst_print > 0\r\n"
        "REPORT FORM data\\QEL\\xxcstlst TO FILE out\\customers.pdf\r\n"
        "LABEL FORM data\\QEL\\xxcstlbl TO FILE out\\labels.pdf");
    const auto list = pdfPages(native("out/customers.pdf"));
    ASSERT_EQ(list.size(), 1u);
    // Guards the copy of the first six lines below, which would otherwise run past the end of a
    // short page.
    ASSERT_GE(list[0].size(), 8u);
    const std::vector<std::string> head(list[0].begin(), list[0].begin() + 6);
    // The zip code 29577 stands on a line of its own because the address is too long for its
    // column and wraps. Harbor Sports is the one listed customer with a phone number, so only its
    // row ends in one.
    EXPECT_EQ(head, (std::vector<std::string>{
                        "Spring Call List",
                        "Customer List by Name - QEL",
                        "# Number Name Address Contact",
                        "1 10000003 Coastline Golf 900 Dune Drive, Myrtle Beach SC",
                        "29577",
                        "2 10000001 Harbor Sports 12 Quay Road, Portland ME 04101 207-555-0101",
                    }));
    // Joined with line ends so that one search can cover the last customer, the wrapped zip code
    // and the count line that must follow directly.
    const std::string all = joined(list[0]);
    EXPECT_NE(all.find("3 10000002 Alpine Outfitters 4 Summit Way, Unit 9, Denver CO\n80202\n3 customers\n"),
              std::string::npos)
        << all;
    EXPECT_EQ(all.find("Prairie"), std::string::npos);
    EXPECT_NE(all.find("Page 1 of 1"), std::string::npos);

    const auto labels = pdfPages(native("out/labels.pdf"));
    ASSERT_EQ(labels.size(), 1u);
    // The three labels lie side by side, so each line holds one line of every label. Alpine
    // Outfitters has a second street line, which moves its city to a fourth line where the other
    // two labels have nothing left.
    EXPECT_EQ(labels[0], (std::vector<std::string>{
                             "Coastline Golf Harbor Sports Alpine Outfitters",
                             "900 Dune Drive 12 Quay Road 4 Summit Way",
                             "Myrtle Beach, SC 29577 Portland, ME 04101 Unit 9",
                             "Denver, CO 80202",
                         }));
    renderFirstPage(native("out/customers.pdf"), "report_demo_customers");
    renderFirstPage(native("out/labels.pdf"), "report_demo_labels");
}

TEST_F(ReportDemo, OrderLayoutOpensInThePreview)
{
    // Stays 0 if no preview widget turns up, so the check at the end fails.
    int pages = 0;
    QTimer poll;
    poll.setInterval(10);
    // The timer fires inside the event loop of the modal preview, while run() below is still
    // waiting for it. It must be started before the command, since nothing after run() executes
    // until the window is closed.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            if (auto* preview = w->findChild<QPrintPreviewWidget*>())
                pages = preview->pageCount();
            // Closes whatever modal window is active, even one without a preview, so that an
            // unexpected message box ends in a failed check and not in a test that hangs.
            w->close();
        }
    });
    poll.start();
    run("SELECT itt\r\nREPORT FORM data\\QEL\\xxordf00 FOR zord $ '12' PREVIEW");
    EXPECT_EQ(pages, 1);
}

} // namespace
} // namespace kw::test
