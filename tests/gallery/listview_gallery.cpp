// The list view over a small cursor of customers, as a tagger list shows it:
// a check-box column, alternating row colours, one greyed row, sorted by
// city with the sort picture in the header; and the same list empty.
#include "support/screen_gallery.h"

#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/value/date.h"

#include <QPainter>
#include <QPainterPath>

namespace kw::test {
namespace {

using namespace kw::rt;

constexpr int kArea = 30;

// A set of work areas of its own, apart from the program's shared one. It is static because the
// list view keeps a pointer to it and outlives buildList; it is made on first use and lasts until
// the process ends.
WorkAreas& galleryAreas()
{
    static WorkAreas areas;
    return areas;
}

// Draws one of the list's 16 by 16 pictures: 1 is an arrow pointing up, 2 an arrow pointing down,
// 3 a ticked box, and higher numbers an empty box. buildList passes the slot number as the kind,
// so these cases decide what each slot shows.
QPixmap drawn(int kind)
{
    QPixmap pm(16, 16);
    // A new QPixmap has undefined contents, so without this the area around the shape could show
    // random pixels.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind <= 2) {
        QPainterPath arrow;
        if (kind == 1) {
            arrow.moveTo(8, 4);
            arrow.lineTo(13, 11);
            arrow.lineTo(3, 11);
        } else {
            arrow.moveTo(3, 5);
            arrow.lineTo(13, 5);
            arrow.lineTo(8, 12);
        }
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(240, 50, 0));
        return pm;
    }
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 11, 11);
    if (kind == 3) {
        p.setPen(QPen(QColor(0, 120, 0), 2));
        p.drawLine(4, 8, 7, 11);
        p.drawLine(7, 11, 12, 4);
    }
    return pm;
}

// Builds the list in a fixed order: cursor, binding and columns, requery, then sort, colours and
// checks, which need the rows to be there. Without rows the same cursor is made empty, so both
// screens use the same columns and settings.
ListView* buildList(bool withRows)
{
    struct Row {
        const char* id;
        const char* name;
        const char* city;
        double amount;
        bool disabled;
    };
    const Row rows[] = {
        {"C101", "Alpine Sports", "Zurich", 1250.5, false}, {"C102", "Bergen Outfitters", "Basel", 310, false},
        {"C103", "Cascade Trading", "Bern", 87.25, true},   {"C104", "Delta Ski & Surf", "Basel", 4420, false},
        {"C105", "Edelweiss Mode", "Luzern", 15, false},    {"C106", "Fjord Apparel", "Bern", 960, false},
        {"C107", "Glacier Goods", "Chur", 2200, false},     {"C108", "Hochland AG", "Zurich", 45.9, false},
    };
    std::vector<std::vector<Value>> values;
    if (withRows)
        for (const Row& r : rows)
            values.push_back({Value::character(r.id), Value::character(r.name), Value::character(r.city),
                              Value::numeric(r.amount, 2), Value::date(julianFromYmd(2024, 3, 1)),
                              Value::logical(r.disabled)});
    // Record numbers follow the order of the rows array, so C103 is record 3. The marking loop
    // further down depends on this, and inserting a customer would shift it.
    cursorFromRows(galleryAreas(), kArea, "TAGCUST",
                   {{"ID", 'C', 6},
                    {"NAME", 'C', 24},
                    {"CITY", 'C', 12},
                    {"AMOUNT", 'N', 10, 2},
                    {"SINCE", 'D', 8},
                    {"DISABLED", 'L', 1}},
                   values);

    auto* lv = new ListView;
    lv->setObjectName("Ole_ListView");
    lv->setWorkAreas(&galleryAreas());
    lv->setControlSource("TAGCUST");
    for (int slot = 1; slot <= ListView::kPictureSlots; ++slot)
        lv->setPicture(slot, drawn(slot));
    lv->setGridLines(true);
    lv->setHeaderHotTracking(true);
    lv->setColumnsMovable(true);
    struct Col {
        const char* name;
        const char* caption;
        const char* source;
        int width;
    };
    // The source is an expression over the cursor's fields, as DTOC(since) shows. The visible
    // widths add up to 26 + 170 + 90 + 100 + 80 = 466, within the 520 of the list. The number of
    // entries must match addColumns and the loop below.
    const Col cols[] = {
        {"CHECKBOX", "", "''", 26},
        {"NAME", "Customer", "name", 170},
        {"CITY", "City", "city", 90},
        {"AMOUNT", "Open amount", "amount", 100},
        {"SINCE", "Since", "DTOC(since)", 80},
        {"PRIMARYKEY", "", "id", 0},
    };
    lv->addColumns(6);
    for (int i = 0; i < 6; ++i) {
        ListViewColumn* c = lv->column(i + 1);
        c->setObjectName(cols[i].name);
        c->header()->setText(cols[i].caption);
        c->sources()->setTextSource(cols[i].source);
        c->setWidth(cols[i].width);
    }
    lv->column(1)->defaults()->setPictureIndex(ListView::kUncheckedPicture);
    lv->column(1)->defaults()->setContentType(2);
    lv->column(1)->setResizable(false);
    lv->column(4)->setDataType(ColumnDataType::Number);
    lv->column(5)->setDataType(ColumnDataType::Date);
    lv->column(6)->setVisible(false);
    lv->requery();
    lv->resize(520, 260);

    // Held until the matching setLocked(false) near the end, so that sorting, colouring and
    // checking form one batch.
    lv->setLocked(true);
    // Column 3 is the city and column 2 the name, which settles equal cities. The rows become
    // Bergen, Delta, Cascade, Fjord, Glacier, Edelweiss, Alpine, Hochland, that is records 2, 4,
    // 3, 6, 7, 5, 1, 8.
    lv->sort({3, 2});
    lv->column(3)->header()->setContentType(3);
    lv->column(3)->header()->setPictureIndex(1);
    lv->column(3)->header()->setForeColor(QColor(240, 50, 0));
    const int n = lv->rowCount();
    std::vector<Value> back, fore;
    for (int r = 1; r <= n; ++r) {
        // A colour is red + green * 256 + blue * 65536. Odd rows are white, 16777215; even rows
        // are 236, 240, 248, which gives 16314604. The vectors are filled after the sort, one
        // value per displayed row, so the stripes alternate on screen.
        back.push_back(Value::integer(r % 2 ? 255 + 255 * 256 + 255 * 65536 : 236 + 240 * 256 + 248 * 65536));
        fore.push_back(Value::integer(r % 2 ? 0 : 64 * 256 + 64 * 65536));
    }
    for (int c = 2; c <= 5; ++c) {
        lv->fillColumn(c, CellProperty::BackColor, back);
        lv->fillColumn(c, CellProperty::ForeColor, fore);
    }
    // Sorting has moved the rows, so a customer is found by record number: record 6 is now in row
    // 4 and record 1 in row 7. This follows the fillColumn calls, which would otherwise overwrite
    // the grey of the disabled row.
    for (int r = 1; r <= n; ++r) {
        if (lv->recordNumber(r) == 3) // Cascade Trading: disabled
            for (int c = 2; c <= 5; ++c) {
                lv->setCellProperty(r, c, CellProperty::LogicalFontIndex, Value::integer(3));
                lv->setCellProperty(r, c, CellProperty::ForeColor, Value::integer(192 + 192 * 256 + 192 * 65536));
            }
        if (lv->recordNumber(r) == 1 || lv->recordNumber(r) == 6)
            lv->setChecked(r, 1, true);
    }
    // The empty list has no row 2 to highlight; the loops above need no such test, as they do not
    // run when n is 0.
    if (n > 0)
        lv->setHighlightedRow(2);
    lv->setLocked(false);
    return lv;
}

// Both screens use the same area and alias, so each closes the cursor when it is done. The work
// areas themselves stay for the next screen.
void closeCursor() { galleryAreas().close(kArea); }

} // namespace
} // namespace kw::test

KW_GALLERY_SCREEN(listview)
{
    return {"listview",
            [] { return static_cast<QWidget*>(kw::test::buildList(true)); },
            {"Ole_ListView", "Columns", "Rows"},
            QSize(520, 260),
            kw::test::closeCursor};
}

KW_GALLERY_SCREEN(listview_empty)
{
    return {"listview_empty",
            [] { return static_cast<QWidget*>(kw::test::buildList(false)); },
            {"Ole_ListView"},
            QSize(520, 260),
            kw::test::closeCursor};
}
