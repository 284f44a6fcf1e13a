#pragma once
// Paints the list view's cells: back colour, picture on the left (centred
// when the cell shows its picture only), text in the cell's logical font and
// colour, numbers right-aligned. The same layout answers whether a click
// fell on a cell's text or on its picture.
#include "runtime/ui/listview/list_view_model.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QRect>

namespace kw::rt {

class ListView;

struct CellGeometry {
    QRect picture;  // empty when none is shown
    QRect text;     // the extent of the text drawn; empty when none
    QRect textArea; // where the text may go
};

// The side of a picture as a cell or header shows it, at most.
inline constexpr int kPictureSide = 16;
inline constexpr int kCellPadding = 4;
inline constexpr int kPictureGap = 3;

QString shownText(const std::string& text);
QSize shownPictureSize(const QPixmap& picture);
// With `measure` false the text's own extent is left empty (painting needs
// only the area, and measuring costs as much as drawing).
CellGeometry cellGeometry(const QRect& cell, const CellLook& look, const QPixmap* picture, const QFontMetrics& fm,
                          bool measure = true);

class ListViewDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    ListViewDelegate(ListView* list, ListViewModel* model);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the text and picture of a cell lie.
    CellGeometry geometry(const QRect& cell, int row, int logical) const;

private:
    ListView* list_;
    ListViewModel* model_;
};

} // namespace kw::rt
