// Cell properties: bulk fills by row order, check boxes, width -1, logical
// fonts, and the properties stored definitions assign by path.
#include "tests/runtime/ui/listview/list_view_fixture.h"

#include "runtime/ui/listview/list_view_fonts.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error_numbers.h"

#include <QFontMetrics>
#include <QSignalSpy>

namespace kw::rt::test {
namespace {

constexpr int kRed = 255;
constexpr int kBlue = 255 * 65536;

std::vector<Customer> numbered(int n)
{
    static std::vector<std::string> ids;
    ids.clear();
    ids.reserve(static_cast<size_t>(n));
    std::vector<Customer> rows;
    for (int i = 0; i < n; ++i) {
        ids.push_back("K" + std::to_string(n - i));
        rows.push_back({ids.back().c_str(), "Name", "City", double(n - i), 2024, 1, 1});
    }
    return rows;
}

std::vector<Value> alternating(int n)
{
    std::vector<Value> v;
    for (int i = 0; i < n; ++i)
        v.push_back(Value::integer(i % 2 == 0 ? kRed : kBlue));
    return v;
}

int backOf(ListView& l, int row, int col) { return l.cellProperty(row, col, CellProperty::BackColor).integerValue(); }

// Colours belong to the rows they were given to: a sort carries them along,
// and the next fill colours by the new order, as alternating row colours
// are laid again after every sort.
TEST_F(ListViewTest, BulkFillFollowsTheRowOrderAfterASort)
{
    makeCustomers(numbered(6)); // K6 .. K1, amounts 6 .. 1
    ListView& l = makeList();
    for (int c = 1; c <= 5; ++c)
        l.fillColumn(c, CellProperty::BackColor, alternating(6));
    EXPECT_EQ(backOf(l, 1, 2), kRed);
    EXPECT_EQ(backOf(l, 2, 2), kBlue);

    l.sort({4}); // amounts 1 .. 6: the rows come in reverse
    EXPECT_EQ(column(1), (std::vector<std::string>{"K1", "K2", "K3", "K4", "K5", "K6"}));
    // K1 stood sixth (blue), K2 fifth (red).
    EXPECT_EQ(backOf(l, 1, 3), kBlue);
    EXPECT_EQ(backOf(l, 2, 3), kRed);

    l.fillColumn(3, CellProperty::BackColor, alternating(6));
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(backOf(l, r, 3), r % 2 ? kRed : kBlue) << "row " << r;
    // Shorter fills leave the rest; a fill with no such column is refused.
    l.fillColumn(3, CellProperty::BackColor, std::vector<Value>{Value::integer(kBlue)});
    EXPECT_EQ(backOf(l, 1, 3), kBlue);
    EXPECT_EQ(backOf(l, 3, 3), kRed);
    EXPECT_RT_ERROR(l.fillColumn(9, CellProperty::BackColor, alternating(6)), err::InvalidArgument);
    // A bad value anywhere changes nothing.
    std::vector<Value> bad = alternating(6);
    bad[4] = Value::character("red");
    EXPECT_RT_ERROR(l.fillColumn(3, CellProperty::BackColor, bad), err::DataTypeMismatch);
    EXPECT_EQ(backOf(l, 1, 3), kBlue);
}

// A cell set nothing of its own shows its column's defaults; a re-read
// brings every cell back to them.
TEST_F(ListViewTest, CheckBoxesComeFromPicturesAndGoBackOnARead)
{
    makeCustomers(numbered(5));
    ListView& l = makeList();
    l.column(1)->defaults()->setPictureIndex(ListView::kUncheckedPicture);
    EXPECT_TRUE(l.isCheckBox(3, 1));
    EXPECT_FALSE(l.isCheckBox(3, 2));
    l.setChecked(2, 1, true);
    EXPECT_TRUE(l.isChecked(2, 1));
    EXPECT_FALSE(l.isChecked(3, 1));
    l.setAllChecked(1, true);
    for (int r = 1; r <= 5; ++r)
        EXPECT_TRUE(l.isChecked(r, 1));
    l.setCellProperty(4, 1, CellProperty::LogicalFontIndex, Value::integer(3));
    EXPECT_EQ(l.cellProperty(4, 1, CellProperty::LogicalFontIndex).integerValue(), 3);
    EXPECT_EQ(l.cellProperty(5, 1, CellProperty::LogicalFontIndex).integerValue(), 1);

    l.requery();
    for (int r = 1; r <= 5; ++r) {
        EXPECT_TRUE(l.isCheckBox(r, 1));
        EXPECT_FALSE(l.isChecked(r, 1));
    }
    EXPECT_EQ(l.cellProperty(4, 1, CellProperty::LogicalFontIndex).integerValue(), 1);
    EXPECT_RT_ERROR(l.setCellProperty(1, 1, CellProperty::PictureIndex, Value::integer(5)), err::InvalidArgument);
    EXPECT_RT_ERROR(l.setCellProperty(1, 1, CellProperty::LogicalFontIndex, Value::integer(97)), err::InvalidArgument);
    EXPECT_RT_ERROR(l.setChecked(6, 1, true), err::InvalidArgument);
}

// Width -1 fits the column to its widest cell, also one far below the rows
// shown, or to its header when that is wider.
TEST_F(ListViewTest, WidthMinusOneFitsTheWidestCell)
{
    std::vector<Customer> rows = numbered(400);
    rows[350].name = "WWWWWWWWWWWWWWWWWWWW";
    makeCustomers(rows);
    ListView& l = makeList();
    const QFontMetrics fm(l.logicalFont(1));
    l.column(2)->setWidth(-1);
    const int wanted = fm.horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    EXPECT_GE(l.column(2)->width(), wanted);
    EXPECT_LE(l.column(2)->width(), wanted + 20);

    // A cell in a bigger font counts at its own size.
    l.setCellProperty(10, 2, CellProperty::LogicalFontIndex, Value::integer(25)); // Tahoma 18
    l.column(2)->setWidth(-1);
    EXPECT_GE(l.column(2)->width(), QFontMetrics(l.logicalFont(25)).horizontalAdvance(QStringLiteral("Name")));
    EXPECT_GE(l.column(2)->width(), wanted);

    l.column(4)->header()->setText(QStringLiteral("Amount outstanding this year"));
    l.column(4)->setWidth(-1);
    EXPECT_GE(l.column(4)->width(),
              header()->fontMetrics().horizontalAdvance(QStringLiteral("Amount outstanding this year")));
    EXPECT_RT_ERROR(l.column(4)->setWidth(-2), err::InvalidArgument);
    // What the widest cell itself takes, padding aside.
    EXPECT_EQ(l.widestCellWidth(1), QFontMetrics(l.logicalFont(1)).horizontalAdvance(QStringLiteral("K400")));
}

// While the list is locked, any number of changes asks for one repaint, at
// the unlock; a hidden key column keeps its texts and its width.
TEST_F(ListViewTest, LockedChangesRepaintOnceAndHiddenColumnsKeepTheirCells)
{
    makeCustomers(numbered(50));
    ListView& l = makeList();
    QSignalSpy changed(table()->model(), &QAbstractItemModel::dataChanged);
    setObjectProperty(&l, "Locked", Value::logical(true));
    for (int c = 1; c <= 5; ++c)
        l.fillColumn(c, CellProperty::BackColor, alternating(50));
    for (int r = 1; r <= 50; r += 7)
        l.setCellProperty(r, 2, CellProperty::LogicalFontIndex, Value::integer(3));
    EXPECT_EQ(changed.count(), 0);
    l.setLocked(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(backOf(l, 2, 5), kBlue);
    l.setCellProperty(3, 3, CellProperty::ForeColor, Value::integer(kRed));
    EXPECT_EQ(changed.count(), 2);

    l.column(1)->setWidth(70);
    l.column(1)->setVisible(false);
    EXPECT_TRUE(header()->isSectionHidden(header()->logicalIndex(0)));
    EXPECT_EQ(l.cellText(1, 1), "K50 ");
    EXPECT_EQ(l.column(1)->width(), 70);
    l.column(1)->setVisible(true);
    EXPECT_EQ(header()->sectionSize(header()->logicalIndex(0)), 70);
}

struct FontCase {
    int index;
    const char* family;
    int points;
    bool bold, italic, underline;
};

TEST(ListViewFonts, IndexNamesFamilySizeAndStyle)
{
    const FontCase cases[] = {
        {1, "Tahoma", 8, false, false, false},        {3, "Tahoma", 8, false, true, false},
        {40, "Times New Roman", 8, true, true, true}, {50, "Times New Roman", 12, true, false, false},
        {96, "Courier New", 18, true, true, true},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.index);
        const QFont f = standardLogicalFont(c.index);
        EXPECT_EQ(f.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(f.pointSize(), c.points);
        EXPECT_EQ(f.bold(), c.bold);
        EXPECT_EQ(f.italic(), c.italic);
        EXPECT_EQ(f.underline(), c.underline);
        EXPECT_FALSE(f.strikeOut());
    }
}

// What stored definitions do: assign column properties by path, read the
// counts, fetch columns by position or name, and fill from an array.
TEST_F(ListViewTest, StoredCodeReachesColumnsAndCellsByName)
{
    makeCustomers(numbered(3));
    ListView& l = makeList();
    setObjectPropertyByPath(&l, "Columns.city.ColumnHeader.Text", Value::character("Town"));
    setObjectPropertyByPath(&l, "Columns.CITY.Width", Value::numeric(120));
    setObjectPropertyByPath(&l, "Columns.NAME.PropertySources.TextSource", Value::character("ALLTRIM(name)+'/'+id"));
    setObjectPropertyByPath(&l, "Columns.ID.Defaults.LogicalFontIndex", Value::numeric(3));
    setObjectPropertyByPath(&l, "Columns.ID.Index", Value::numeric(3));
    EXPECT_EQ(l.column(2)->header()->text(), QStringLiteral("Town")); // CITY moved left of ID
    EXPECT_EQ(l.column(2)->width(), 120);
    EXPECT_EQ(l.cellText(1, 1), "Name/K3  ");
    EXPECT_EQ(l.cellProperty(1, 3, CellProperty::LogicalFontIndex).integerValue(), 3);
    EXPECT_EQ(objectPropertyByPath(&l, "Rows.Count").number(), 3);
    EXPECT_EQ(objectPropertyByPath(&l, "Columns.Count").number(), 5);

    std::vector<Value> args{Value::numeric(3)};
    const Value third = callObjectMethod(l.columns(), "item", args);
    EXPECT_EQ(toQObject(third), l.columnNamed("ID"));
    args = {Value::character("amount")};
    EXPECT_EQ(toQObject(callObjectMethod(l.columns(), "Item", args)), l.column(4));

    auto colors = std::make_shared<ArrayValue>(3, 0);
    colors->at(1) = Value::integer(kRed);
    colors->at(2) = Value::integer(kBlue);
    colors->at(3) = Value::integer(kRed);
    args = {Value::numeric(2), Value::character("BackColor"), Value::array(colors)};
    callObjectMethod(&l, "FillColumn", args);
    EXPECT_EQ(backOf(l, 2, 2), kBlue);
    args = {Value::numeric(2), Value::numeric(2), Value::character("backcolor")};
    EXPECT_EQ(callObjectMethod(&l, "Cell", args).number(), kBlue);

    // A source that is no expression, an unknown data type and an unknown
    // cell property are refused; the column keeps what it had.
    EXPECT_RT_ERROR(setObjectPropertyByPath(&l, "Columns.NAME.PropertySources.TextSource", Value::character("name +")),
                    err::Syntax);
    EXPECT_EQ(l.cellText(1, 1), "Name/K3  ");
    EXPECT_RT_ERROR(setObjectPropertyByPath(&l, "Columns.NAME.DataType", Value::character("X")), err::InvalidArgument);
    args = {Value::numeric(1), Value::numeric(1), Value::character("Colour")};
    EXPECT_RT_ERROR(callObjectMethod(&l, "Cell", args), err::PropertyNotFound);
}

} // namespace
} // namespace kw::rt::test
