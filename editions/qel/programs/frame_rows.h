#pragma once
// The QEL programs that build and mark the frame rows of the size run.
// - xxitaqel (gender, group key, group names, size-scale key, size names):
//   the edition's block build; it builds the block the common way (the
//   order layer's own block build, with its label, subtotal and separator
//   rows and their totals) and answers the block's number of sizes.
// - xxad1Qel (flag) and xxAd3Qel (flag): the edition's values on a
//   size-label row and a subtotal row: no customization there (emb_yn
//   "-"), and no leg change where the table has the leg columns. True marks
//   the row just appended (the current row); false marks every such row of
//   the selected working table, as after a rebuilt frame.
// - xxad9qel: the same marks on the order-total row just appended; it stays
//   on that row, which the totals step goes on writing.
// - xxadeqel: the customization total rows. The edition's lines carry no
//   customization charges of their own (the charges go into the totals
//   through the customization-total hook), so there are no rows to add and
//   the program does nothing.
#include <string_view>

namespace kw::rt {
class ProcedureRegistry;
class WorkArea;
} // namespace kw::rt

namespace kw::editions::qel {

// The edition's values on the current row of `lines` (a frame row).
void markFrameRow(rt::WorkArea& lines);
// The marks on the current row (`justAppended`) or on every row of kind
// `kind` of the selected working table.
void markFrameRows(std::string_view kind, bool justAppended);

void registerFrameRows(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
