#pragma once
// The programs the QEL edition brings that the core runs by name: xxiniQEL
// (initial values) and xxerrQEL (error hook), and until the edition's own
// main screen exists, its main screen form xxscrQEL as the plain main window.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::editions::qel {

void registerQel(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::editions::qel
