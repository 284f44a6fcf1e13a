#pragma once
// Two steps of the working lines the edition is asked for but has nothing
// to add to: xxISCQel, the first step of building the size-run frame, and
// xxItrQel, run once the order's lines are loaded. The common steps
// around them already give the rows all the edition's programs read (the
// block list, the frame rows, the prices and marks of an open order), so
// both programs leave the table as it is.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void registerLoadSteps(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
