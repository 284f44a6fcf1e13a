#pragma once
// The nine categories of the summary of orders. Every order header of the
// active vendor counts once, in the first category whose rule it meets:
//   orph_open  no customer row, open (o_notsent)
//   orph_clos  no customer row
//   open_modl  open model order (o_model)
//   open_conf  open with quantities above availability (o_qtyxavl)
//   open_zero  open with no units (o_nounits 0)
//   open_cust  other open orders
//   clos_obox  in the outbox (o_outbox)
//   clos_sent  sent (o_archive)
//   clos_miss  closed, neither in the outbox nor sent
#include <array>
#include <string_view>

namespace kw::management {

inline constexpr std::array<std::string_view, 9> kSummaryCounters{"orph_open", "orph_clos", "open_modl",
                                                                  "open_conf", "open_zero", "open_cust",
                                                                  "clos_obox", "clos_sent", "clos_miss"};

// The counts in the order of kSummaryCounters, over the order headers
// (work area 9) and the customers (8); deleted rows are not counted and a
// deleted customer counts as missing.
std::array<int, 9> countOrders();

} // namespace kw::management
