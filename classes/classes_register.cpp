#include "classes/classes_register.h"

namespace kw::classes {

void registerClasses(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    // The base form, its buttons and the base controls are classes the
    // screens derive from or place: stored code reaches their properties
    // and methods through the object bridge, and nothing of theirs is run
    // by name.
    (void)registry;
    (void)forms;
}

} // namespace kw::classes
