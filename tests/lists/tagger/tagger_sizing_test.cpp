// The tagger's size for its list: the rows it shows, its width from the
// columns and the toolbar, the picture panes an unbroken run of picture
// columns makes, their places, and the availability grid.
#include "classes/base_controls/img_tagger.h"
#include "lists/tagger/tagger_sizing.h"
#include "tests/lists/tagger/tagger_fixture.h"

#include <QDir>
#include <QImage>

namespace kw::test {
namespace {

using kw::lists::frm_tagger;
using kw::lists::TaggerSizing;

TEST(TaggerSizingRules, VisibleRowsFollowTheRowCountAndTheAvailabilityGrid)
{
    struct Case {
        int rows;
        bool availability;
        int shown;
    } cases[] = {{25, false, 20}, {18, false, 20}, {17, false, 20}, {10, false, 13}, {0, false, 3},
                 {15, true, 17},  {14, true, 17},  {30, true, 17},  {5, true, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(kw::lists::taggerVisibleRows(c.rows, c.availability), c.shown)
            << c.rows << (c.availability ? " with availability" : "");
}

TEST(TaggerSizingRules, PanesComeOnlyFromAnUnbrokenRunFromPaneOne)
{
    struct Case {
        std::array<bool, 6> given;
        int panes;
    } cases[] = {{{true, false, false, false, false, false}, 1}, {{true, true, true, false, false, false}, 3},
                 {{true, true, true, true, true, true}, 6},      {{true, false, true, false, false, false}, 0},
                 {{false, true, false, false, false, false}, 0}, {{false, false, false, false, false, false}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(kw::lists::taggerPaneCount(c.given), c.panes);
}

TEST(TaggerSizingRules, TheLayoutOfTheFormItsListPanesAndGrid)
{
    TaggerSizing s;
    s.columnsWidth = 400;
    s.screenWidth = 1024;
    s.toolbarWidth = 300;
    s.rows = 25;
    kw::lists::TaggerLayout l = kw::lists::taggerLayout(s);
    EXPECT_EQ(l.form, QSize(434, 22 * 20 + 22 + 41));
    EXPECT_EQ(l.list, QRect(5, 36, 424, 462));

    // Wide columns are held to the screen; a wide toolbar wins.
    s.columnsWidth = 3000;
    EXPECT_EQ(kw::lists::taggerLayout(s).list.width(), 1024);
    s.columnsWidth = 100;
    s.toolbarWidth = 700;
    EXPECT_EQ(kw::lists::taggerLayout(s).list.width(), 700);
    s.toolbarWidth = 300;
    s.columnsWidth = 400;

    // Two panes on the left share the height; the list moves over.
    s.panes = 2;
    l = kw::lists::taggerLayout(s);
    EXPECT_EQ(l.form.width(), 434 + 164);
    EXPECT_EQ(l.list.left(), 164);
    ASSERT_EQ(l.panes.size(), 2u);
    EXPECT_EQ(l.panes[1], QRect(12, 503 / 2 + 15, 140, 503 / 2));
    // Above: the form grows by 130 and the list moves down by it.
    s.paneLocation = 1;
    l = kw::lists::taggerLayout(s);
    EXPECT_EQ(l.form.height(), 503 + 130);
    EXPECT_EQ(l.list, QRect(5, 36 + 130, 424, 462));
    EXPECT_EQ(l.panes[1], QRect(434 / 2 + 12, 36, 434 / 2, 118));
    // Right: beyond the list.
    s.paneLocation = 2;
    l = kw::lists::taggerLayout(s);
    EXPECT_EQ(l.form.width(), 434 + 152);
    EXPECT_EQ(l.panes[0], QRect(424 + 36, 10, 140, 503 / 2));

    // Availability: 17 rows, the form grows by the grid, the list gives room.
    s.panes = 0;
    s.availability = true;
    s.gridHeight = 100;
    l = kw::lists::taggerLayout(s);
    EXPECT_EQ(l.form.height(), 22 * 17 + 22 + 41 + 120);
    EXPECT_EQ(l.list.height(), 22 * 17 + 22 - 30); // grown with the form, less the grid's room
    EXPECT_EQ(l.grid, QRect(5, l.form.height() - 110, 424, 100));
    s.maximized = true;
    EXPECT_EQ(kw::lists::taggerLayout(s).form.height(), 22 * 17 + 22 + 41);
    EXPECT_EQ(kw::lists::taggerLayout(s).list.height(), 22 * 17 + 22 - 150);
}

class TaggerScreen : public TaggerTest {};

TEST_F(TaggerScreen, TheFormIsSizedForItsRowsAndKeepsItsListAnchored)
{
    tag(args(false), [](frm_tagger& f) {
        // Four rows show as seven; the visible columns are 286 wide.
        EXPECT_EQ(f.height(), 22 * 7 + 22 + 41);
        auto* container = f.findChild<QWidget*>("cnt_tagger");
        EXPECT_EQ(container->geometry().topLeft(), QPoint(5, 36));
        EXPECT_EQ(container->width(), std::max(26 + 160 + 100 + 24, f.toolbar()->width()));
        EXPECT_EQ(f.width(), container->width() + 10);
        EXPECT_TRUE(f.findChild<QWidget*>("Grd_avail")->isHidden());
        f.resize(f.width() + 50, f.height() + 40);
        EXPECT_EQ(container->width(), f.width() - 10);
        EXPECT_EQ(container->height(), f.height() - 41);
        press(f, "Tbr_btn_cancel1");
    });
}

TEST_F(TaggerScreen, PicturePanesShowTheRowsPictureAndHideWithoutOne)
{
    QDir().mkpath(QString::fromStdString(home_ + "/data/QEL/bitmaps"));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(home_ + "/data/QEL/bitmaps/alpha.png")));
    kw::core::setPublic("avc_path", Value::character("data\\QEL"));
    rows({{"A1", "Alpha Ski", "Basel", 10, false, "alpha.png"},
          {"B2", "Beta Outdoor", "Bern", 20, false, "..\\alpha.png"},
          {"C3", "Gamma Sport", "Zurich", 30, false, "none.png"}});

    struct Case {
        std::vector<int> columns; // argument positions given the PICTURE column
        int panes;
    } cases[] = {{{14}, 1}, {{14, 44, 53}, 3}, {{14, 53}, 0}, {{44}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panes);
        std::vector<std::pair<int, Value>> more;
        for (int position : c.columns)
            more.push_back({position, Value::character("PICTURE")});
        tag(args(true, more), [&](frm_tagger& f) {
            const auto panes = f.findChildren<kw::classes::img_tagger*>();
            ASSERT_EQ(static_cast<int>(panes.size()), c.panes);
            if (c.panes > 0) {
                auto* pane = f.findChild<kw::classes::img_tagger*>("img_ShowBMP1");
                ASSERT_NE(pane, nullptr);
                EXPECT_FALSE(pane->isHidden()); // row 1 has its picture
                EXPECT_TRUE(pane->property("cfilename").toString().endsWith("alpha.png"));
                highlight(f, "B2"); // a name that leaves the folder shows nothing
                EXPECT_TRUE(pane->isHidden());
                EXPECT_EQ(pane->property("cfilename").toString(), "");
                highlight(f, "C3"); // no such file
                EXPECT_TRUE(pane->isHidden());
            }
            press(f, "Tbr_btn_cancel1");
        });
    }
}

TEST_F(TaggerScreen, AfterTheTaggerTheMainWindowsPanesAreReadAgain)
{
    // A main window that may hold the current-customer pane.
    int refreshed = 0;
    kw::core::programRuntime().registry.addToLibrary("xxproxxx", "refreshexistingorders",
                                                     [&refreshed](kw::rt::ProcedureCall&) {
                                                         ++refreshed;
                                                         return Value::logical(true);
                                                     });
    QWidget screen;
    auto* base = new QWidget(&screen);
    base->setObjectName("cntmainbase");
    auto* current = new QWidget(base);
    current->setObjectName("cntcurrentcustomer");
    kw::core::setPublic("go_scr", kw::rt::objectValue(&screen));

    // Without the customer pane nothing is refreshed.
    EXPECT_EQ(tag(args(true), [](frm_tagger& f) { press(f, "Tbr_btn_ok1"); }), "OK1<pick>A1</pick>");
    EXPECT_EQ(refreshed, 0);

    auto* pane = new QWidget(current);
    pane->setObjectName("olewebcust");
    EXPECT_EQ(tag(args(true), [](frm_tagger& f) { press(f, "Tbr_btn_ok1"); }), "OK1<pick>A1</pick>");
    EXPECT_EQ(refreshed, 1);
    kw::core::setPublic("go_scr", Value::logical(false));
}

} // namespace
} // namespace kw::test
