#pragma once
// The key guard gather_tst: before the global values of the current
// customer or order are written back into a record, the key they hold must
// still be the key of the current host record (customers: work area 8,
// n_id, record nrecno; orders: work area 9, o_id, record orecno).
//
// - Keys equal, a new record of the host itself, or a product list being
//   edited (glproductlists): the write may go.
// - Keys differ, or the global key is empty while the record has one: the
//   globals belong to another record. The write is refused, logged (-2) and
//   the representative told; nothing is changed.
// - No current record: refused and told; logged.
// - Both keys empty: the record has lost its key. Logged, the backup stop
//   file written and the representative told; the write may go (nothing
//   shows the globals belong to another record).
#include <string>
#include <string_view>

namespace kw::core {

// Host 8 with prefix "n", or host 9 with prefix "o". The work area being
// written is the global gather_wa (the selected one when it has none), and
// is selected again afterwards. `program` is the routine that asked for the
// write. Answers whether the write may go.
bool gather_tst(int hostArea, std::string_view prefix, std::string_view program);

} // namespace kw::core
