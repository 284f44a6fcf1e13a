#pragma once
// Memo exports: the text of a memo field of the flagged rows, cut into
// lines of a memo-lines table, written as the outbox file of the table's
// kind-3 export definition. Each line row carries the line (at most the
// width of the definition's line field) and the values of the source row's
// fields of the same names, and, when the definition asks, its number
// within the run of rows that share the definition's key.
#include <string>
#include <string_view>

namespace kw::comm {

// exportmemo: answers the file name without folder, "" when the work area
// has no kind-3 definition, no flagged row has memo text, or the memo-lines
// table lacks the line field (shown as "_SAR0M3T8D"; the table then stays
// open and empty). The memo-lines table is emptied first and closed after
// the file is written; the selected work area stays. A failed write is
// ExportFailed, as from exportfile.
std::string exportmemo(int workArea, std::string_view folder = {});

} // namespace kw::comm
