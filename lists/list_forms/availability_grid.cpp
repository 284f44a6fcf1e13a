/*
 * Binds a grid to the availability cursor and sets its columns, headers, widths, colours and
 * scroll bars. The number of sizes is worked out first, because the columns shown and the choice
 * of scroll bars both depend on it. The same grid can be filled again and again: existing columns
 * and the delegate are reused, and columns beyond the current scale are hidden, not removed.
 */
#include "lists/list_forms/availability_grid.h"

#include "classes/base_controls/grd_base.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kw::lists {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kWhite(255, 255, 255);

// The grid's current-record row drawn white on navy.
class CurrentRecordDelegate : public QStyledItemDelegate {
public:
    // The grid is the Qt parent and so owns the delegate, which keeps grid_ valid for the
    // delegate's life.
    CurrentRecordDelegate(classes::grd_list* grid, uint32_t record)
        : QStyledItemDelegate(grid), grid_(grid), record_(record)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the model, so the colours have to be set after it.
        // They are set for the disabled state too, so that a disabled grid looks the same.
        QStyledItemDelegate::initStyleOption(option, index);
        option->palette.setColor(QPalette::Text, kNavy);
        option->palette.setColor(QPalette::Disabled, QPalette::Text, kNavy);
        // Model rows count from 0, grid rows from 1.
        if (grid_->recordAt(index.row() + 1) == record_) {
            option->backgroundBrush = kNavy;
            option->palette.setColor(QPalette::Text, kWhite);
            option->palette.setColor(QPalette::Disabled, QPalette::Text, kWhite);
        }
    }

private:
    classes::grd_list* grid_;
    uint32_t record_;
};

int fieldWidth(rt::WorkArea& a, const char* name)
{
    const int f = a.fieldIndex(name);
    // A field that is not there gives width 0.
    return f >= 0 ? a.table().fieldDef(f).width : 0;
}

} // namespace

ScrollBars availabilityScrollBars(int rows, int gridWidth, int sizes)
{
    // With 10 sizes the limit is 10 * 54 + 81 = 621. At 621, 4 rows get no bar and 5 the vertical
    // one; at 620, 3 rows get the horizontal bar and 4 get both.
    const bool wide = gridWidth >= sizes * 54 + 81;
    if (wide)
        return rows <= 4 ? ScrollBars::None : ScrollBars::Vertical;
    return rows <= 3 ? ScrollBars::Horizontal : ScrollBars::Both;
}

bool fillAvailabilityGrid(classes::grd_list& grid, const QString& prompt)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int n = areas.areaOf(kAvailabilityCursor);
    if (n == 0)
        return false;
    rt::WorkArea& avail = areas.at(n);
    int sizes = 0;
    // The count is read from the scale's current record. A closed area, a missing znums or end of
    // file leaves it 0 for the fallback below.
    if (rt::WorkArea* scale = areas.find(core::kSizeScalesArea)) {
        const int f = scale->fieldIndex("znums");
        if (f >= 0 && !scale->eof())
            sizes = static_cast<int>(scale->value(f).number());
    }
    // With fields yy1 to yy6 the loop stops at the missing yy7 and the count is 6.
    if (sizes <= 0) // no scale to go by: the size fields the cursor has
        while (avail.fieldIndex("yy" + std::to_string(sizes + 1)) >= 0)
            ++sizes;

    grid.setRecordSource(QString::fromLatin1(kAvailabilityCursor));
    grid.column(1)->setControlSource(QStringLiteral("yydate"));
    grid.column(1)->header()->setCaption(prompt.mid(0, 9).trimmed());
    for (int i = 2; i <= sizes + 1; ++i) {
        const QString source = QStringLiteral("yy%1").arg(i - 1);
        classes::GridColumn* c = grid.column(i);
        if (!c)
            c = grid.addColumn(source);
        else
            c->setControlSource(source);
        // Positions count from 0: column 2 is cut from 6 * 2 - 3 = 9, right behind the date's 9
        // characters, and column 3 from 15.
        c->header()->setCaption(prompt.mid(6 * i - 3, 6).trimmed());
    }
    grid.Refresh(); // the columns take their widths once they show the cursor
    grid.column(1)->setColumnWidth(fieldWidth(avail, "yydate") * 8);
    // The size columns all go by the width of yy1: a field 6 wide gives 48.
    for (int i = 2; i <= sizes + 1; ++i)
        grid.column(i)->setColumnWidth(fieldWidth(avail, "yy1") * 8);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(8);
    font.setBold(true);
    grid.setFont(font);
    grid.horizontalHeader()->setFont(font);
    grid.horizontalHeader()->show();
    grid.horizontalHeader()->setSectionsMovable(false);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.horizontalHeader()->setStretchLastSection(false);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A second fill keeps the delegate it finds; record 1 is the one it highlights.
    if (!dynamic_cast<CurrentRecordDelegate*>(grid.itemDelegate()))
        grid.setItemDelegate(new CurrentRecordDelegate(&grid, 1));
    // A scale with fewer sizes than the last row's leaves the further columns out.
    for (int i = 1; i <= grid.gridColumns(); ++i)
        grid.setColumnHidden(i - 1, i > sizes + 1);

    const int rows = static_cast<int>(avail.reccount());
    // Both policies are forced on or off by this rule, so Qt does not decide by itself when a bar
    // appears.
    const ScrollBars bars = availabilityScrollBars(rows, grid.width(), sizes);
    const bool horizontal = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    const bool vertical = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    grid.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    grid.show();
    return true;
}

} // namespace kw::lists
