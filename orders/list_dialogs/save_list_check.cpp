/*
 * Decides whether a typed list name must be asked for again, confirmed or saved, comparing trimmed
 * names with case counting.
 */
#include "orders/list_dialogs/save_list_check.h"

#include "runtime/value/text_trim.h"

#include <algorithm>

namespace kw::orders {

SaveListStep saveListStep(std::string_view typed, std::string_view current, const std::vector<std::string>& names)
{
    const std::string name = rt::trimmed(typed);
    if (name.empty())
        return SaveListStep::AskForName;
    // Tested before the taken names, so saving a list under its own name needs no confirmation.
    if (name == rt::trimmed(current))
        return SaveListStep::Save;
    const bool taken = std::any_of(names.begin(), names.end(),
                                   [&](const std::string& n) { return rt::trimmed(n) == name; });
    return taken ? SaveListStep::AskOverwrite : SaveListStep::Save;
}

} // namespace kw::orders
