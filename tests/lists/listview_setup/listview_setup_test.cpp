// A list defined by rows of lvi and lvm, set up in a container: the user's
// layout over the installed one, list-level properties, the checked set
// over repeated set-ups, reuse and replacement, counts for the form, and
// configuration faults that leave the list showing.
#include "lists/listview/cnt_navigation.h"
#include "lists/listview_setup/code_runners.h"
#include "lists/listview_setup/colour_themes.h"
#include "lists/listview_setup/definition_rows.h"
#include "lists/listview_setup/listview_ledger.h"
#include "lists/listview_setup/programmer_message.h"
#include "runtime/expr/fn_date.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/date.h"
#include "tests/lists/listview_setup/listview_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace kw::test {
namespace {

using kw::lists::ole_listview;
using kw::rt::CellProperty;
using kw::rt::Value;

// A form that counts what the list reports.
class CountingForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Q_INVOKABLE makes the method callable by name through the meta-object, so a caller needs
    // only a QWidget. Each call adds one pair, which lets a test check how often the list reported
    // as well as what: (3, 2) is three rows, two of them checked.
    Q_INVOKABLE void counters_(int rows, int checked) { reported.push_back({rows, checked}); }
    std::vector<std::pair<int, int>> reported;
};

class ListViewSetupTest : public ListViewTest {};

// Both cases write the same four lvm rows and differ only in the user key on them. Under this
// user's key they override the installed rows; under another key they must have no effect.
TEST_F(ListViewSetupTest, UsersLayoutWinsOverTheInstalledOneForThatUserOnly)
{
    struct Case {
        const char* who;
        std::string user;
        std::vector<std::string> columns;
        int cityWidth;
        const char* sortColumn;
        bool ascending;
        std::vector<std::string> names; // rows as sorted
    };
    // By CUST descending the names run Gamma, Beta, Alpha. By CITY ascending they run Basel, Bern,
    // Zurich, which is Alpha, Beta, Gamma, so the two sorts cannot be confused.
    const Case cases[] = {
        {"this user",
         kw::rt::userKey(),
         {"CITY", "CUST", "PRIMARYKEY"},
         200,
         "CUST",
         false,
         {"Gamma Sport", "Beta Outdoor", "Alpha Ski"}},
        {"another user",
         "OTHERPC # someone",
         {"CUST", "CITY", "PRIMARYKEY"},
         120,
         "CITY",
         true,
         {"Alpha Ski", "Beta Outdoor", "Gamma Sport"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // The definition rows of the first case stay in the tables, so each case needs a list name
        // of its own.
        const std::string list = std::string("FIXTURE_") + (c.user == kw::rt::userKey() ? "MINE" : "THEIRS");
        threeColumns(list);
        installed({{list, "", "_InitialSortColumn", "CITY"}, {list, "", "_InitialSortAscending", ".T."}});
        // The user's Index 1 for CITY meets the installed INDEX 1 of CUST, and CITY goes first.
        // The property names differ in case from the installed ones and must still match them.
        user({{list, "CITY", "Width", "200", c.user},
              {list, "CITY", "Index", "1", c.user},
              {list, "", "_INITIALSORTCOLUMN", "CUST", c.user},
              {list, "", "_INITIALSORTASCENDING", ".F.", c.user}});
        // A fresh container for each case, destroyed with its list at the end of the pass.
        QWidget box(form.get());
        ole_listview& lv = setUp(list, "ListView", &box);
        EXPECT_EQ(columnNames(lv), c.columns);
        EXPECT_EQ(lv.columnNamed("CITY")->width(), c.cityWidth);
        EXPECT_EQ(lv.initialSortColumn(), c.sortColumn);
        EXPECT_EQ(lv.initialSortAscending(), c.ascending);
        EXPECT_EQ(texts(lv, "CUST"), c.names);
        const kw::rt::ListViewColumn* sorted = lv.columnNamed(c.sortColumn);
        // Picture 1 marks an ascending sort and 2 a descending one. Only the sorted column shows a
        // picture beside its text; PRIMARYKEY below has text alone.
        EXPECT_EQ(sorted->header()->pictureIndex(), c.ascending ? 1 : 2);
        EXPECT_EQ(sorted->header()->contentType(), kw::rt::kContentTextAndPicture);
        EXPECT_EQ(lv.columnNamed("PRIMARYKEY")->header()->contentType(), kw::rt::kContentText);
        // The form is never shown in this test, so isVisible() would be false. isVisibleTo() asks
        // whether the list would appear along with the form.
        EXPECT_TRUE(lv.isVisibleTo(form.get()));
        EXPECT_EQ(lv.emptyText(), "No Items...");
    }
    // The helpers closed lvi and lvm after writing, so an area still in use here would have been
    // left open by the set-up.
    EXPECT_FALSE(areas().used(kw::core::kListViewArea));
    EXPECT_FALSE(areas().used(kw::core::kListViewUserArea));
    EXPECT_FALSE(areas().used(kw::core::kColourThemeArea));
}

TEST_F(ListViewSetupTest, ListLevelRowsBecomePropertiesOfTheList)
{
    threeColumns("PROPS");
    // An empty column name makes a row apply to the list itself. The fourth row gives its text in
    // the method field instead of the value. The last two fill both fields or neither; each of
    // these is reported and sets no property.
    installed({{"PROPS", "", "IncrementalSearchTimeout", "RGB(255,0,0)"},
               {"PROPS", "", "DefaultHeaderToolTip", "Tahoma"},
               {"PROPS", "", "_mycaption", "RGB(1,2,3)"},
               {"PROPS", "", "_OnItemLClick_After", "", "lnClicked = lnRow"},
               {"PROPS", "", "_OnItemRClick_Before", "nothing", "lnRight = 1", "_LVBOTH001"},
               {"PROPS", "", "_OnItemRClick_After", "", "", "_LVNONE001"}});
    // The boxes appear during setUp(), so they have to be expected before it is called, in the
    // order of the faulty rows.
    ui_->expectBox(1, "There are values in BOTH lvi.Lv_value and lvi.Lv_method.");
    ui_->expectBox(1, "There are NO VALUES in either lvi.Lv_value and lvi.Lv_method.");
    ole_listview& lv = setUp("PROPS");
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    ASSERT_EQ(ui_->shown().size(), 2u);
    EXPECT_NE(ui_->shown()[1].text.find("_CLIPBOARD contains:  \"_LVNONE001\""), std::string::npos);
    // Each report leaves the key of its row on the clipboard, and the row with neither value was
    // the last one.
    EXPECT_EQ(kw::rt::clipboardText(), "_LVNONE001");

    // Red is the lowest byte of a colour number, so RGB(255,0,0) evaluates to 255 + 0 * 256 + 0 *
    // 65536 = 255.
    EXPECT_EQ(lv.incrementalSearchTimeout(), 255);  // an expression, for a property the list has
    EXPECT_EQ(lv.defaultHeaderToolTip(), "Tahoma"); // no expression: the text
    EXPECT_EQ(kw::rt::objectProperty(&lv, "_MYCAPTION").text(), "RGB(1,2,3)"); // a new property keeps the text
    // Looked up in lower case though the row spells it in mixed case: property names ignore case.
    EXPECT_EQ(kw::rt::objectProperty(&lv, "_onitemlclick_after").text(), "lnClicked = lnRow");
    EXPECT_FALSE(kw::rt::objectHasProperty(&lv, "_OnItemRClick_Before"));
    EXPECT_FALSE(kw::rt::objectHasProperty(&lv, "_OnItemRClick_After"));
    EXPECT_EQ(lv.rowCount(), 3); // the list still shows
}

// The window includes its start and excludes its stop: the stamp 20250704120000 is in force as a
// start and already over as a stop when the clock reads exactly that.
TEST_F(ListViewSetupTest, RowsAreInForceWithinTheirValidityWindow)
{
    struct Case {
        const char* start;
        const char* stop;
        bool inForce;
    };
    // Now: 4 July 2025, 12:00:00.
    const Case cases[] = {
        {"", "", true},
        {"20250101", "", true},
        {"20250704120000", "", true},           // from this very second
        {"20250704120001", "", false},          // not yet
        {"", "20251231", true},                 // until the end of the year
        {"", "20250704120000", false},          // stopped this very second
        {"20250101", "20251231", true},         // a real window around now
        {"20240101", "20241231", false},        // a window that has passed
        {"20251231", "20250101", false},        // stop before start: never
        {"  20250101  ", "  20251231  ", true}, // stamps read trimmed
    };
    // The clock takes milliseconds: the Julian day number times 86400000, plus twelve hours. The
    // 64-bit type is needed because a day number of about 2.46 million times 86400000 is far
    // beyond 32 bits.
    kw::rt::setClockForTests(int64_t{kw::rt::julianFromYmd(2025, 7, 4)} * 86400000 + 12 * 3600000);
    EXPECT_EQ(kw::lists::stampNow(), "20250704120000");
    for (const Case& c : cases)
        EXPECT_EQ(kw::lists::inForce(c.start, c.stop, kw::lists::stampNow()), c.inForce)
            << "start '" << c.start << "' stop '" << c.stop << "'";

    // A width that has run out, one still to come, and the one in force.
    threeColumns("WINDOW");
    // At July 2025 the 300 for CITY has run out, so the 120 from threeColumns() applies again. For
    // CUST the 310 begins only in 2026, which leaves 180.
    installed({{"WINDOW", "CITY", "Width", "300", "", "", "20240101", "20250101"},
               {"WINDOW", "CUST", "Width", "310", "", "", "20260101", ""},
               {"WINDOW", "CUST", "Width", "180", "", "", "20250101", "20260101"}});
    ole_listview& lv = setUp("WINDOW");
    // The widths were settled during the set-up, so the fixed time is no longer needed when they
    // are read.
    kw::rt::setClockForTests(0);
    EXPECT_EQ(lv.columnNamed("CITY")->width(), 120);
    EXPECT_EQ(lv.columnNamed("CUST")->width(), 180);
}

// Customers not yet sent start checked; the user unchecks one; the list is
// set up again (as after a filter) and then its checks are restored again.
TEST_F(ListViewSetupTest, RepeatedSetUpKeepsTheUsersChecksAndAddsNoKeyTwice)
{
    // CHECKED decides which rows start checked, here from the logical field n_notsent, and
    // PRIMARYKEY supplies the key that is remembered for each of them.
    installed({{"CHECKS", "CHECKBOX", "INDEX", "1"},
               {"CHECKS", "CHECKBOX", "Defaults.PictureIndex", "4"},
               {"CHECKS", "CUST", "INDEX", "2"},
               {"CHECKS", "CUST", "PropertySources.TextSource", "\"nxname\""},
               {"CHECKS", "CHECKED", "INDEX", "3"},
               {"CHECKS", "CHECKED", "PropertySources.TextSource", "\"n_notsent\""},
               {"CHECKS", "PRIMARYKEY", "INDEX", "4"},
               {"CHECKS", "PRIMARYKEY", "PropertySources.TextSource", "\"n_id\""}});
    // Puts a counting widget between the form and the target, so that the target's parent receives
    // the counts. The form still owns both.
    auto* host = new CountingForm(form.get());
    target->setParent(host);

    ole_listview& lv = setUp("CHECKS");
    // The key is the PRIMARYKEY cell as it reads: n_id is ten characters wide.
    const std::string alpha = ole_listview::checkElement("_AB100002 ");
    const std::string beta = ole_listview::checkElement("_AB100003 ");
    EXPECT_EQ(lv.checkedItems(), alpha + beta);
    ASSERT_EQ(host->reported.size(), 1u);
    EXPECT_EQ(host->reported.back(), std::make_pair(3, 2));
    // Reads the checks from the cells on screen, row by row, so that they can be compared with the
    // stored set of keys. Rows count from 1 and the vector from 0, hence r - 1.
    auto checkedNames = [&] {
        std::vector<std::string> out;
        for (int r = 1; r <= lv.rowCount(); ++r)
            if (lv.isChecked(r, 1))
                out.push_back(texts(lv, "CUST")[static_cast<size_t>(r - 1)]);
        return out;
    };
    EXPECT_EQ(checkedNames(), (std::vector<std::string>{"Alpha Ski", "Beta Outdoor"}));

    lv.setCheckedItems(beta); // the user unchecked Alpha
    // Alpha still has n_notsent true in the table. A set-up that simply read CHECKED again would
    // check that row once more and undo the user's choice.
    ole_listview& again = setUp("CHECKS");
    EXPECT_EQ(&again, &lv);
    EXPECT_EQ(lv.checkedItems(), beta);
    EXPECT_EQ(host->reported.back(), std::make_pair(3, 1));
    EXPECT_EQ(checkedNames(), (std::vector<std::string>{"Beta Outdoor"}));

    // Restoring the checks without a new set-up must neither add Beta's key a second time nor
    // bring Alpha back.
    kw::lists::listview_prechecks(*target);
    EXPECT_EQ(lv.checkedItems(), beta);
    EXPECT_EQ(host->reported.back(), std::make_pair(3, 1));

    // A customer that newly counts as not sent is checked once.
    kw::rt::WorkArea& cst = area(kw::core::kCustomerArea);
    // Record 1 is Gamma, the first customer appended, until now the only one with n_notsent false.
    cst.go(1);
    cst.replace("n_notsent", Value::logical(true));
    setUp("CHECKS");
    // The new key goes to the end of the set although Gamma is the first row. Alpha stays
    // unchecked, so the count is 2 and not 3.
    EXPECT_EQ(lv.checkedItems(), beta + ole_listview::checkElement("_AB100001 "));
    EXPECT_EQ(host->reported.back(), std::make_pair(3, 2));
}

TEST_F(ListViewSetupTest, SameListAndKindReuseTheListAnotherReplacesIt)
{
    threeColumns("TAGLIST");
    threeColumns("OTHERLIST");
    struct Step {
        const char* list;
        const char* kind;
        bool reused;
        int top;
    };
    // Each step is judged against the one before it. The list is reused only when both name and
    // kind are the same, and the kind is compared with its case: LISTVIEWONLY after listviewonly
    // is a replacement. Kind ListView leaves 30 pixels free at the top, the others none.
    const Step steps[] = {
        {"TAGLIST", "ListView", false, 30},     {"TAGLIST", "ListView", true, 30},
        {"OTHERLIST", "ListView", false, 30},   {"OTHERLIST", "listviewonly", false, 0},
        {"OTHERLIST", "listviewonly", true, 0}, {"OTHERLIST", "LISTVIEWONLY", false, 0},
    };
    // A QPointer turns null when its object is destroyed, so the old list can be asked about
    // without touching freed memory.
    QPointer<ole_listview> last;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.list) + " " + s.kind);
        ole_listview& lv = setUp(s.list, s.kind);
        EXPECT_EQ(&lv == last.data(), s.reused);
        if (!s.reused && last) {
            // No event loop runs here, so deferred deletes have to be delivered by hand; until
            // then a list handed to deleteLater() still exists.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(last.isNull()) << "the list it replaced is gone";
        }
        EXPECT_EQ(kw::lists::listViewIn(*target), &lv);
        EXPECT_EQ(kw::rt::objectProperty(target, "_Interface").text(), s.kind);
        EXPECT_EQ(kw::rt::objectProperty(target, "_ListViewName").text(), s.list);
        const QWidget* host = kw::lists::interfaceIn(*target);
        // With a top of 30 the interface fills what is left of the 600 by 400 container, which is
        // 600 by 370 from y = 30.
        EXPECT_EQ(host->geometry(), QRect(0, s.top, 600, 400 - s.top));
        EXPECT_EQ(lv.rowCount(), 3);
        last = &lv;
    }
    // Qt holds back resize events for a widget that is not shown, so the form must be visible
    // before the interface can follow the container. The last step had a top of 0, hence the full
    // 500 by 300.
    form->show();
    target->resize(500, 300);
    EXPECT_EQ(kw::lists::interfaceIn(*target)->geometry(), QRect(0, 0, 500, 300));
}

TEST_F(ListViewSetupTest, ListTakesTheFocusUnlessAskedNotTo)
{
    threeColumns("FOCUS");
    auto* other = new QLineEdit(form.get());
    form->show();
    // A widget gets the keyboard focus only in the active window; without this neither outcome
    // could be observed.
    QApplication::setActiveWindow(form.get());
    // The set-up is filled in by hand because setUp() always asks for no focus. The edit field
    // takes the focus back at the start of each pass, so the second pass does not depend on the
    // first.
    for (bool noFocus : {true, false}) {
        SCOPED_TRACE(noFocus);
        other->setFocus();
        kw::core::xxopen(kw::core::kCustomerArea);
        kw::lists::ListViewSetup s;
        s.list = "FOCUS";
        s.source = "cst";
        s.vendor = "QEL";
        s.noFocus = noFocus;
        ole_listview& lv = kw::lists::listview_setup(*target, s);
        QApplication::processEvents();
        const QWidget* focus = QApplication::focusWidget();
        // The focus may land on a child widget inside the list, which counts as the list having
        // it.
        EXPECT_EQ(focus == &lv || lv.isAncestorOf(focus), !noFocus);
        EXPECT_EQ(focus == other, noFocus);
    }
}

TEST_F(ListViewSetupTest, CountsGoToTheTargetsParentElseItsGrandparent)
{
    threeColumns("COUNTS");
    struct Case {
        const char* where;
        bool parentCounts, grandparentCounts;
    };
    // The widgets nest as form, grandparent, parent, box, and the list is set up in the box. Where
    // both can count, only the parent is told; the grandparent is a fallback.
    for (const Case& c : {Case{"parent", true, false}, Case{"grandparent", false, true}, Case{"neither", false, false},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(c.where);
        QWidget* grand = c.grandparentCounts ? new CountingForm(form.get()) : new QWidget(form.get());
        QWidget* parent = c.parentCounts ? new CountingForm(grand) : new QWidget(grand);
        auto* box = new QWidget(parent);
        setUp("COUNTS", "ListView", box);
        // The cast gives null for a plain QWidget, so each check runs only where there is
        // something that counts.
        auto* p = dynamic_cast<CountingForm*>(parent);
        auto* g = dynamic_cast<CountingForm*>(grand);
        if (p) {
            // Exactly one report: three rows, and none checked, since this list has no CHECKED
            // column.
            EXPECT_EQ(p->reported, (std::vector<std::pair<int, int>>{{3, 0}}));
        }
        if (g) {
            EXPECT_EQ(g->reported.size(), p ? 0u : 1u);
        }
    }
}

TEST_F(ListViewSetupTest, FaultyDefinitionRowsAreReportedAndTheListStillShows)
{
    struct Case {
        const char* what;
        Installed row;
        const char* reason;
    };
    // The list name is left empty and filled in by the loop. The key stands sixth, after an empty
    // method, and has to turn up in the message so that the faulty row can be found.
    const Case cases[] = {
        {"a missing field", {"", "NOTE", "PropertySources.TextSource", "\"nxtown\"", "", "_LVBAD0001"}, "NXTOWN"},
        {"a broken expression", {"", "NOTE", "ColumnHeader.Text", "\"Note\" +", "", "_LVBAD0002"}, "Syntax error"},
        {"an unknown font code",
         {"", "NOTE", "DEFAULTS.LOGICALFONTINDEX", "19111", "", "_LVBAD0003"},
         "not a five-character font code"},
        {"an unknown property", {"", "NOTE", "Colour", "1", "", "_LVBAD0004"}, "Property Colour is not found"},
        {"a column without a position", {"", "ZIP", "Width", "40", "", "_LVBAD0005"}, "no column ZIP"},
        {"a position that is no number", {"", "ZIP", "INDEX", "fourth", "", "_LVBAD0006"}, "whole number"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each case, FAULTY1 to FAULTY6, keeps the faulty rows of earlier cases out
        // of this one.
        const std::string list = "FAULTY" + std::to_string(++n);
        threeColumns(list);
        Installed row = c.row;
        row.list = list;
        // NOTE is a sound column in every case, so the checks below show that one faulty row does
        // not take the good ones with it.
        installed({{list, "NOTE", "INDEX", "4"}, {list, "NOTE", "Width", "60"}, row});
        ui_->expectBox(1, "The list-view definition \"" + list + "\", column \"" + row.column + "\"");
        QWidget box(form.get());
        ole_listview& lv = setUp(list, "ListView", &box);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        // The boxes of earlier cases are still in the record; the last one belongs to this case.
        const auto& shown = ui_->shown().back();
        EXPECT_NE(shown.text.find(c.reason), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find("(lv_key \"" + row.key + "\")"), std::string::npos) << shown.text;
        EXPECT_EQ(shown.title, kw::lists::kProgrammerMessageTitle);
        // ZIP never appears: a width alone does not create a column, and neither does an INDEX
        // that is not a number.
        EXPECT_EQ(columnNames(lv), (std::vector<std::string>{"CUST", "CITY", "PRIMARYKEY", "NOTE"}));
        EXPECT_EQ(texts(lv, "CUST"), (std::vector<std::string>{"Gamma Sport", "Alpha Ski", "Beta Outdoor"}));
        EXPECT_EQ(lv.columnNamed("NOTE")->width(), 60);
        // A faulty property is left at its default: font index 1, and no text source.
        EXPECT_EQ(lv.columnNamed("NOTE")->defaults()->logicalFontIndex(), 1);
        EXPECT_TRUE(lv.columnNamed("NOTE")->sources()->textSource().isEmpty());
    }
}

TEST_F(ListViewSetupTest, ListWithoutIndexRowsShowsNoColumns)
{
    // Only an INDEX row creates a column, so the width for CITY has nothing to apply to. The three
    // customers still count as rows.
    installed({{"EMPTY", "", "_colortheme", "GRAY"}, {"EMPTY", "CITY", "Width", "120"}});
    ole_listview& lv = setUp("EMPTY");
    EXPECT_EQ(lv.columnCount(), 0);
    EXPECT_EQ(lv.rowCount(), 3);
    EXPECT_TRUE(lv.isVisibleTo(form.get()));
}

TEST_F(ListViewSetupTest, RowsTakeTheThemesAlternatingColoursAndDisabledRowsAreGreyed)
{
    // The back-colour source is text that holds an expression, RGB(1,2,3), and the list takes the
    // cell's colour from it. DISABLED yields '.T.' for a customer whose nsactive is N, which is
    // Beta alone.
    installed({{"LEDGER", "", "_colortheme", "gray"},
               {"LEDGER", "CUST", "INDEX", "1"},
               {"LEDGER", "CUST", "PropertySources.TextSource", "\"nxname\""},
               {"LEDGER", "CITY", "INDEX", "2"},
               {"LEDGER", "CITY", "PropertySources.TextSource", "\"nxcity\""},
               {"LEDGER", "CITY", "PropertySources.BackColorSource", "\"RGB(1,2,3)\""},
               {"LEDGER", "DISABLED", "INDEX", "3"},
               {"LEDGER", "DISABLED", "PropertySources.TextSource", "\"IIF(nsactive == 'N', '.T.', '.F.')\""},
               {"LEDGER", "PRIMARYKEY", "INDEX", "4"},
               {"LEDGER", "PRIMARYKEY", "PropertySources.TextSource", "\"n_id\""}});
    ole_listview& lv = setUp("LEDGER");
    ASSERT_EQ(lv.rowCount(), 3);
    const int32_t odd = kw::lists::colourNumber(240, 240, 240);  // LR2BC of GRAY
    const int32_t even = kw::lists::colourNumber(255, 255, 255); // LR1BC
    const int32_t selectedBack = kw::lists::colourNumber(96, 96, 96);
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        // Rows 1 and 3 take the darker 240 grey and row 2 the white.
        EXPECT_EQ(lv.cellProperty(r, 1, CellProperty::BackColor).number(), r % 2 ? odd : even);
        EXPECT_EQ(lv.cellProperty(r, 1, CellProperty::SelectedBackColor).number(), selectedBack);
        // A column with a back-colour source of its own keeps it.
        EXPECT_EQ(lv.cellProperty(r, 2, CellProperty::BackColor).number(), kw::lists::colourNumber(1, 2, 3));
    }
    EXPECT_EQ(lv.gridLineColor(), QColor(240, 240, 240));
    EXPECT_TRUE(lv.hasDisabledItems());
    const int beta = 3; // Beta Outdoor, inactive, in the table's order
    // Greying covers every column of the row, including CITY with its own back colour. Row 1 is
    // active and keeps font index 1.
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(lv.cellProperty(beta, c, CellProperty::LogicalFontIndex).number(), kw::lists::kDisabledFont);
        EXPECT_EQ(lv.cellProperty(beta, c, CellProperty::ForeColor).number(), kw::lists::kDisabledText);
        EXPECT_EQ(lv.cellProperty(1, c, CellProperty::LogicalFontIndex).number(), 1);
    }
    // The first row is highlighted although setUp() asked for no focus.
    EXPECT_EQ(lv.highlightedRow(), 1);
}

TEST_F(ListViewSetupTest, WidestItemWidensItsColumn)
{
    threeColumns("WIDEST");
    const std::string caption = "A caption longer than any name";
    // The column to widen is named at the end of the property name. NOTE shows the same names as
    // CUST but has the long caption, so for NOTE the header decides the width.
    installed({{"WIDEST", "", "_WIDTHOFWIDESTITEM_CUST", ".T."},
               {"WIDEST", "", "_WIDTHOFWIDESTITEM_NOTE", ".T."},
               {"WIDEST", "NOTE", "INDEX", "4"},
               {"WIDEST", "NOTE", "ColumnHeader.Text", "\"" + caption + "\""},
               {"WIDEST", "NOTE", "PropertySources.TextSource", "\"nxname\""}});
    ole_listview& lv = setUp("WIDEST");
    const int cust = lv.columnPosition("CUST");
    // Makes sure that the cells and not the header decide for CUST: "Customer" has 8 characters of
    // 8 pixels, which is 64.
    ASSERT_GT(lv.widestCellWidth(cust), 8 * 8); // the names are wider than "Customer"
    EXPECT_EQ(lv.columnNamed("CUST")->width(), lv.widestCellWidth(cust) + 15);
    // The caption has 30 characters, so the width is 30 * 8 + 15 = 255. CITY has no such property
    // and keeps its 120.
    EXPECT_EQ(lv.columnNamed("NOTE")->width(), static_cast<int>(caption.size()) * 8 + 15);
    EXPECT_EQ(lv.columnNamed("CITY")->width(), 120);
}

// Stored code sets the list up and re-runs the set-up through the list's own
// interface text, as a filter does.
TEST_F(ListViewSetupTest, StoredCodeSetsUpAndReRunsTheInterfaceText)
{
    threeColumns("STORED");
    // The stored code reads its container and its own text from public variables, so both have to
    // be set before it runs.
    kw::core::setPublic("loTarget", kw::rt::objectValue(target));
    const std::string iface = "=listview_setup(m.loTarget, 'STORED', 'cst', 'SELECT cst', m.lcIface, '', 'ListView', "
                              ".T., 'QEL', 'KWANTA', '')";
    // The text passes itself on through m.lcIface, and the list keeps it; that is what lets the
    // set-up be run again later from the list alone.
    kw::core::setPublic("lcIface", text(iface));
    kw::core::xxopen(kw::core::kCustomerArea);
    kw::core::programRuntime().interpreter.runLines(iface);
    ole_listview* lv = kw::lists::listViewIn(*target);
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ(lv->interfaceText(), iface);
    EXPECT_EQ(lv->openText(), "SELECT cst");
    EXPECT_EQ(lv->rowCount(), 3);

    // Runs the kept text again. List and kind are unchanged, so the same list object must still be
    // in the container afterwards.
    kw::lists::singlelinecommands(lv->interfaceText());
    EXPECT_EQ(kw::lists::listViewIn(*target), lv);
    EXPECT_EQ(kw::core::programRuntime().interpreter.runLines("find_target_form(m.loTarget)", true).isNull(), true);
}

} // namespace
} // namespace kw::test

#include "listview_setup_test.moc"
