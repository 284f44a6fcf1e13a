// How a list view answers the user: header-click sorting (alternation, the
// divider test, blocking after a resize, sort lists), event code of the
// definition, the space bar and onkeypress_, shortcut menus, and hover
// links with what a click on them opens.
#include "lists/listview_setup/font_codes.h"
#include "runtime/ui/object_bridge.h"
#include "tests/lists/listview/listview_control_fixture.h"

#include <QDesktopServices>
#include <QUrl>

namespace kw::test {
namespace {

using kw::lists::ole_listview;
using kw::rt::Value;

// Takes the links the list opens instead of the desktop.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // Qt keeps URL handlers for the whole process, one per scheme, and calls the method by its
    // name. The destructor gives the schemes back, so the catcher must live as long as the test
    // opens links.
    LinkCatcher()
    {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~LinkCatcher() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    Q_INVOKABLE void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
    std::vector<std::string> opened;
};

// Notes the key code and the container name of each key press as one text, such as "32
// cnt_tagger".
class KeyForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    Q_INVOKABLE void onkeypress_(int key, const QString& container)
    {
        keys.push_back(std::to_string(key) + " " + container.toStdString());
    }
    std::vector<std::string> keys;
};

class ListViewEventsTest : public ListViewControlTest {
protected:
    // Builds the standard list with a test's own definition rows added. Those rows must be
    // installed before setUpStored, which sets the list up from them. The form is shown at the
    // end, so that headers and cells have real positions to click.
    ole_listview& control(const std::vector<Installed>& more = {})
    {
        form->resize(800, 400);
        target->setGeometry(0, 0, 800, 400);
        controlList("CONTROL");
        installed(more);
        ole_listview& lv = setUpStored("CONTROL");
        form->show();
        QApplication::processEvents();
        return lv;
    }
    // A real click on the middle of a column's header.
    static void clickHeader(ole_listview& lv, int position)
    {
        QHeaderView* h = table(lv)->horizontalHeader();
        const int logical = h->logicalIndex(position - 1);
        const int x = h->sectionViewportPosition(logical) + h->sectionSize(logical) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
        QApplication::processEvents();
    }
    // Returns 1 for an ascending and 2 for a descending sort. A header without a picture gives 0,
    // whatever index it may still hold.
    static int headerPicture(ole_listview& lv, const char* column)
    {
        const auto* h = lv.columnNamed(column)->header();
        return h->contentType() == kw::rt::kContentTextAndPicture ? h->pictureIndex() : 0;
    }
};

// A first click on a column sorts it ascending and the next one reverses it. Changing to another
// column starts ascending again, and the column clicked also becomes the one for key presses.
TEST_F(ListViewEventsTest, HeaderClicksSortAlternatelyAndADividerClickSortsNothing)
{
    ole_listview& lv = control();
    clickHeader(lv, 3); // CITY
    EXPECT_EQ(texts(lv, "CITY"),
              (std::vector<std::string>{"Basel", "Basel", "Bern", "Bern", "Bern", "Chur", "Sion", "Zurich"}));
    EXPECT_EQ(headerPicture(lv, "CITY"), 1);
    EXPECT_EQ(lv.initialSortColumn(), "CITY");
    EXPECT_TRUE(lv.initialSortAscending());
    clickHeader(lv, 3);
    EXPECT_EQ(texts(lv, "CITY").front(), "Zurich");
    EXPECT_EQ(headerPicture(lv, "CITY"), 2);
    EXPECT_FALSE(lv.initialSortAscending());
    clickHeader(lv, 2); // CUST: ascending, CITY shows unsorted
    EXPECT_EQ(names(lv).front(), "Alpha Ski");
    EXPECT_EQ(headerPicture(lv, "CUST"), 1);
    EXPECT_EQ(headerPicture(lv, "CITY"), 0);
    EXPECT_EQ(lv.keyPressColumn(), 2);

    // Within 4 pixels of the boundary between columns 2 and 3, on column 3.
    const int boundary = lv.column(1)->width() + lv.column(2)->width();
    // The sort stands on CUST at this point, so a click that wrongly counted would change it to
    // CITY. With -4 the point even lies in column 2, although the event names column 3.
    for (int dx : {-4, 0, 3}) {
        lv.OnHeaderLClick(3, true, false, boundary + dx, 5);
        EXPECT_EQ(lv.initialSortColumn(), "CUST") << dx;
    }
    lv.OnHeaderLClick(3, true, false, boundary + 10, 5);
    EXPECT_EQ(lv.initialSortColumn(), "CITY");

    // A resize blocks the click that follows, and only that one.
    lv.OnColumnResize(2, 180);
    // The sort is still CITY from the click before. The first click on CUST only uses up the
    // block, and the second one sorts.
    clickHeader(lv, 2);
    EXPECT_EQ(lv.initialSortColumn(), "CITY");
    clickHeader(lv, 2);
    EXPECT_EQ(lv.initialSortColumn(), "CUST");

    // The set-up after a filter keeps the user's sort.
    lv.setfilterto(1, 3); // the city of the first row
    EXPECT_EQ(lv.initialSortColumn(), "CUST");
    EXPECT_EQ(headerPicture(lv, "CUST"), 1);
}

// Equal cities show whether the second column counted. Sorted by name, the Bern rows end with
// Delta Bikes, Red Sport. With the unknown column left out they keep their row order, so Red
// Sport, row 4, comes before Delta Bikes, row 7. The list with too many names still sorts by city
// and name.
TEST_F(ListViewEventsTest, SortListsSortOnSeveralColumnsAndMisconfiguredOnesDegrade)
{
    struct Case {
        const char* value;
        const char* message; // fragment of the one developer message, or ""
        std::vector<std::string> cities, names;
    };
    const Case cases[] = {
        {"CITY, CUST",
         "",
         {"Basel", "Basel", "Bern", "Bern", "Bern", "Chur", "Sion", "Zurich"},
         {"Alpha Ski", "Redwood Ski", "Beta Outdoor", "Delta Bikes", "Red Sport", "O'Brien \"Ski\" and & Co",
          "Echo Boards", "Gamma Sport"}},
        {"CITY, NOSUCH",
         "contains a COLUMN NAME (\"NOSUCH\") that does not exist.",
         {"Basel", "Basel", "Bern", "Bern", "Bern", "Chur", "Sion", "Zurich"},
         {"Alpha Ski", "Redwood Ski", "Beta Outdoor", "Red Sport", "Delta Bikes", "O'Brien \"Ski\" and & Co",
          "Echo Boards", "Gamma Sport"}},
        {"CITY, CUST, RECENT, CITY, CUST, RECENT, CUST",
         "contains too many COLUMN NAMES.",
         {"Basel", "Basel", "Bern", "Bern", "Bern", "Chur", "Sion", "Zurich"},
         {"Alpha Ski", "Redwood Ski", "Beta Outdoor", "Delta Bikes", "Red Sport", "O'Brien \"Ski\" and & Co",
          "Echo Boards", "Gamma Sport"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new list name for each case keeps the definition rows of one case out of the next.
        const std::string list = "SORTS" + std::to_string(++n);
        controlList(list);
        installed({{list, "", "_SortColumn_CITY", c.value}});
        // A box is announced only for the cases that give a message, and it must be announced
        // before the sort that raises it. The count of 0 afterwards proves that it was shown.
        if (*c.message)
            ui_->expectBox(1, c.message);
        QWidget box(form.get());
        box.setGeometry(0, 0, 800, 400);
        ole_listview& lv = setUpStored(list, &box);
        // The x position is 20 pixels past the divider, outside the 4 pixels in which a click
        // sorts nothing.
        lv.sortcolumn(3, true, false, lv.column(1)->width() + lv.column(2)->width() + 20, 5);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        EXPECT_EQ(texts(lv, "CITY"), c.cities);
        EXPECT_EQ(names(lv), c.names);
        EXPECT_EQ(lv.keyPressColumn(), 3);
    }
}

// Code can get its row and column in two ways: the _Before and _After entries take them as
// parameters, the others read lncurrentrow and lncurrentcolumn. The globals start at 0, so code
// that never ran is noticed.
TEST_F(ListViewEventsTest, EventCodeReceivesTheRowAndColumn)
{
    kw::core::setPublic("gnLeft", Value::numeric(0, 0));
    kw::core::setPublic("gnRight", Value::numeric(0, 0));
    kw::core::setPublic("gnDouble", Value::numeric(0, 0));
    kw::core::setPublic("gnBefore", Value::numeric(0, 0));
    ole_listview& lv = control(
        {{"CONTROL", "", "_OnItemLClick_After", "",
          "PARAMETERS tnRow, tnCol, tlText, tlPict\r\ngnLeft = tnRow * 100 + tnCol"},
         {"CONTROL", "", "_OnItemRClick_Before", "", "PARAMETERS tnRow, tnCol, tlText, tlPict\r\ngnBefore = tnRow"},
         {"CONTROL", "", "_OnItemRClick", "gnRight = m.lncurrentrow * 100 + m.lncurrentcolumn"},
         {"CONTROL", "", "_OnItemLDoubleClick", "gnDouble = m.lncurrentrow"}});
    click(lv, 2, 3);
    // Row 2 and column 3 give 2 * 100 + 3 = 203, which would also reveal swapped arguments.
    EXPECT_EQ(kw::core::globalValue("gnLeft").number(), 203);
    QTest::mouseClick(table(lv)->viewport(), Qt::RightButton, {}, cellPoint(lv, 4, 2));
    QApplication::processEvents();
    EXPECT_EQ(kw::core::globalValue("gnRight").number(), 402); // replaces the menu: none was shown
    EXPECT_EQ(kw::core::globalValue("gnBefore").number(), 4);
    QTest::mouseDClick(table(lv)->viewport(), Qt::LeftButton, {}, cellPoint(lv, 5, 2));
    QApplication::processEvents();
    EXPECT_EQ(kw::core::globalValue("gnDouble").number(), 5);
    lv.OnItemLDoubleClick(3, 2, true, false); // a disabled row
    // Still 5 from the double click before: row 3 is disabled, so its code did not run.
    EXPECT_EQ(kw::core::globalValue("gnDouble").number(), 5);
}

// Each expected menu is named before the event that opens it, since the choice has taken effect by
// the time the event returns. The steps build on each other: all rows are checked, the list is
// filtered to Bern, the filter is removed from the header's menu, and the check-box header
// unchecks everything.
TEST_F(ListViewEventsTest, MenusCheckFilterAndTurnFiltersOff)
{
    ole_listview& lv = control();
    ui_->expectMenu(6, "Check \\<All");
    QTest::mouseClick(table(lv)->viewport(), Qt::RightButton, {}, cellPoint(lv, 2, 1));
    QApplication::processEvents();
    EXPECT_EQ(lv.checkedItems(), key(1) + key(2) + key(4) + key(5) + key(6) + key(7) + key(8));

    ui_->expectMenu(3, "\\<Filter To  Bern");
    lv.OnItemRClick(4, 3, true, false);
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Beta Outdoor", "Red Sport", "Delta Bikes"}));
    ui_->expectMenu(9, "Turn Off  \\<ALL Filters");
    lv.OnHeaderRClick(3, true, false, 10, 5);
    EXPECT_EQ(lv.rowCount(), 8);
    ui_->expectMenu(7, "Uncheck A\\<ll");
    lv.OnHeaderRClick(1, true, false, 5, 5); // the check-box column's header
    EXPECT_EQ(lv.checkedItems(), "");
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

// The form and the target are replaced before control() is called, because the list is built
// inside the target and the form hears the target's object name with each key.
TEST_F(ListViewEventsTest, TheSpaceBarTogglesTheHighlightedRowAndTheFormHearsEveryKey)
{
    auto* keyForm = new KeyForm;
    form.reset(keyForm);
    target = new QWidget(form.get());
    target->setObjectName("cnt_tagger");
    ole_listview& lv = control();
    lv.setHighlightedRow(2);
    // Key events go to the table, so the focus is set and the events are processed before the
    // first key is sent.
    lv.setFocus();
    QApplication::processEvents();
    QTest::keyClick(table(lv), Qt::Key_Space);
    EXPECT_EQ(lv.checkedItems(), key(2));
    QTest::keyClick(table(lv), Qt::Key_Space);
    EXPECT_EQ(lv.checkedItems(), "");
    // The size is asserted first because back() on an empty vector is undefined. The list handles
    // the space bar itself, yet the form is still told of it, with code 32.
    ASSERT_GE(keyForm->keys.size(), 2u);
    EXPECT_EQ(keyForm->keys.back(), "32 cnt_tagger");
}

// The LINK column reads a global, so each row carries the text of the current case. Entries such
// as _HTTP_CUST name the column that is hovered, and their value names the column that holds the
// link. CUST therefore tests web links, CITY mail, RECENT file paths and LINK the map search.
TEST_F(ListViewEventsTest, HoverLinksAreOfferedAndOpenedOnlyWhereTheyMayBe)
{
    kw::core::setPublic("gcLink", text(""));
    kw::core::setPublic("gcMapSearchAddress", text(""));
    ole_listview& lv = control({{"CONTROL", "LINK", "INDEX", "8"},
                                {"CONTROL", "LINK", "PropertySources.TextSource", "\"m.gcLink\""},
                                {"CONTROL", "", "_HTTP_CUST", "LINK"},
                                {"CONTROL", "", "_EMAIL_CITY", "LINK"},
                                {"CONTROL", "", "_PATHFNAME_RECENT", "LINK"},
                                {"CONTROL", "", "_HTTPMAP_LINK", "LINK"}});
    LinkCatcher catcher;
    struct Case {
        const char* text;
        const char* column;  // hovered
        const char* link;    // pending, "" for none
        const char* opened;  // "" for nothing opened
        const char* problem; // fragment of the "Problem Opening a File" box
    };
    const Case cases[] = {
        {"www.example.com", "CUST", "http://www.example.com", "http://www.example.com", ""},
        {"http://example.com/a", "CUST", "http://example.com/a", "http://example.com/a", ""},
        {"HTTPS://example.com/b", "CUST", "HTTPS://example.com/b", "https://example.com/b", ""},
        {"ftp://example.com/c", "CUST", "ftp://example.com/c", "", "Only files and http, https and mailto"},
        {"ann@example.com", "CITY", "mailto:ann@example.com", "mailto:ann@example.com", ""},
        {"MAILTO:bob@example.com", "CITY", "MAILTO:bob@example.com", "mailto:bob@example.com", ""},
        {"no address", "CITY", "", "", ""},
        {"data\\QEL\\docbox\\missing.txt", "RECENT", "data\\QEL\\docbox\\missing.txt", "",
         "FILE  \"data\\QEL\\docbox\\missing.txt\"  does not exist."},
        {"CONTROL\\xxvendor.dbf", "RECENT", "CONTROL\\xxvendor.dbf", "file://", ""},
        {"nofolder\\a.txt", "RECENT", "nofolder\\a.txt", "", "FOLDER \"nofolder\"  does not exist."},
        {"Q:\\docs\\a.txt", "RECENT", "Q:\\docs\\a.txt", "", "DRIVE  \"Q:\"  is not mapped on this computer."},
        {"..\\..\\..\\..\\..\\..\\etc\\hostname", "RECENT", "..\\..\\..\\..\\..\\..\\etc\\hostname", "",
         "Invalid path"},
        {"Main Street 1", "LINK", "", "", ""}, // no map address set
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kw::core::setPublic("gcLink", text(c.text));
        // The rows still hold the text of the case before until they are read again.
        lv.requery();
        // Moves on one row per case and starts again after the last. One step past a disabled row
        // is enough, as row 3 is the only one: the rows used are 1, 2, 4, 5 and so on.
        row = row % lv.rowCount() + 1;
        if (lv.isDisabledRow(row)) // a disabled row takes no click
            row = row % lv.rowCount() + 1;
        const int column = lv.columnPosition(c.column);
        // Hovering is what prepares the link. It sets the pending link and gives the cell its link
        // font, and the click further down opens what is pending.
        lv.OnSetCursorStyle(1, row, column, false, true, 0);
        EXPECT_EQ(lv.pendingLink(), c.link);
        const int font =
            static_cast<int>(lv.cellProperty(row, column, kw::rt::CellProperty::LogicalFontIndex).number());
        // Font 1 is the plain font of the cell. A link changes it by a code, and the path column
        // uses another code than the rest.
        if (*c.link) {
            EXPECT_EQ(font, kw::lists::fontindex_change(1, std::string(c.column) == "RECENT" ? "00022" : "00002"));
        } else {
            EXPECT_EQ(font, 1);
        }
        if (*c.problem)
            ui_->expectBox(1, c.problem);
        catcher.opened.clear();
        lv.OnItemLClick(row, column, true, false);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        // Asserted rather than expected, because front() below needs an entry to be there.
        ASSERT_EQ(catcher.opened.size(), *c.opened ? 1u : 0u);
        if (*c.opened) {
            EXPECT_EQ(catcher.opened.front().rfind(c.opened, 0), 0u) << catcher.opened.front();
        }
        // Moving on gives the cell its font back and drops the link.
        lv.OnSetCursorStyle(1, row, 2 + (column == 2 ? 1 : 0) + 5, false, true, 0);
        EXPECT_EQ(lv.cellProperty(row, column, kw::rt::CellProperty::LogicalFontIndex).number(), 1);
    }

    // With a map address, the text of the column is looked up there.
    kw::core::setPublic("gcMapSearchAddress", text("https://maps.example.com/search"));
    kw::core::setPublic("gcLink", text("Main Street 1 & 2"));
    lv.requery();
    lv.OnSetCursorStyle(1, 1, lv.columnPosition("LINK"), false, true, 0);
    // The text goes into the query encoded: spaces become %20 and the ampersand %26. A bare
    // ampersand would end the q value after "Main Street 1".
    EXPECT_EQ(lv.pendingLink(), "https://maps.example.com/search?q=Main%20Street%201%20%26%202");
}

} // namespace
} // namespace kw::test

#include "listview_events_test.moc"
