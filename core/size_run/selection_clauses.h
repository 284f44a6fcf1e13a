#pragma once
// The selection clauses of the size-run scans: global texts, each a whole
// scope clause ("FOR" and a condition over the working line table's fields
// and global values) that the size-run routines append to their scans, sums
// and replacements. A clause may hold "&nzf", the name of the size cell in
// hand, replaced by that value's text when it is used. An edition may
// supply its own texts through four hooks, each filling a pair.
#include <array>

namespace kw::core {

// The thirteen names; there is no tenth clause.
inline constexpr std::array<const char*, 13> kClauseNames = {"forexp1",  "forexp2",  "forexp3", "forexp4", "forexp5",
                                                             "forexp6",  "forexp7",  "forexp8", "forexp9", "forexp11",
                                                             "forexp12", "forexp13", "forexp14"};

// ivforexp: true declares the clauses and fills them - the pairs 1 and 2,
// 8 and 9, 11 and 12, 13 and 14 by the hooks itt_ivf12, itt_ivf89,
// itt_ivfbc and itt_ivrsm when the edition provides them (a clause its hook
// leaves alone stays declared, holding false), else by the common texts;
// 3 to 7 always by the common texts. False releases them.
void ivforexp(bool declare);

} // namespace kw::core
