#include "management/management_register.h"

#include "management/calendar/register_calendar.h"

namespace kw::management {

void registerManagement(rt::ProcedureRegistry& registry, rt::FormRunner& forms) { registerCalendar(registry, forms); }

} // namespace kw::management
