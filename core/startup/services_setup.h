#pragma once
// Services the vendor set-up and the screens call: the price-class letters,
// the customer field list and the clone options.
namespace kw::core {

// xxnletters and xxoletters: "A", "B", ... up to vnclass and voclass; a
// count of 0 gives one empty element and empties nxpcode or oxpcode.
void classmaker();

// xxcstflds: name, type, width and decimals of every field of work area 8.
void cst_fields();

// The clone options cosn, cosh, cosd, cosj, cosg, cosl from the vendor's
// preference store, every one that is not a logical value made false, and
// stored back.
void cloneparms();

} // namespace kw::core
