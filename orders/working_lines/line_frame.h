#pragma once
// The frame of the size run: per block (one group, one size scale, one
// gender) a size-label row, a subtotal row and a separator row around the
// block's item rows, and the order-total rows after every block; the table
// is then shown in the order of its tag groupings.
#include "runtime/value/value.h"

#include <string>

namespace kw::orders {

// The list of the blocks to show (columns gender, group key, group names,
// size-scale key, size names); vendor QEJ has a list of its own.
inline constexpr const char* kBlockListId = "_QND0JZ4G0";
inline constexpr const char* kBlockListIdQej = "_2GN0S8KB8";
inline constexpr const char* kDisplayOrderTag = "groupings";

// itemtmakeb: one-moment window; the hook itt_scode; the block list built;
// the common itt_add9 (the total rows); the block hooks asked once; itt_add
// per block, the blocks counted down in the status line, zmax the largest
// number of sizes; the hook itt_addgrp; ivtottu; zord copied into itt_zord
// when the table has it; itt in the order groupings, on its first row.
void itemtmakeb();

// itt_add: the label, subtotal and separator rows of one block and its
// column, unit and price subtotals (ivcoltu per size with true, ivsubtu
// with true); answers the block's number of sizes. An edition answering
// itt_add0 builds the block instead and answers the number itself.
int itt_add(const rt::Value& gender, const rt::Value& groupKey, const rt::Value& groupNames, const rt::Value& scaleKey,
            const rt::Value& sizeNames);

// The common block build of itt_add without asking itt_add0 first: for an
// edition's own itt_add0 that builds the block the common way (calling
// itt_add from there would come back to the edition).
int itt_addblock(const rt::Value& gender, const rt::Value& groupKey, const rt::Value& groupNames,
                 const rt::Value& scaleKey, const rt::Value& sizeNames);

} // namespace kw::orders
