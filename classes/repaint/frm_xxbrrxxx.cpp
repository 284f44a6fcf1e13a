/*
 * Defines a frameless, maximised form that releases itself when activated, and brr_xxx, which runs
 * it by name.
 */
#include "classes/repaint/frm_xxbrrxxx.h"

#include "core/startup/startup_runtime.h"

namespace kw::classes {

frm_xxbrrxxx::frm_xxbrrxxx(QWidget* parent) : frm_base(parent)
{
    setObjectName(QStringLiteral("xxbrrxxx"));
    setModal(false);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    setLockScreen(true);
}

void frm_xxbrrxxx::onActivate()
{
    frm_base::onActivate();
    // Keeps Release from running again on a form already released.
    if (!isReleased())
        Release();
}

void brr_xxx() { core::programRuntime().forms.doForm("xxbrrxxx", {}); }

} // namespace kw::classes
