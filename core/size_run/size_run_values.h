#pragma once
// The global values of the size-run browse, and putting one size cell back
// or setting it. A size cell of an item row holds one mark character and the
// quantity in digits; the mark stands alone for 0.
#include <array>
#include <optional>

namespace kw::core {

// The values itt_public releases and declares.
inline constexpr std::array<const char*, 13> kBrowseValueNames = {"sizeprefix", "sizevalue", "znums", "altp", "nztux",
                                                                  "ptx",        "browtitle", "altu",  "noed", "nztu",
                                                                  "uprice",     "pt",        "nztp"};

// itt_public: releases the browse values; with true declares them again
// and fills nztu, uprice, pt and nztp with the blanks of those fields of the
// working line table, browtitle with the size-run title (itemttitle),
// altu with 0 and noed with "noedit" unless the current order is open
// (o_notsent), when it is empty.
void itt_public(bool declare);

// sku_prior: on row zrecno of the working line table, the cell named by nz.
// Without a quantity it gets back its value on entry (sizeprefix, then
// sizevalue); with one it gets a blank mark and that quantity, and the
// column total (ivcoltu with sizecell), the row's units and price and the
// block's totals (ivscanner 1, ivrowtu, ivsubtu) are computed again.
void sku_prior(std::optional<double> quantity = std::nullopt);

} // namespace kw::core
