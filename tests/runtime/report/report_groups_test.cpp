// A three-group report to PDF, read back: rows in the area's order, group
// headers and sums, page totals and page numbers, and where pages break.
#include "tests/runtime/report/report_fixture.h"

namespace kw::test {
namespace {

using kw::rt::FieldDef;

// Body of a 100 x 80 mm page: 80 - 5 - 5 margins - 8 header - 10 footer = 52 mm.
const char* kSalesLayout = R"(layout report
page 100 80
margins 5 5 5 5
font default "Helvetica" 8
variable region_total sum reset group 1 = amount
variable page_total sum reset page = amount
variable grand_total sum = amount
variable region_rows count reset group 1
group %NEWPAGE% = region
band pageheader 8
  label 0 1 90 5 "Sales by region"
band groupheader 1 6
  text 0 1 90 4 = "Region " + region
band detail 5
  text 5 0.5 40 4 = alltrim(name)
  text 50 0.5 30 4 align right = transform(amount, "9999.99")
band groupfooter 1 6
  text 5 1 80 4 = "Total " + region + " " + transform(region_rows) + " rows " + transform(region_total, "9999.99")
band pagefooter 10
  text 0 1 90 4 = "Page total " + transform(page_total, "9999.99")
  text 0 5 90 4 = "Page " + transform(_pageno) + " of " + transform(_pagetotal)
band summary 6
  text 5 1 80 4 = "Grand total " + transform(grand_total, "9999.99")
)";

// Fills the layout's one placeholder, so the group line becomes either "group newpage = region" or
// a plain group with no option. The 9 is the length of "%NEWPAGE%": marker and count have to
// change together, and a layout without the marker would make replace throw std::out_of_range.
std::string salesLayout(bool newPage)
{
    std::string s = kSalesLayout;
    s.replace(s.find("%NEWPAGE%"), 9, newPage ? "newpage" : "");
    return s;
}

class ReportGroups : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Stored out of order; the tag puts them in region and name order.
        table("data/sales.dbf", {{"REGION", 'C', 1}, {"NAME", 'C', 12}, {"AMOUNT", 'N', 8, 2}},
              {{text("B"), text("Bolt"), num(20, 2)},
               {text("A"), text("Anvil"), num(10.5, 2)},
               {text("C"), text("Chisel"), num(7, 2)},
               {text("A"), text("Axe"), num(12, 2)},
               {text("B"), text("Brush"), num(3.25, 2)},
               {text("A"), text("Awl"), num(1, 2)},
               {text("B"), text("Bench"), num(100, 2)},
               {text("C"), text("Clamp"), num(5, 2)},
               {text("B"), text("Bucket"), num(8, 2)}});
        // region is one character wide, so the key sorts by region and then by name: Anvil, Awl,
        // Axe, Bench, Bolt, Brush, Bucket, Chisel, Clamp. Both tests count on this order, the
        // second one for what REST, NEXT and WHILE reach.
        run("INDEX ON region + name TAG regname");
    }
};

// Running on, region A takes 6 + 3 x 5 + 6 = 27 mm of page 1, and the header and three rows of B
// another 21, which makes 48. Bucket would end at 53 of the 52 mm. The count and sum of B carry on
// over the break to 131.25, while page_total starts again: 23.50 + 123.25 = 146.75 on page 1, then
// 8 + 7 + 5 = 20.
TEST_F(ReportGroups, GroupSumsPageTotalsAndPageBreaksInThePdf)
{
    struct Case {
        bool newPage;
        // One inner list for each page and one string for each printed line, from top to bottom.
        // Texts at the same height, such as a name and its amount, read back as a single string.
        std::vector<std::vector<std::string>> pages;
    };
    const std::vector<Case> cases = {
        // The fourth row of B does not fit under Brush: it opens page 2.
        {false,
         {{"Sales by region", "Region A", "Anvil 10.50", "Awl 1.00", "Axe 12.00", "Total A 3 rows 23.50", "Region B",
           "Bench 100.00", "Bolt 20.00", "Brush 3.25", "Page total 146.75", "Page 1 of 2"},
          {"Sales by region", "Bucket 8.00", "Total B 4 rows 131.25", "Region C", "Chisel 7.00", "Clamp 5.00",
           "Total C 2 rows 12.00", "Grand total 166.75", "Page total 20.00", "Page 2 of 2"}}},
        // Each region on a page of its own.
        {true,
         {{"Sales by region", "Region A", "Anvil 10.50", "Awl 1.00", "Axe 12.00", "Total A 3 rows 23.50",
           "Page total 23.50", "Page 1 of 3"},
          {"Sales by region", "Region B", "Bench 100.00", "Bolt 20.00", "Brush 3.25", "Bucket 8.00",
           "Total B 4 rows 131.25", "Page total 131.25", "Page 2 of 3"},
          {"Sales by region", "Region C", "Chisel 7.00", "Clamp 5.00", "Total C 2 rows 12.00", "Grand total 166.75",
           "Page total 12.00", "Page 3 of 3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newPage ? "newpage" : "running on");
        layout("data/sales.krep", salesLayout(c.newPage));
        const std::string pdf = native("out/sales.pdf");
        std::filesystem::create_directories(native("out"));
        run("REPORT FORM data\\sales TO FILE out\\sales.pdf");
        // Whole pages are compared, so a line that is missing, extra or moved fails the test. The
        // footer of page 1 already has to show the final page count.
        EXPECT_EQ(pdfPages(pdf), c.pages);
    }
}

// Each grand total is the sum of just the rows let through. FOR amount >= 10 leaves 10.50 + 12 +
// 100 + 20 = 142.50; the filter without B leaves 23.50 + 12 = 35.50, and a FOR on top of it takes
// off Axe's 12 as well.
TEST_F(ReportGroups, ForConditionFilterAndScopeLimitTheRows)
{
    layout("data/sales.krep", salesLayout(true));
    struct Case {
        const char* setUp;
        const char* clauses;
        std::string grand;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"", "FOR amount >= 10", "Grand total 142.50", {"Awl", "Brush", "Bucket", "Clamp", "Chisel"}},
        {"SET FILTER TO region <> 'B'", "", "Grand total 35.50", {"Bench", "Region B"}},
        {"SET FILTER TO region <> 'B'", "FOR name <> 'Axe'", "Grand total 23.50", {"Bench", "Axe"}},
        {"GO TOP\r\nSKIP 3", "REST", "Grand total 143.25", {"Anvil", "Awl", "Axe", "Region A"}},
        {"GO TOP", "NEXT 2", "Grand total 11.50", {"Axe", "Region B"}},
        {"GO TOP", "WHILE region = 'A'", "Grand total 23.50", {"Region B", "Bench"}},
    };
    std::filesystem::create_directories(native("out"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setUp) + " | " + c.clauses);
        // The bare SET FILTER TO drops the filter of the case before, as all cases share one open
        // table.
        run("SET FILTER TO\r\n" + std::string(c.setUp));
        // Taken after the set-up, since GO TOP and SKIP move the pointer themselves. SKIP 3 lands
        // on Bench, so REST gives 166.75 - 23.50 = 143.25.
        const uint32_t recno = areas.current().recno();
        run("REPORT FORM data\\sales " + std::string(c.clauses) + " TO FILE out\\part");
        std::string all;
        for (const auto& page : pdfPages(native("out/part.pdf")))
            all += joined(page);
        EXPECT_NE(all.find(c.grand), std::string::npos) << all;
        for (const std::string& gone : c.absent)
            EXPECT_EQ(all.find(gone), std::string::npos) << gone;
        EXPECT_EQ(areas.current().recno(), recno) << "the record pointer stays where it was";
    }
}

} // namespace
} // namespace kw::test
