/*
 * Finds a pick list through a field of the active vendor's row and builds it with makearray. The
 * field's trimmed text is the definition id, so the vendor table must be open on a row first.
 */
#include "lists/built/vendor_lists.h"

#include "core/tables/work_area_numbers.h"
#include "lists/built/list_build.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

namespace kw::lists {

std::string vendorListId(std::string_view field)
{
    rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->eof())
        return {};
    const rt::Value v = ven->value(field);
    if (!v.isCharacter())
        return {};
    std::string s = v.text();
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
}

ListDefinition makeVendorList(std::string_view field, bool blankRow)
{
    const std::string id = vendorListId(field);
    // An empty id covers a vendor table that is not open, one at its end, and a field that is
    // blank or not text.
    if (id.empty())
        throw rt::RuntimeError(rt::err::VariableNotFound,
                               "The active vendor names no pick list in " + std::string(field) + ".");
    return makearray(id, blankRow);
}

bool isDisabledRow(std::string_view displayText) noexcept
{
    // The emptiness test must come first, because front() needs at least one character. Only the
    // very first character counts: "\Old" is disabled, " \Old" is not.
    return !displayText.empty() && displayText.front() == '\\';
}

} // namespace kw::lists
