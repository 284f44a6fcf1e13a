#pragma once
// The list view's column header: text in the header's colour with the
// header's picture on the right, and the mouse turned into the list's
// header events. A left button released on the header is a header click
// wherever it went down, also after dragging a divider or moving a column,
// as the list's users expect of the control (they tell those clicks apart
// by the resize, move and divider events that come first).
#include "runtime/ui/listview/list_view_event.h"

#include <QHeaderView>

namespace kw::rt {

class ListView;
class ListViewModel;

class ListViewHeader : public QHeaderView {
    Q_OBJECT

public:
    ListViewHeader(ListView* list, ListViewModel* model, QWidget* parent);

    QSize sizeHint() const override;
    // The section whose right edge lies within the grip margin of x (viewport
    // coordinates), or -1.
    int dividerAt(int x) const;
    // The logical section under the mouse, for hot tracking; -1 for none.
    int hoveredSection() const noexcept { return hover_; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    struct Hit {
        int position = 0; // 1-based, 0 when none
        bool onText = false;
        bool onPicture = false;
    };
    Hit hitAt(const QPoint& p) const;
    void raiseMouse(ListViewEventKind kind, const QPoint& p);

    ListView* list_;
    ListViewModel* model_;
    bool leftDown_ = false;
    bool onDivider_ = false;
    bool moveBegun_ = false;
    int pressLogical_ = -1;
    int pressX_ = 0;
    int hover_ = -1;
};

} // namespace kw::rt
