#pragma once
// A print run of tagged customers: the pages it takes, the question before
// it, the numbering of the customers in the list's order (cst_print, 0 for
// every other customer) and the report or label layout of the vendor folder
// run over the customer table ordered by that number and filtered to the
// numbered customers.
#include <string>

namespace kw::management {

// Whole pages for `tagged` customers at `perPage` a page; a format with
// no or a negative count a page takes one customer a page.
int pageCount(int tagged, int perPage);

// "_0250LJMFJ" with the print-or-preview, report-or-label, pages and page
// word values set for its text (released afterwards); true only for Yes.
bool confirmPrintRun(bool print, bool report, int tagged, int pages);

// The customers of the tagged rows of the list cursor (f2, their record in
// the customer table) numbered 1, 2, ... in the cursor's order; all others
// 0. Answers how many were numbered.
int numberTagged(const std::string& cursor);

// Runs the layout `file` of the vendor folder (a report when `report`, else
// labels), previewed or printed after the printer choice, over the numbered
// customers. The order, filter and temporary index go however it ends.
void printNumbered(const std::string& file, bool report, bool preview);

// Tagged rows of the list cursor (f1 beginning with the tag marker).
int taggedRows(const std::string& cursor);

} // namespace kw::management
