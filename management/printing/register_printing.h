#pragma once
// Printing and publishing orders by name: the tag screen xxt09xxx and the
// routines that print, publish and place HTML on the clipboard.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::management {

void registerPrinting(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::management
