// Label layouts: labels placed three across and then down, page by page,
// and a label that keeps to its own cell.
#include "runtime/report/report_files.h"
#include "runtime/report/report_run.h"
#include "tests/runtime/report/report_fixture.h"

#include <set>

namespace kw::test {
namespace {

using namespace kw::rt;

// Two rows of three labels fit on the 100 x 60 mm page.
const char* kLabels = R"(layout label
page 100 60
margins 4 5 4 5
font default "Helvetica" 8
labels 3 29 24 2 1
band detail
  text 2 2 25 4 = alltrim(name)
  text 2 6 25 4 = alltrim(city)
  text 2 21.5 25 4 = "cut at the cell's foot"
)";

// Seven rows, one more than the six labels a page holds, so the last one has to open a second
// page. Each city is its name plus "ville", which lets the test tell the two texts apart.
class ReportLabels : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        std::vector<std::vector<Value>> rows;
        for (const char* n : {"Ames", "Baker", "Cole", "Dunn", "Eads", "Frey", "Gish"})
            rows.push_back({text(n), text((std::string(n) + "ville").c_str())});
        table("data/cst.dbf", {{"NAME", 'C', 20}, {"CITY", 'C', 20}}, rows);
        layout("data/cstlbl.klab", kLabels);
    }
};

TEST_F(ReportLabels, ThreeAcrossThenDownThenANewPage)
{
    // The document is checked before any PDF exists, because its items still carry exact positions
    // that text read back from a file would not give.
    const ReportDocument doc = buildReport(in, loadLayout("data\\cstlbl", ReportLayout::Kind::Label));
    // Two rows take 2 x 24 + 1 = 49 mm of the 50 between the margins, so a third cannot start.
    ASSERT_EQ(doc.pages.size(), 2u);
    // Where each name landed: page, column and row from the label grid.
    const double mm = 72 / 25.4;
    // x and y are in millimetres. Items hold points, 72 to the inch, hence the division by mm.
    struct Spot {
        size_t page;
        double x, y;
    };
    std::map<std::string, Spot> spots;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const PageItem& item : doc.pages[p].items)
            if (item.kind == PageItem::Kind::Text && !item.text.endsWith(QStringLiteral("ville")))
                spots[item.text.toStdString()] = {p, item.x / mm, item.y / mm};
    // Seven and not eight: the third text of each label would end at 21.5 + 4 = 25.5 mm in a cell
    // 24 mm high, and it must leave no item at all.
    ASSERT_EQ(spots.size(), 7u);
    // Columns step by 29 + 2 = 31 mm from 4 + 2 = 6, giving 6, 37 and 68. Rows step by 24 + 1 = 25
    // mm from 5 + 2 = 7, giving 7 and 32.
    const std::vector<std::tuple<const char*, size_t, double, double>> expected = {
        {"Ames", 0, 6, 7},   {"Baker", 0, 37, 7}, {"Cole", 0, 68, 7}, {"Dunn", 0, 6, 32},
        {"Eads", 0, 37, 32}, {"Frey", 0, 68, 32}, {"Gish", 1, 6, 7},
    };
    for (const auto& [name, page, x, y] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(spots[name].page, page);
        EXPECT_NEAR(spots[name].x, x, 0.01);
        EXPECT_NEAR(spots[name].y, y, 0.01);
    }

    run("LABEL FORM data\\cstlbl TO FILE labels.pdf");
    const auto pages = pdfPages(native("labels.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    // Labels side by side share their text heights, so a line of the PDF runs across all three
    // cells.
    EXPECT_EQ(pages[0], (std::vector<std::string>{"Ames Baker Cole", "Amesville Bakerville Coleville", "Dunn Eads Frey",
                                                  "Dunnville Eadsville Freyville"}));
    EXPECT_EQ(pages[1], (std::vector<std::string>{"Gish", "Gishville"}));
}

// A filter that lets no row through still has to give a page, so code that takes the first page
// finds one.
TEST_F(ReportLabels, NoRowsGiveOneEmptyPage)
{
    run("SET FILTER TO .F.");
    const ReportDocument doc = buildReport(in, loadLayout("data\\cstlbl", ReportLayout::Kind::Label));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(doc.pages[0].items.empty());
}

} // namespace
} // namespace kw::test
