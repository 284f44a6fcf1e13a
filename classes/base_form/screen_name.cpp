/*
 * Turns a form name into its stripped name and alias by removing fixed parts in a set order.
 */
#include "classes/base_form/screen_name.h"

#include "runtime/value/text_case.h"

namespace kw::classes {

namespace {

// The search resumes at the cut, so a part formed across it stays: FFRMRM becomes FRM. The part
// must not be empty, or the loop would not end.
void removeEvery(std::string& s, std::string_view part)
{
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at))
        s.erase(at, part.size());
}

} // namespace

std::string strippedScreenName(std::string_view formName)
{
    std::string name = rt::upperAscii(formName);
    removeEvery(name, "FRM");
    // Underscores go before XX, so frm_x_x1 becomes XX1 and then 1.
    removeEvery(name, "_");
    removeEvery(name, "XX");
    return name;
}

std::string screenAlias(std::string_view formName) { return strippedScreenName(formName).substr(0, 3); }

} // namespace kw::classes
