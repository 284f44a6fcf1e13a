#pragma once
// The QEL size-run hooks: the title and block conditions, the edition's
// cells and keys, prices and totals, the picture, the re-sort, and the
// hand-offs to the edition programs that build blocks and the grid.
#include "runtime/value/value.h"

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// sku_2many: the quantity exceeds availability; the cell gets its previous
// value back.
void sku_2many();
// siz_sort: keeps the sort choice (gcsorted, memory file yysorted) and
// rebuilds the frame rows of the working lines around their item rows.
void siz_sort(const rt::Value& choice);

void registerSizeRunHooks(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
