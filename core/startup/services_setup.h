#pragma once
// Services the vendor set-up and the screens call: the price-class letters
// and the clone options. (The customer field list, cst_fields, is order
// management's; the vendor set-up runs it by name.)
namespace kw::core {

// xxnletters and xxoletters: "A", "B", ... up to vnclass and voclass; a
// count of 0 gives one empty element and empties nxpcode or oxpcode.
void classmaker();

// The clone options cosn, cosh, cosd, cosj, cosg, cosl from the vendor's
// preference store, every one that is not a logical value made false, and
// stored back.
void cloneparms();

} // namespace kw::core
