#pragma once
// The QEL line discount in the size run: F3 copies the current line's
// discount, F4 pastes it onto the line and F5 onto the line's block, each
// pasted row getting the unit price its base price gives less the discount
// (to the cent) and the price marks that say whether that is the order's
// own program discount.
namespace kw::editions::qel {

// fkeyidsc with the key number 3, 4 or 5.
void fkeyidsc(int key);
// ivptpo: the price marks of the current working line.
void ivptpo();
// ivgrptp: the price total of the current group2 into its group rows.
void ivgrptp();

} // namespace kw::editions::qel
