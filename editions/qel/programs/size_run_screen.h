#pragma once
// xxIteQel, the QEL size-run screen for the current order: an open order's
// lines priced (lines just added carry no unit price yet), the frame rows
// built around the working lines, the size-run grid shown until it is
// closed, then the working lines saved to the order (an open order) or
// only stripped of the frame rows again (a sent one). Either way the
// working lines are left holding the order's item rows.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void sizeRunScreen();

void registerSizeRunScreen(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
