#pragma once
// itemoldtc: the thread colours used before with the current logo (the id
// in row 1, column 8 of xxlogos), one set per catalog colour id, the most
// recent set that is not blank. The rows go into the public array xxoldtc
// (tc1 ... tc7, c_id, the order line's record number); keypc says whether
// any line carried the logo. Edition programs call it.
namespace kw::orders {

inline constexpr const char* kOldColours = "xxoldtc";

void itemoldtc();

} // namespace kw::orders
