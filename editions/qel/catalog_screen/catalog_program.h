#pragma once
// The catalog screen's callback program xxlinqel. The tree holds the
// catalog's style types and under each its styles; a click on a node or a
// search fills the products list (the cursor xxlinprd, list XXLINPRD) with
// the catalog lines it selects; a tick adds the product to the order's
// lines as a new line without units, and taking the tick off removes the
// lines that tick added. The highlighted product shows its picture and the
// availability of its sizes.
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

inline constexpr const char* kProductsCursor = "xxlinprd";
inline constexpr const char* kProductsList = "XXLINPRD";

// Node keys of the catalog tree: the root, a style type, a style.
inline constexpr const char* kAllProductsKey = "_ALL";
std::string typeNodeKey(const std::string& typeCode);
std::string styleNodeKey(const std::string& typeCode, const std::string& style);

// What a tick does to the working lines, for the edition's programs that add
// lines without the screen: the orderable catalog product of the style and
// colour becomes a new line of the current order without units, marked
// newitem, and m.saveitemt is set. False when the catalog has no such
// product or the working lines hold it already. The selected work area
// stays selected.
bool addCatalogLine(const std::string& style, const std::string& colour);

void registerCatalogProgram(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
