#pragma once
// The calendar's routines and forms by name.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::management {

void registerCalendar(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::management
