#pragma once
// The repair of the working line table that the error handler makes when
// the table is damaged.
namespace kw::core {

// xxitemt.dbf and xxitemt.cdx copied from recover\ into data\<v_id>\. False,
// copying nothing, unless both spare files are there.
bool restoreWorkingLines();

} // namespace kw::core
