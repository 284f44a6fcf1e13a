#pragma once
// The programs behind the QEL customization form: xxEsvQel (FormInit,
// ChooseTape, FormSave) and the enable function xxEsrQel. The form writes
// straight into the current working row, so FormInit keeps the row's
// customization values as they were and Cancel puts them back; Save closes
// the form, Refresh keeps it open. A sent order answers false for every key
// but Cancel, and its row is never changed by Save or Refresh.
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// The answer of xxEsrQel for an enable key.
bool customizationEnabled(const std::string& key);

void registerCustomizationPrograms(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
