#pragma once
// Everything the main window offers by name: the runners of stored texts,
// the routines that hang values on screen objects, the orders-list
// commands, the main window's outside procedures and its forms.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::mainwindow {

void registerMainWindow(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::mainwindow
