#pragma once
// The QEL availability hooks: the refresh of the working lines'
// availability, the line and size tests (no-size mark where the common
// tests use not-available, no date test), the exclusion markers of the
// product availability and their copy into the order, and the entry points
// of the availability screens the edition does not have yet.
#include <string>
#include <string_view>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// avl_recs: every working line's availability through avl_rec, counting
// down the lines still to do in the wait window.
void avl_recs();
// The marks of avl_test1 (the line) and avl_test3 (the size named by m.xlz).
std::string avl_test1();
std::string avl_test3();
// avb_code: "*" for a style-colour row whose season group has a last one.
std::string avb_code();
// avb_exc: kind "X" or "P", action 1 set, 2 clear, 3 clear every marker of
// the kind after asking.
void avb_exc(std::string_view kind, int action);
// avb_nzex: after asking, the exclusion marks of the product availability
// into the order's item rows.
void avb_nzex();

void registerAvailabilityHooks(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
