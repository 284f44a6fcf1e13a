/*
 * Keeps a widget stretched over its parent below a chosen top offset. The constructor watches the
 * parent's events, and both a new offset and a resize of the parent lead to the same recalculation
 * of the geometry.
 */
#include "lists/listview/cnt_navigation.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kw::lists {

cnt_navigation::cnt_navigation(QWidget* target) : QWidget(target)
{
    setObjectName(QStringLiteral("cnt_navigation"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (target)
        target->installEventFilter(this);
}

void cnt_navigation::anchorBelow(int top)
{
    top_ = std::max(0, top);
    follow();
}

void cnt_navigation::fillWith(QWidget* content) { layout()->addWidget(content); }

bool cnt_navigation::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parent() && e->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, e);
}

void cnt_navigation::follow()
{
    const QWidget* target = parentWidget();
    if (!target)
        return;
    // With top_ at 30 and a target 20 high, the height becomes 0 instead of -10.
    setGeometry(0, top_, target->width(), std::max(0, target->height() - top_));
}

} // namespace kw::lists
