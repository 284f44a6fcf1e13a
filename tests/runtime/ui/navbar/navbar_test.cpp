// The navigation bar over a five-pane fixture: whole large buttons and the
// overflow strip at several window heights, the splitter's snap to whole
// buttons, selecting panes, and the bar reached by name.
#include "runtime/ui/navbar/navigation_bar.h"
#include "runtime/ui/navbar/navigation_buttons.h"
#include "runtime/ui/navbar/navigation_page.h"
#include "runtime/ui/navbar/navigation_pages.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/splitter/splitter_bar.h"

#include "support/program_folder_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace kw::rt {
namespace {

struct Pane {
    const char* group;
    const char* caption;
    QColor large;
    QColor small; // invalid: no small picture
};

const Pane kPanes[] = {
    {"ALL", "All Commands", Qt::red, Qt::darkRed},  {"CUSTOMERS", "Customers", Qt::green, {}},
    {"ORDERS", "Orders", Qt::blue, Qt::darkBlue},   {"REPORTS", "Reports", Qt::cyan, Qt::darkCyan},
    {"TOOLS", "Tools & Settings", Qt::magenta, {}},
};

QColor iconColour(const QToolButton* b, int size)
{
    return b->icon().pixmap(size, size).toImage().pixelColor(size / 2, size / 2);
}

class NavBarTest : public kw::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        window.setObjectName("frm_mainscreen");
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
        // Its designed size, which becomes the window's minimum (plus 4).
        bar->resize(120, 100);
        bar->pages()->setPageCount(5);
        int i = 0;
        for (const Pane& p : kPanes) {
            NavigationPage* page = bar->page(i++);
            page->setObjectName(p.group);
            page->setCaption(p.caption);
            page->setTag(p.group);
            const std::string large = std::string("images\\") + p.group + "24.png";
            picture(large, p.large, 24);
            page->setPicture(QString::fromStdString(large));
            if (p.small.isValid()) {
                const std::string small = std::string("images\\") + p.group + "16.png";
                picture(small, p.small, 16);
                page->setSmallPicture(QString::fromStdString(small));
            }
        }
        bar->Initialize();
        window.resize(180, 600);
        window.show();
        QApplication::processEvents();
    }

    void picture(const std::string& path, QColor colour, int size)
    {
        QPixmap p(size, size);
        p.fill(colour);
        std::string file = path;
        std::replace(file.begin(), file.end(), '\\', '/');
        std::filesystem::create_directories(std::filesystem::path(native(file)).parent_path());
        ASSERT_TRUE(p.save(QString::fromStdString(native(file))));
    }

    // The panes with a visible large button, and with a visible small one.
    std::vector<int> visibleButtons(bool small)
    {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) {
            QToolButton* b = small ? bar->overflow()->button(i) : bar->panel()->button(i);
            if (b && b->isVisibleTo(&window))
                out.push_back(i + 1);
        }
        return out;
    }

    void dragSplitterTo(int top, bool release = true)
    {
        SplitterBar* s = bar->splitter();
        auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            QMouseEvent e(type, local, s->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(s, &e);
        };
        send(QEvent::MouseButtonPress, QPoint(20, 0), Qt::LeftButton);
        send(QEvent::MouseMove, s->mapFromParent(QPoint(20, top)), Qt::LeftButton);
        if (release)
            send(QEvent::MouseButtonRelease, s->mapFromParent(QPoint(20, top)), Qt::NoButton);
    }

    QWidget window;
    NavigationBar* bar = new NavigationBar(&window, "OutlookBar");
};

TEST_F(NavBarTest, OnlyWholeLargeButtonsShowAndTheRestOverflow)
{
    struct Case {
        int height;
        std::vector<int> large;
        std::vector<int> small;
    } cases[] = {
        {600, {1, 2, 3, 4, 5}, {}},
        {200, {1, 2}, {3, 4, 5}},
        {150, {}, {1, 2, 3, 4, 5}},
        {600, {1, 2, 3, 4, 5}, {}}, // room again: the buttons come back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        window.resize(180, c.height);
        QApplication::processEvents();
        ASSERT_EQ(bar->height(), c.height);
        EXPECT_EQ(visibleButtons(false), c.large);
        EXPECT_EQ(visibleButtons(true), c.small);
        // The panel is exactly its whole buttons, right under the splitter.
        const QRect panel = bar->panel()->geometry();
        EXPECT_EQ(panel.height(), 32 * static_cast<int>(c.large.size()));
        EXPECT_EQ(panel.top(), bar->splitter()->geometry().bottom() + 1);
        for (int n : c.large) {
            const QRect r = bar->panel()->button(n - 1)->geometry();
            EXPECT_EQ(r.height(), 32);
            EXPECT_TRUE(QRect(QPoint(0, 0), panel.size()).contains(r)) << n;
        }
        // Title, page area, splitter, panel and strip share the height.
        EXPECT_EQ(bar->title()->geometry(), QRect(0, 0, 180, 33));
        EXPECT_EQ(bar->pages()->geometry().top(), 33);
        EXPECT_GE(bar->pages()->height(), 48);
        EXPECT_EQ(bar->pages()->geometry().bottom() + 1, bar->splitter()->y());
        EXPECT_EQ(bar->overflow()->geometry(), QRect(0, c.height - 32, 180, 32));
        EXPECT_EQ(panel.bottom() + 1, bar->overflow()->y());
    }
}

TEST_F(NavBarTest, ButtonsShowTheirPanesCaptionsAndPictures)
{
    window.resize(180, 150);
    QApplication::processEvents();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kPanes[i].group);
        EXPECT_EQ(bar->panel()->button(i)->text(), QString(kPanes[i].caption).replace("&", "&&"));
        EXPECT_EQ(iconColour(bar->panel()->button(i), 24), kPanes[i].large);
        // Without a small picture the strip shows the large one.
        const QColor small = kPanes[i].small.isValid() ? kPanes[i].small : kPanes[i].large;
        EXPECT_EQ(iconColour(bar->overflow()->button(i), 16), small);
        EXPECT_EQ(bar->overflow()->button(i)->toolTip(), kPanes[i].caption);
    }
    // A picture file that is not there leaves the button without one.
    bar->page(0)->setPicture("images\\nosuch.png");
    EXPECT_TRUE(bar->panel()->button(0)->icon().isNull());
}

TEST_F(NavBarTest, TheSplitterSnapsToWholeButtonsWhenADragEnds)
{
    QSignalSpy adjusted(bar, &NavigationBar::panelAdjusted);
    ASSERT_EQ(bar->splitter()->y(), 600 - 32 - 5 * 32 - 6);

    // Dragged to leave 112 pixels: while held, three whole buttons show.
    dragSplitterTo(450, false);
    EXPECT_EQ(bar->splitter()->y(), 450);
    EXPECT_EQ(bar->largeButtons(), 3);
    EXPECT_EQ(adjusted.count(), 0);
    // Let go: up to the nearest whole-button place, four buttons.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(20, 0), QPointF(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar->splitter(), &up);
    EXPECT_EQ(bar->splitter()->y(), 600 - 32 - 4 * 32 - 6);
    EXPECT_EQ(visibleButtons(false), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(visibleButtons(true), (std::vector<int>{5}));
    EXPECT_EQ(adjusted.count(), 1);

    // The bar keeps what the user left when the window grows.
    window.resize(180, 700);
    QApplication::processEvents();
    EXPECT_EQ(bar->largeButtons(), 4);
    EXPECT_EQ(bar->splitter()->y(), 700 - 32 - 4 * 32 - 6);

    dragSplitterTo(650); // 12 pixels left: one button
    EXPECT_EQ(bar->largeButtons(), 1);
    EXPECT_EQ(bar->splitter()->y(), 700 - 32 - 32 - 6);
    dragSplitterTo(1000); // all the way down: no large buttons
    EXPECT_EQ(bar->largeButtons(), 0);
    EXPECT_EQ(visibleButtons(true), (std::vector<int>{1, 2, 3, 4, 5}));
    dragSplitterTo(0); // all the way up: as many as there are pages
    EXPECT_EQ(bar->largeButtons(), 5);
    EXPECT_GE(bar->pages()->height(), 48);

    // A saved splitter position is fitted the same way.
    bar->splitter()->setTop(500);
    bar->AdjustPanelHeight();
    EXPECT_EQ(bar->largeButtons(), 5);
    EXPECT_EQ(bar->splitter()->y(), 700 - 32 - 5 * 32 - 6);
}

TEST_F(NavBarTest, AClickSelectsItsPaneAndTheTitleFollows)
{
    EXPECT_EQ(bar->selectedButton(), 1);
    EXPECT_EQ(bar->title()->text(), "All Commands");
    QSignalSpy clicks(bar, &NavigationBar::buttonClick);

    QTest::mouseClick(bar->panel()->button(2), Qt::LeftButton);
    EXPECT_EQ(bar->selectedButton(), 3);
    EXPECT_EQ(bar->pages()->currentWidget()->objectName(), "ORDERS");
    EXPECT_EQ(bar->title()->text(), "Orders");
    EXPECT_TRUE(bar->panel()->button(2)->isChecked());
    EXPECT_FALSE(bar->panel()->button(0)->isChecked());

    window.resize(180, 200);
    QApplication::processEvents();
    QTest::mouseClick(bar->overflow()->button(4), Qt::LeftButton);
    EXPECT_EQ(bar->selectedButton(), 5);
    EXPECT_EQ(bar->title()->text(), "Tools & Settings");
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 3);
    EXPECT_EQ(clicks[1][0].toInt(), 5);

    // A number that names no pane changes nothing.
    bar->setSelectedButton(0);
    bar->setSelectedButton(6);
    EXPECT_EQ(bar->selectedButton(), 5);
}

TEST_F(NavBarTest, TheScreenReachesTheBarByName)
{
    setObjectPropertyByPath(&window, "OutlookBar.SelectedButton", Value::integer(4));
    EXPECT_EQ(bar->title()->text(), "Reports");
    EXPECT_EQ(objectPropertyByPath(&window, "OutlookBar.Panes.PageCount").integerValue(), 5);
    EXPECT_EQ(objectPropertyByPath(&window, "OutlookBar.Panes.CUSTOMERS.Tag").text(), "CUSTOMERS");
    std::vector<Value> two{Value::integer(2)};
    EXPECT_EQ(toQObject(callObjectMethod(resolveObjectPath(&window, "OutlookBar.Panes"), "Pages", two)), bar->page(1));

    // Hiding the overflow strip's menu button gives its room to the small buttons.
    window.resize(180, 150);
    QApplication::processEvents();
    QToolButton* menu = bar->overflow()->menuButton();
    const int before = bar->overflow()->button(4)->geometry().right();
    EXPECT_EQ(before, 180 - menu->width() - 1);
    setObjectPropertyByPath(&window, "OutlookBar.OverflowPanel.MenuButton.Visible", Value::logical(false));
    EXPECT_FALSE(menu->isVisibleTo(&window));
    EXPECT_EQ(bar->overflow()->button(4)->geometry().right(), 179);

    // The title's height is the screen's to set.
    window.resize(180, 600);
    QApplication::processEvents();
    setObjectPropertyByPath(&window, "OutlookBar.Title.Height", Value::integer(40));
    EXPECT_EQ(bar->title()->height(), 40);
    EXPECT_EQ(bar->pages()->y(), 40);
}

TEST(NavBarSize, InitializingSetsTheWindowsMinimumToTheBarPlusFour)
{
    QWidget window;
    auto* bar = new NavigationBar(&window, "OutlookBar");
    bar->setGeometry(3, 3, 170, 420);
    bar->pages()->setPageCount(2);
    bar->Initialize();
    EXPECT_EQ(window.minimumSize(), QSize(174, 424));
    // Pages made after the buttons get none until the bar initialises again.
    bar->pages()->setPageCount(3);
    EXPECT_EQ(bar->panel()->button(2), nullptr);
    bar->Initialize();
    EXPECT_NE(bar->panel()->button(2), nullptr);
    EXPECT_EQ(bar->selectedButton(), 1);
    // Pages removed before then leave buttons that select nothing.
    bar->pages()->setPageCount(1);
    bar->resize(170, 300);
    QTest::mouseClick(bar->panel()->button(2), Qt::LeftButton);
    EXPECT_EQ(bar->selectedButton(), 1);
    bar->Initialize();
    EXPECT_EQ(bar->panel()->button(1), nullptr);
}

} // namespace
} // namespace kw::rt
