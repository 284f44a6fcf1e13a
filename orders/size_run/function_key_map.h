#pragma once
// The function keys of the size run follow the column the cursor is in:
// F3 copies the column kind's value of the current line, F4 pastes it onto
// the current line, F5 onto the block (the copy families), or the keys say
// that nothing is mapped to them.
#include <string>

namespace kw::orders {

// onkeylab: with the set "item" binds the keys of the subset (trimmed and
// lower-cased): "altp" the edition's hot keys (hook itt_onkey); the family
// subsets ("sz", "ex", "et", "ja", "cc", "tape", "tant", "tc", "tp", "tu",
// "up", "pt", "ptqob", "nt" common, "emb", "ins", "cu", "pc", "dat", "leg",
// "substyle", "subcolor" the edition's) F3, F4, F5 to their handler with
// 3, 4, 5 - only while the order is open; "tcd", "bf", "345off", "s45off",
// "c45off", "a45off" to nothing-mapped messages; "off" unbinds F2-F5,
// Ctrl+F2, Ctrl+F4, Ctrl+F5, Shift+F4 and Shift+F5. Anything else changes
// nothing.
void onkeylab(const std::string& set, const std::string& subset);
// The handler a family subset binds; "" for other subsets.
std::string familyHandler(const std::string& subset);
// itt_line: the box _SAP0Z9DTJ (a copy key on a row that is not an item).
void itt_line();

} // namespace kw::orders
