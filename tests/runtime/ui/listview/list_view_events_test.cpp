// The events, driven offscreen by real mouse and key events, delivered
// with their rows and columns both as a signal and by name to a handler.
#include "tests/runtime/ui/listview/list_view_fixture.h"

#include "runtime/ui/command_runner.h"

#include <QTest>

namespace kw::rt::test {
namespace {

const std::vector<Customer> kFew = {
    {"C1", "Black", "Bern", 1, 2024, 1, 1},
    {"C2", "Brown", "Aarau", 2, 2024, 1, 1},
    {"C3", "Reed", "Chur", 3, 2024, 1, 1},
};

// A handler as code kept in data would be: methods named after events.
class EventSink : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> calls;
    Q_INVOKABLE void OnItemLClick(int row, int column, bool onText, bool onPicture)
    {
        calls.push_back("click " + std::to_string(row) + "," + std::to_string(column) + (onText ? " text" : "") +
                        (onPicture ? " picture" : ""));
    }
    Q_INVOKABLE void OnKeyPress(int key) { calls.push_back("key " + std::to_string(key)); }
    Q_INVOKABLE void OnColumnMoved(int from, int to, bool accepted)
    {
        calls.push_back("moved " + std::to_string(from) + ">" + std::to_string(to) + (accepted ? " ok" : ""));
    }
    Q_INVOKABLE void AfterRowChanged(const QVariant& row) { calls.push_back("row " + row.toString().toStdString()); }
};

class ListViewEventsTest : public ListViewTest {
protected:
    void SetUp() override
    {
        makeCustomers(kFew);
        makeList();
        recordEvents();
    }
    // "OnItemLClick 2,3" and so on, in the order raised.
    std::vector<std::string> names(bool withFocus = false) const
    {
        std::vector<std::string> out;
        for (const ListViewEvent& e : events) {
            if (e.kind == ListViewEventKind::SetCursorStyle || (!withFocus && e.kind == ListViewEventKind::GotFocus))
                continue;
            std::string s(e.name());
            switch (e.kind) {
            case ListViewEventKind::ItemLClick:
            case ListViewEventKind::ItemLDoubleClick:
            case ListViewEventKind::ItemRClick:
                s += " " + std::to_string(e.row) + "," + std::to_string(e.column);
                break;
            case ListViewEventKind::AfterRowChanged: s += " " + std::to_string(e.row); break;
            case ListViewEventKind::KeyPress: s += " " + std::to_string(e.keyCode); break;
            case ListViewEventKind::HeaderLClick:
            case ListViewEventKind::HeaderRClick:
            case ListViewEventKind::HeaderLDoubleClick:
            case ListViewEventKind::HeaderDividerLDoubleClick: s += " " + std::to_string(e.column); break;
            case ListViewEventKind::ColumnResize: s += " " + std::to_string(e.column); break;
            case ListViewEventKind::ColumnMoveBegin: s += " " + std::to_string(e.column); break;
            case ListViewEventKind::ColumnMoved:
                s += " " + std::to_string(e.column) + ">" + std::to_string(e.newPosition);
                break;
            default: break;
            }
            out.push_back(s);
        }
        return out;
    }
    using Names = std::vector<std::string>;

    // As the mouse does it: press, release, then the second press arrives as
    // a double click, and its release.
    static void doubleClick(QWidget* w, const QPoint& p)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
        QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }
};

TEST_F(ListViewEventsTest, MouseOnItemsGivesRowAndColumn)
{
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(2, 3));
    EXPECT_EQ(names(), (Names{"AfterRowChanged 2", "OnItemLClick 2,3"}));
    events.clear();
    QTest::mouseClick(viewport(), Qt::RightButton, {}, cellPoint(3, 1));
    EXPECT_EQ(names(), (Names{"AfterRowChanged 3", "OnItemRClick 3,1"}));
    events.clear();
    // A double click is one click and one double click.
    doubleClick(viewport(), cellPoint(1, 2));
    const Names got = names();
    EXPECT_EQ(std::count(got.begin(), got.end(), "OnItemLClick 1,2"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "OnItemLDoubleClick 1,2"), 1);
    // Below the last row: row and column 0.
    events.clear();
    QTest::mouseClick(viewport(), Qt::RightButton, {}, QPoint(10, viewport()->height() - 5));
    EXPECT_EQ(names().back(), "OnItemRClick 0,0");

    // Over the text of a cell, and beside it.
    events.clear();
    const QRect r = table()->visualRect(table()->model()->index(0, 1));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(r.left() + 6, r.center().y()));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(r.right() - 2, r.center().y()));
    const auto clicks = eventsOf(ListViewEventKind::ItemLClick);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(clicks[0].onText);
    EXPECT_FALSE(clicks[1].onText);

    // Columns are positions: after a move the same cell has a new number.
    lv->column(3)->setIndex(1);
    events.clear();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(2, 1));
    EXPECT_EQ(names().back(), "OnItemLClick 2,1");
    EXPECT_EQ(lv->cellText(2, 1).substr(0, 5), "Aarau");
}

TEST_F(ListViewEventsTest, EnterIsClickAndDoubleClickSpaceIsClick)
{
    table()->setFocus();
    lv->setHighlightedRow(2);
    events.clear();
    QTest::keyClick(table(), Qt::Key_Return);
    EXPECT_EQ(names(), (Names{"OnItemLClick 2,1", "OnItemLDoubleClick 2,1", "OnKeyPress 13"}));
    events.clear();
    QTest::keyClick(table(), Qt::Key_Space);
    EXPECT_EQ(names(), (Names{"OnItemLClick 2,1", "OnKeyPress 32"}));
    events.clear();
    QTest::keyClick(table(), Qt::Key_Down);
    EXPECT_EQ(names(), (Names{"AfterRowChanged 3", "OnKeyPress 24"}));
    // Nothing highlighted: Enter clicks nothing, the key is still told.
    lv->setHighlightedRow(0);
    events.clear();
    QTest::keyClick(table(), Qt::Key_Enter);
    EXPECT_EQ(names(), (Names{"OnKeyPress 13"}));
}

TEST_F(ListViewEventsTest, FocusAndRowChangesAreTold)
{
    QApplication::setActiveWindow(lv.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(lv.get()));
    table()->setFocus();
    table()->clearFocus();
    events.clear();
    table()->setFocus();
    const Names got = names(true);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), "GotFocus");
    events.clear();
    lv->setHighlightedRow(3);
    lv->setHighlightedRow(3);
    EXPECT_EQ(names(), (Names{"AfterRowChanged 3"}));
}

TEST_F(ListViewEventsTest, HeaderMouseGivesClicksDividersMovesAndResizes)
{
    QHeaderView* h = header();
    const int mid2 = h->sectionViewportPosition(1) + 40;
    const int divider = h->sectionViewportPosition(1) + h->sectionSize(1) - 1; // right edge of column 2
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(mid2, 10));
    ASSERT_EQ(names(), (Names{"OnHeaderLClick 2"}));
    EXPECT_EQ(events[0].x, mid2);
    QTest::mouseClick(h->viewport(), Qt::RightButton, {}, QPoint(mid2, 10));
    EXPECT_EQ(names().back(), "OnHeaderRClick 2");

    // Dragging a divider resizes; the release is a click all the same.
    events.clear();
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(divider, 10));
    QTest::mouseMove(h->viewport(), QPoint(divider + 30, 10));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(divider + 30, 10));
    const Names resized = names();
    ASSERT_GE(resized.size(), 2u);
    EXPECT_EQ(resized.front(), "OnColumnResize 2");
    EXPECT_EQ(resized.back(), "OnHeaderLClick 2"); // the divider went along
    EXPECT_EQ(lv->column(2)->width(), 110);

    events.clear();
    doubleClick(h->viewport(), QPoint(h->sectionViewportPosition(1) + 109, 10));
    Names got = names();
    EXPECT_EQ(std::count(got.begin(), got.end(), "OnHeaderDividerLDoubleClick 2"), 1);
    EXPECT_EQ(lv->column(2)->width(), 110); // fitting is the handler's decision
    events.clear();
    doubleClick(h->viewport(), QPoint(mid2, 10));
    got = names();
    EXPECT_EQ(std::count(got.begin(), got.end(), "OnHeaderLDoubleClick 2"), 1);

    // Moving a column: begin, moved, then the click of the release.
    lv->setColumnsMovable(true);
    events.clear();
    const int from = h->sectionViewportPosition(0) + 20;
    const int to = h->sectionViewportPosition(2) + 60;
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(from, 10));
    QTest::mouseMove(h->viewport(), QPoint(from + 20, 10));
    QTest::mouseMove(h->viewport(), QPoint(to, 10));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(to, 10));
    EXPECT_EQ(names(), (Names{"OnColumnMoveBegin 1", "OnColumnMoved 1>3", "OnHeaderLClick 3"}));
    EXPECT_EQ(lv->column(3)->name(), QStringLiteral("ID"));

    // Changes made by program are nobody's events.
    events.clear();
    lv->column(1)->setWidth(50);
    lv->column(1)->setIndex(2);
    EXPECT_TRUE(names().empty());
}

// Moving the mouse over the cells asks for the cursor style of each;
// asking again by program names the style wanted.
TEST_F(ListViewEventsTest, MouseOverCellsAsksForTheCursorStyle)
{
    QTest::mouseMove(viewport(), cellPoint(2, 3));
    QTest::mouseMove(viewport(), cellPoint(3, 1));
    lv->refreshCursorStyle(3);
    const auto asked = eventsOf(ListViewEventKind::SetCursorStyle);
    ASSERT_GE(asked.size(), 3u);
    const ListViewEvent& last = asked.back();
    EXPECT_EQ(last.element, 1);
    EXPECT_EQ(last.row, 3);
    EXPECT_EQ(last.column, 1);
    EXPECT_EQ(last.cursorStyle, 3);
    EXPECT_EQ(asked[asked.size() - 2].cursorStyle, 0);
    EXPECT_EQ(asked[asked.size() - 2].row, 3);
    const auto second = std::find_if(asked.begin(), asked.end(), [](const ListViewEvent& e) { return e.row == 2; });
    ASSERT_NE(second, asked.end());
    EXPECT_EQ(second->column, 3);
    EXPECT_EQ(second->arguments().size(), 6u);
}

// A header's picture sits at its right edge; a click there is on the
// picture, a click on the caption on the text.
TEST_F(ListViewEventsTest, HeaderClicksTellTextFromPicture)
{
    QPixmap arrow(16, 16);
    arrow.fill(Qt::red);
    lv->setPicture(1, arrow);
    ListViewColumnHeader* h = lv->column(2)->header();
    h->setContentType(kContentTextAndPicture);
    h->setPictureIndex(1);
    const int left = header()->sectionViewportPosition(1);
    const int right = left + header()->sectionSize(1);
    QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, QPoint(left + 8, 11));
    QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, QPoint(right - 12, 11));
    h->setContentType(kContentText); // the picture is not shown: nothing to hit
    QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, QPoint(right - 12, 11));
    const auto clicks = eventsOf(ListViewEventKind::HeaderLClick);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_TRUE(clicks[0].onText && !clicks[0].onPicture);
    EXPECT_TRUE(!clicks[1].onText && clicks[1].onPicture);
    EXPECT_TRUE(!clicks[2].onText && !clicks[2].onPicture);
    EXPECT_EQ(clicks[1].x, right - 12);
}

TEST_F(ListViewEventsTest, EventsReachAHandlerByName)
{
    EventSink sink;
    lv->setEventHandler(&sink);
    table()->setFocus();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(3, 2));
    QTest::keyClick(table(), Qt::Key_Space);
    lv->column(1)->setIndex(2); // by program: no event
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"row 3", "click 3,2", "click 3,1 text", "key 32"}));

    // A handler's error goes to the interface's error handler; the list
    // goes on.
    std::vector<std::string> errors;
    setUiErrorHandler([&](std::exception_ptr p) {
        try {
            std::rethrow_exception(p);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    });
    QObject::connect(lv.get(), &ListView::eventRaised, lv.get(), [](const ListViewEvent& e) {
        if (e.kind == ListViewEventKind::KeyPress)
            throw RuntimeError(err::InvalidArgument, "handler failed");
    });
    QTest::keyClick(table(), Qt::Key_Space);
    EXPECT_EQ(errors, std::vector<std::string>{"handler failed"});
    EXPECT_EQ(sink.calls.back(), "key 32");
    setUiErrorHandler({});
}

} // namespace
} // namespace kw::rt::test

#include "list_view_events_test.moc"
