#pragma once
// makearrayb: the distinct rows of the current definition's columns
// (select) from its source (from), filtered by where and sorted by orderby
// when these are not empty, into the global array named by arr. The parts
// are the definition's, not anything typed; only a SELECT runs, and files
// it names stay below the program folder. Answers the number of rows.
namespace kw::orders {

int makearrayb();

} // namespace kw::orders
