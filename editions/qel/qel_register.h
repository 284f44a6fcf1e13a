#pragma once
// The QEL edition: the programs the core runs by name (xxiniQEL, the
// initial values, and xxerrQEL, the error hook), the hooks of its library
// xx_QEL, the edition programs they hand work to as they are built, and
// until the edition's own main screen exists, its main screen form xxscrQEL
// as the plain main window.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
}

namespace kw::editions::qel {

void registerQel(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::editions::qel
