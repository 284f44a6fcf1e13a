#pragma once
// Services the vendor set-up and the screens call: the backup stop file,
// the menu bar pushed around a screen, the price-class letters, the
// customer field list and the clone options.
namespace kw::core {

// Writes the eight lines of the stop file at backup_ini() from the error
// handler's values; nothing is written or reported when it cannot be made.
void backup_stp();

// Pushes the menu bar, disables the main screen's toolbar when it has one,
// and with the flag empties the menu bar.
void pushmnuclr(bool clear);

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
