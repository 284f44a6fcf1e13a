#pragma once
// Steps the line-entry screens share: the edition's catalog screen runs
// them the same way Line Items does.
#include <string>

namespace kw::orders {

// What the wand types after its lead character, upper-cased: `length`
// characters in all, its closing Enter read and dropped.
std::string readWand(char first, int length);

// Finds the catalog line of a product key (by x_id); the selected work area
// stays as it was.
bool findCatalogKey(const std::string& key);

// Asks _0220O1NJT; on Yes marks the working item lines with no units
// deleted, with oc 1, saveitemt and the order total, and answers true.
bool deleteZeroLines();

} // namespace kw::orders
