#pragma once
// Printing the current QEL order: its size-label and item rows through the
// edition's report layout data\qel\xxordf00.
#include <string>
#include <string_view>

namespace kw::editions::qel {

// The print clauses as the callers give them ("preview", "noconsole to
// print prompt"), checked word by word: only the report's own output words
// pass; anything else is refused (invalid argument) rather than run.
std::string printClauses(std::string_view clauses);

// ord_printo: frames the working lines (itemtmakeb), prints or previews the
// rows of kind 1 and 2 under the status text "Printing Order #..." or
// "Previewing Order #...", then strips the frame rows again (itemtstrip)
// and compacts the table.
void ord_printo(std::string_view clauses);

} // namespace kw::editions::qel
