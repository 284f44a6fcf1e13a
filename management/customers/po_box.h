#pragma once
// po_box: whether an address line is a post-office box - it contains, in
// any letter case, one of the usual spellings of "PO BOX" (with or without
// dots, one or two blanks before BOX). Sets the global m.po_found to the
// answer too.
#include <string_view>

namespace kw::management {

bool po_box(std::string_view addressLine);

} // namespace kw::management
