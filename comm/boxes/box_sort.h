#pragma once
// The box browser's saved sort: sort_outbox, sort_inbox, sort_docbox and
// sort_mydocs, public numbers (default 1) kept together in the memory file
// yyoutbox of the vendor folder. A value is the number of the sorting
// column header, plus for ascending, minus for descending.
#include <string>

namespace kw::comm {

// Declares the four values with 1 and restores them from yyoutbox when it
// exists (a broken file keeps the defaults).
void restoreBoxSorts();
// Saves the four values into yyoutbox.
void saveBoxSorts();

} // namespace kw::comm
