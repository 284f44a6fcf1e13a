#pragma once
// xxHdeQel: the QEL header form xxhdrqel for the current order, opened with
// the field to focus and the from-browse flag as they were passed.
#include "runtime/value/value.h"

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void editHeader(const rt::Value& field, const rt::Value& fromBrowse);

void registerHeaderEdit(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
