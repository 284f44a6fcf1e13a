/*
 * Lays out and draws cells. For each request the model supplies the cell's look, the list supplies
 * its font and picture, and `cellGeometry` turns them into rectangles. Painting and the position
 * query both go through that function, so a click is judged against the layout that was drawn. The
 * size hint adds up its width separately, from the same padding, gap and picture size.
 */
#include "runtime/ui/listview/list_view_delegate.h"

#include "runtime/ui/listview/list_view.h"
#include "runtime/value/codepage.h"

#include <QPainter>

namespace kw::rt {

QString shownText(const std::string& text)
{
    // Only trailing blanks go; leading ones are kept. Left in, they would push right-aligned text
    // away from the edge and widen the measured extent.
    std::string_view t = text;
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return toQString(t);
}

QSize shownPictureSize(const QPixmap& picture)
{
    if (picture.isNull())
        return {};
    // Takes the pixel ratio into account: 32 by 32 pixels at ratio 2 count as 16 by 16 and are not
    // shrunk.
    QSize s = picture.deviceIndependentSize().toSize();
    // Shrinks but never enlarges: 32 by 16 becomes 16 by 8, and 10 by 10 stays.
    if (s.width() > kPictureSide || s.height() > kPictureSide)
        s.scale(kPictureSide, kPictureSide, Qt::KeepAspectRatio);
    return s;
}

CellGeometry cellGeometry(const QRect& cell, const CellLook& look, const QPixmap* picture, const QFontMetrics& fm,
                          bool measure)
{
    CellGeometry g;
    QRect area = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const bool showPicture = picture && look.contentType != kContentText;
    const bool showText = look.contentType != kContentPicture;
    if (showPicture) {
        const QSize s = shownPictureSize(*picture);
        const int top = cell.top() + (cell.height() - s.height()) / 2;
        if (!showText) {
            // Centred in the whole cell, without the padding.
            g.picture = QRect(QPoint(cell.left() + (cell.width() - s.width()) / 2, top), s);
            return g;
        }
        g.picture = QRect(QPoint(area.left(), top), s);
        // Moves the left edge only. In a cell from 0 to 99 the area is 4 to 95; a picture 16 wide
        // moves its start to 23, leaving 73 for text.
        area.setLeft(area.left() + s.width() + kPictureGap);
    }
    // In a narrow column the picture can use up the area. The text rectangles then stay empty, but
    // the picture's is kept.
    if (!showText || area.width() <= 0)
        return g;
    g.textArea = area;
    if (!measure)
        return g;
    const QString text = shownText(look.text);
    if (text.isEmpty())
        return g;
    // Text too long for the area is drawn shortened, so its extent is capped at the area.
    const int w = std::min(area.width(), fm.horizontalAdvance(text));
    const int h = std::min(area.height(), fm.height());
    const int top = area.top() + (area.height() - h) / 2;
    // `QRect::right()` is the last pixel inside, hence the 1: with the area ending at 95, text 30
    // wide starts at 66 and covers 66 to 95.
    const int left = look.rightAligned ? area.right() - w + 1 : area.left();
    g.text = QRect(left, top, w, h);
    return g;
}

ListViewDelegate::ListViewDelegate(ListView* list, ListViewModel* model)
    : QAbstractItemDelegate(list), list_(list), model_(model)
{
}

CellGeometry ListViewDelegate::geometry(const QRect& cell, int row, int logical) const
{
    const CellLook look = model_->look(row, logical);
    const QPixmap pm = look.picture > 0 ? list_->picture(look.picture) : QPixmap();
    // A slot without a picture is passed as null, so the text starts at the padding and no gap is
    // left.
    return cellGeometry(cell, look, pm.isNull() ? nullptr : &pm, QFontMetrics(list_->logicalFont(look.font)));
}

void ListViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CellLook look = model_->look(index.row(), index.column());
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    QColor back;
    QColor fore;
    if (selected) {
        // The active colours are asked for by name, so a selected row looks the same when the
        // window is inactive.
        back = look.selectedBack.isValid() ? look.selectedBack : pal.color(QPalette::Active, QPalette::Highlight);
        fore = look.selectedFore.isValid() ? look.selectedFore : pal.color(QPalette::Active, QPalette::HighlightedText);
    } else {
        back = look.back.isValid() ? look.back : pal.color(QPalette::Base);
        fore = look.fore.isValid() ? look.fore : pal.color(QPalette::Text);
    }
    // Has to come first, as it covers the whole cell.
    painter->fillRect(option.rect, back);
    const QFont font = list_->logicalFont(look.font);
    const QFontMetrics fm(font);
    const QPixmap pm = look.picture > 0 ? list_->picture(look.picture) : QPixmap();
    const CellGeometry g = cellGeometry(option.rect, look, pm.isNull() ? nullptr : &pm, fm, false);
    if (!g.picture.isEmpty())
        painter->drawPixmap(g.picture, pm);
    if (!g.textArea.isEmpty() && !look.text.empty()) {
        const QString text = fm.elidedText(shownText(look.text), Qt::ElideRight, g.textArea.width());
        if (!text.isEmpty()) {
            // The same font as measured above, or the shortened text might not fit. Font and pen
            // are not restored; each cell that draws text sets both.
            painter->setFont(font);
            painter->setPen(fore);
            painter->drawText(g.textArea, (look.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                              text);
        }
    }
}

QSize ListViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CellLook look = model_->look(index.row(), index.column());
    const QFontMetrics fm(list_->logicalFont(look.font));
    // Text 50 wide beside a picture 16 wide gives 8 + 50 + 16 + 3 = 77.
    int w = 2 * kCellPadding + fm.horizontalAdvance(shownText(look.text));
    if (look.picture > 0)
        w += shownPictureSize(list_->picture(look.picture)).width() + kPictureGap;
    // A height already given by the view wins over the list's row height.
    return {w, option.rect.height() > 0 ? option.rect.height() : list_->rowHeight()};
}

} // namespace kw::rt
