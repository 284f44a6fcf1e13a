/*
 * A flat grey shape that runs its stored callback on a left press, without waiting for the
 * release; other mouse buttons go to the base class.
 */
#include "classes/calendar/flip_shape.h"

#include "runtime/ui/command_runner.h"

#include <QMouseEvent>

namespace kw::classes {

FlipShape::FlipShape(QWidget* parent, const char* name, std::function<void()> onClick)
    : shp_base(parent, name), onClick_(std::move(onClick))
{
    setBorderColor(QColor(160, 160, 160));
    // A plain widget fills itself with its palette's Window colour only with this switched on.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(214, 214, 214));
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
}

void FlipShape::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        shp_base::mousePressEvent(e);
        return;
    }
    e->accept();
    rt::reportingUiErrors([this] {
        if (onClick_)
            onClick_();
    });
}

} // namespace kw::classes
