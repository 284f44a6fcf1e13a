#include "classes/classes_register.h"

namespace kw::classes {

void registerClasses(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    // The base form and its buttons are classes the screens derive from:
    // stored code reaches their properties and methods through the object
    // bridge, and nothing of theirs is run by name yet.
    (void)registry;
    (void)forms;
}

} // namespace kw::classes
