#pragma once
// The tagging, range-tagging, list-search and code-field routines by name.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::lists {

void registerTagging(rt::ProcedureRegistry& registry);

} // namespace kw::lists
