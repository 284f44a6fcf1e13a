#pragma once
// The QEL size-run values and keys. xxItpQel declares, when the grid opens,
// the values the line-discount copy works with (nothing copied yet) and
// releases them when it closes. xxITOQel sets or clears the edition's extra
// size-run keys: on an open order Alt+F3 copies the current line's discount
// and Alt+F4 / Alt+F5 paste it onto the line / its block (FKEYIDSC), from
// any cell of the row, so that they never meet the F3-F5 copy keys the
// cells bind for themselves.
#include <string_view>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

inline constexpr std::string_view kDiscountCopyKeys[] = {"ALT+F3", "ALT+F4", "ALT+F5"};

void sizeRunValues(bool declare);
void sizeRunKeys(bool clear);

void registerSizeRunKeys(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
