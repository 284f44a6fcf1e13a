/*
 * Turns a click into a typed Escape, so the toolbar needs no pointer to a screen and the result is
 * whatever that screen does for the key.
 */
#include "classes/app_toolbars/tbr_exit.h"

#include "classes/base_form/cmd_base.h"
#include "runtime/ui/keyboard.h"

namespace kw::classes {

tbr_exit::tbr_exit(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("tbr_exit"));
    setWindowTitle(QString());
    setMovable(false);
    auto* exit = new cmd_base(this);
    exit->setObjectName(QStringLiteral("Cmd_exit"));
    exit->setCaption(QStringLiteral("E\\<xit"));
    exit->setMinimumSize(72, 28);
    exit->setInstanceClick([] { rt::keyboard().type("{ESC}"); });
    addWidget(exit);
}

} // namespace kw::classes
