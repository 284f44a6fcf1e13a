#pragma once
// The copy keys of the size run: F3 copies the values of one column kind of
// the current line into global values named like the fields, F4 pastes them
// onto the current line, F5 onto the item rows of its block. Each kind has
// its handler (its family), bound to the keys by the column's entry rule;
// every handler takes the key number 3, 4 or 5. A refusal is a message and
// changes nothing: not an item row, nothing copied (the kind's copied flag,
// m.key<kind>, is missing or false), another number of sizes.
#include "runtime/table/work_area.h"

#include <functional>
#include <string>
#include <vector>

namespace kw::orders {

// A family of plain fields, copied and pasted as they stand, with nothing
// recomputed: the fields (each a field of the working lines), the copied
// flag, the nothing-copied message and which rows of the scope take a
// paste (every one when empty).
struct FieldFamily {
    std::vector<std::string> fields;
    std::string flag;
    std::string nothing;
    std::function<bool(rt::WorkArea&)> takes;
};
// The handler of such a family for the key number 3, 4 or 5; an edition
// builds its own column kinds' copy keys on it.
void fieldFamily(int key, const FieldFamily& family);

// Size quantities; a paste is capped at what is available, skips cells
// marked not available or no size (on F5) and rows marked excluded.
void fkeysz(int key);
void fkeyex(int key);
void fkeyet(int key);
void fkeyja(int key);
void fkeycc(int key);
void fkeytape(int key);
void fkeytant(int key);
void fkeytc(int key);
void fkeytp(int key);
void fkeytu(int key);
void fkeyup(int key);
void fkeypt(int key);
void fkeyptqob(int key);
void fkeynt(int key);
// No copy: clear the quantities, or go back to the order's price class, of
// the current row (4) or the block (any other number).
void fkey00(int key);
void fkeydp(int key);

} // namespace kw::orders
