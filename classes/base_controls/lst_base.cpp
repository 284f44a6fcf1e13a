/*
 * Adjusts the platform list at two moments: on focus, after the base handling, it highlights row 1
 * when none is, and on each resize it shrinks itself to whole rows. That second resize comes back
 * into the same handler, so fitting_ lets the nested call end early.
 */
#include "classes/base_controls/lst_base.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>

namespace kw::classes {

lst_base::lst_base(QWidget* parent, const char* className) : ListBox(parent, className)
{
    setRowSourceType(ArraySource);
}

void lst_base::onGotFocus()
{
    ListBox::onGotFocus();
    if (listCount() > 0 && listIndex() == 0)
        setListIndex(1);
}

void lst_base::resizeEvent(QResizeEvent* e)
{
    ListBox::resizeEvent(e);
    if (fitting_)
        return;
    // Whole rows only: the height drops the part of a row that would show.
    const int row = std::max(1, sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height() + 2);
    const int frame = 2 * frameWidth() + (horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0);
    const int inner = height() - frame;
    // With row 17, frame 2 and height 100, inner is 98, the rest 13, so whole is 85 + 2 = 87;
    // below one row it grows to one.
    const int whole = std::max(row, inner - inner % row) + frame;
    if (whole != height()) {
        fitting_ = true;
        resize(width(), whole);
        fitting_ = false;
    }
}

lst_gen::lst_gen(QWidget* parent, const char* className) : lst_base(parent, className) {}

} // namespace kw::classes
