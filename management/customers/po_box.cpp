/*
 * Recognises a post-office box by looking for any of a fixed set of spellings in the upper-cased
 * address line, and leaves the answer in po_found as well as returning it.
 */
#include "management/customers/po_box.h"

#include "lists/tagging/current_list.h"

#include <array>
#include <string>

namespace kw::management {

namespace {

// Tried in this order; the first one contained decides.
constexpr std::array<std::string_view, 13> kForms{
    "PO BOX",   "P O BOX",  "P.O.BOX",  "P.O BOX",   "PO. BOX",   "PO  BOX",    "P.O  BOX",
    "PO.  BOX", "P.O. BOX", "P O  BOX", "P. O. BOX", "P.O.  BOX", "P. O.  BOX",
};

} // namespace

bool po_box(std::string_view addressLine)
{
    // The spellings are in capitals, so "Suite 2, p.o. box 14" matches "P.O. BOX" only once
    // upper-cased.
    const std::string line = lists::upperText(addressLine);
    bool found = false;
    for (std::string_view form : kForms) {
        if (line.find(form) != std::string::npos) {
            found = true;
            break;
        }
    }
    lists::setGlobalValue("po_found", rt::Value::logical(found));
    return found;
}

} // namespace kw::management
