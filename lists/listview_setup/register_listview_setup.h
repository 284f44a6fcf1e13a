#pragma once
// The list-view set-up's routines by name, for code kept in data: the
// set-up itself, its column, colour and font routines, the two runners of
// code kept in data and the programmer message.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::lists {

void registerListViewSetup(rt::ProcedureRegistry& registry);

} // namespace kw::lists
