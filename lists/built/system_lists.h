#pragma once
// The lists the core's routines take from the pick-list dictionary: the
// languages offered (for lang_pick) and the export file extensions (for
// out_or_arc), handed to them through their hooks.
#include <string>
#include <vector>

namespace kw::lists {

inline constexpr const char* kLanguageList = "_SAL0UHO60";
inline constexpr const char* kExportExtensionList = "_R700IBOQO";

// The language codes of the list xxlanguas (column 2), gcv_id holding the
// active vendor's code while it is built.
std::vector<std::string> languageCodes();
// Column 1 of the list xxexts.
std::vector<std::string> exportExtensions();

// Points the core's hooks at the two lists.
void connectSystemLists();

} // namespace kw::lists
