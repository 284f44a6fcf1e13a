#include "classes/classes_register.h"

#include "classes/calendar/frm_xxxpd1xxx.h"
#include "classes/mover/frm_xxmovxxx.h"
#include "classes/repaint/frm_xxbrrxxx.h"
#include "classes/second_base/toolbar_classes.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::classes {

void registerClasses(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    // The base form, its buttons and the base controls are classes the
    // screens derive from or place: stored code reaches their properties
    // and methods through the object bridge. The small screens of the base
    // layer are run by name.
    forms.registerForm("xxmovxxx", [] { return new frm_xxmovxxx; });
    forms.registerForm("xxbrrxxx", [] { return new frm_xxbrrxxx; });
    forms.registerForm("xxpdtxxx", [] { return new frm_xxxpd1xxx; });
    registry.addTyped("brr_xxx", [] { brr_xxx(); });
    // The toolbars a form of the second library hosts by class name.
    xxbase::registerToolbarClasses();
}

} // namespace kw::classes
