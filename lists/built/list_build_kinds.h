#pragma once
// The two ways a list is built; makearray (list_build.h) runs one of them
// after declaring the array, the pointer and the count.
#include "lists/built/list_definition.h"

namespace kw::lists {

// Opens the definition's source table and selects it; a work area the
// dictionary does not know, or whose table is missing, is an error of the
// field wa.
void openSource(const ListDefinition& d);

// Query lists: the number of rows the statement produced.
int buildQueryList(const ListDefinition& d, bool blankRow);
// Scanned lists: the number of rows that passed the filter.
int buildScannedList(const ListDefinition& d);
// Scanned lists: how many rows of the source pass the filter, the
// definition's relations set, without building the list. The source keeps
// its record; the relations stay, as after a build.
int countScannedRows(const ListDefinition& d);

} // namespace kw::lists
