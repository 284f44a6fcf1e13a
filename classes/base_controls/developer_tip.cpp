#include "classes/base_controls/developer_tip.h"

#include "core/startup/startup_runtime.h"

#include <QString>
#include <QWidget>

namespace kw::classes {

void showSourceTip(QWidget* control, const QString& source)
{
    if (core::hasProgramRuntime() && core::globalFlag("zz_kwl_dev"))
        control->setToolTip(source);
}

} // namespace kw::classes
