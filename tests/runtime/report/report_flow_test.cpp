// A long text that flows over several lines: the band grows, what lies
// below the text moves down with it, and a band taller than the page goes
// on over the next pages without losing a word.
#include "runtime/report/report_files.h"
#include "runtime/report/report_run.h"
#include "runtime/report/report_text.h"
#include "tests/runtime/report/report_fixture.h"

namespace kw::test {
namespace {

using namespace kw::rt;

// The note starts at 0 and may stretch; the "after" text starts at 5, below the 4 designed for the
// note, so it has to move when the note grows. %HEIGHT% is filled in by build().
const char* kNotes = R"(layout report
page 120 %HEIGHT%
margins 10 10 10 10
font default "Helvetica" 9
band detail 12
  text 0 0 20 4 = alltrim(code)
  text 25 0 60 4 stretch = note
  text 25 5 60 4 = "after " + alltrim(code)
  line 0 11 100 11
)";

// words(3, "w") gives "w1 w2 w3". The numbers make every word different, so one that is lost,
// doubled or out of order shows up in the comparison.
std::string words(int n, const char* stem)
{
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += (i > 1 ? " " : "") + std::string(stem) + std::to_string(i);
    return s;
}

class ReportFlow : public ReportTest {
protected:
    // One row has a note that needs several lines, the other a note that fits the designed height.
    void SetUp() override
    {
        ReportTest::SetUp();
        table("data/notes.dbf", {{"CODE", 'C', 4}, {"NOTE", 'M', 4}},
              {{text("N1"), text(words(40, "alpha").c_str())}, {text("N2"), text("short")}});
    }
    ReportDocument build(int pageHeightMm)
    {
        std::string l = kNotes;
        // 8 is the length of the placeholder %HEIGHT%.
        l.replace(l.find("%HEIGHT%"), 8, std::to_string(pageHeightMm));
        layout("data/notes.krep", l);
        // Stops at the document in memory, where the position of each item can be read, and writes
        // no PDF.
        return buildReport(in, loadLayout("data\\notes", ReportLayout::Kind::Report));
    }
    // Compares the whole text, so "N2" does not match "after N2". The pointer leads into the page
    // and is good only as long as the document lives; it is null when nothing matches.
    static const PageItem* find(const ReportPage& p, const QString& text)
    {
        for (const PageItem& i : p.items)
            if (i.text == text)
                return &i;
        return nullptr;
    }
};

TEST_F(ReportFlow, LongTextWrapsAndPushesDownWhatLiesBelow)
{
    const ReportDocument doc = build(200);
    ASSERT_EQ(doc.pages.size(), 1u);
    const ReportPage& page = doc.pages[0];
    // Layouts are measured in millimetres and page items in points, 72 to the inch of 25.4 mm.
    const double mm = 72 / 25.4;
    TextMeasure measure(doc.fonts);
    const double lh = measure.lineHeight(0);

    std::vector<const PageItem*> noteLines;
    QString flowed;
    for (const PageItem& i : page.items)
        if (i.kind == PageItem::Kind::Text && i.text.startsWith(QStringLiteral("alpha"))) {
            noteLines.push_back(&i);
            flowed += (flowed.isEmpty() ? "" : " ") + i.text;
            EXPECT_LE(measure.width(0, i.text), 60 * mm + 0.01) << i.text.toStdString();
        }
    // Makes sure that the note really wrapped, since the checks below would prove little without
    // growth.
    ASSERT_GT(noteLines.size(), 3u);
    EXPECT_EQ(flowed.toStdString(), words(40, "alpha"));
    // The band grows by what the lines need beyond the designed 4 mm: with five lines that would
    // be 5 * lh - 4 mm.
    const double grown = static_cast<double>(noteLines.size()) * lh - 4 * mm;

    const PageItem* after1 = find(page, "after N1");
    const PageItem* after2 = find(page, "after N2");
    const PageItem* code2 = find(page, "N2");
    ASSERT_TRUE(after1 && after2 && code2);
    // Top margin of 10, the designed offset of 5, then the growth of the note above.
    EXPECT_NEAR(after1->y, 10 * mm + 5 * mm + grown, 0.01);
    // The second row starts below the grown band; its own short note does not grow it.
    EXPECT_NEAR(code2->y, 10 * mm + 12 * mm + grown, 0.01);
    EXPECT_NEAR(after2->y, code2->y + 5 * mm, 0.01);
}

TEST_F(ReportFlow, ABandTallerThanThePageGoesOnOverThePages)
{
    run("REPLACE note WITH '" + words(400, "w") + "'");
    // A height of 60 less two margins of 10 leaves 40 mm per page, far too little for 400 words in
    // a column 60 mm wide.
    const ReportDocument doc = build(60);
    EXPECT_GT(doc.pages.size(), 2u);
    std::string all;
    for (const ReportPage& p : doc.pages)
        for (const PageItem& i : p.items) {
            // Of all the printed texts only the lines of the long note begin with w, so this
            // collects the note alone, page after page.
            if (i.kind == PageItem::Kind::Text && i.text.startsWith('w'))
                all += (all.empty() ? "" : " ") + i.text.toStdString();
            if (i.kind == PageItem::Kind::Text) {
                EXPECT_GE(i.y, 10 * 72 / 25.4 - 0.01);
                EXPECT_LE(i.y + i.h, (60 - 10) * 72 / 25.4 + 0.01) << "inside the margins";
            }
        }
    EXPECT_EQ(all, words(400, "w"));
}

TEST(ReportTextWrap, BreaksAtLineEndsThenWordsThenInsideLongWords)
{
    const std::vector<ReportFont> fonts{ReportFont{"DEFAULT"}};
    const TextMeasure m(fonts);
    // The half point to spare lets "abc def" fit for certain, while a third word does not.
    const double wide = m.width(0, QStringLiteral("abc def")) + 0.5;
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // A CR LF pair counts as one break, and a lone CR or LF also breaks. An empty line in the
    // middle is kept, blanks at the end are dropped, and a text of blanks alone gives no lines.
    // Twelve letters with room for five are cut into 5, 5 and 2, and a long word after a short one
    // starts on a new line before it is cut.
    const std::vector<Case> cases = {
        {"abc def ghi", wide, {"abc def", "ghi"}},
        {"abc\r\ndef\rghi\njkl", 1000, {"abc", "def", "ghi", "jkl"}},
        {"abc\r\n\r\ndef   ", 1000, {"abc", "", "def"}},
        {"   ", 1000, {}},
        {"mmmmmmmmmmmm", m.width(0, QStringLiteral("mmmmm")) + 0.01, {"mmmmm", "mmmmm", "mm"}},
        {"ab mmmmmmmmmmmm", m.width(0, QStringLiteral("mmmmm")) + 0.01, {"ab", "mmmmm", "mmmmm", "mm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines;
        for (const QString& l : m.wrap(0, QString::fromLatin1(c.text), c.width))
            lines.push_back(l.toStdString());
        EXPECT_EQ(lines, c.lines);
    }
}

} // namespace
} // namespace kw::test
