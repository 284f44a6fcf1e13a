/*
 * Builds the popup sortcustom from rows of the codes table. addSortBars collects the matching
 * names first and then defines the bars; sortBarPrompt marks a hot key in each, and the set they
 * share keeps a character from being given twice within one call.
 */
#include "management/order_lists/sort_bars.h"

#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/menu_model.h"
#include "runtime/value/text_trim.h"

#include <vector>

namespace kw::management {

std::string sortBarPrompt(std::string_view name, std::set<char>& used)
{
    std::string prompt;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '-') {
            prompt += "\\";
            prompt += name.substr(i);
            return rt::trimmed(prompt);
        }
        // With an empty set "Name" gives "\<Name"; "Number" then finds N taken and gives
        // "N\<umber". A name whose characters are all taken comes out without a mark.
        if (c != ' ' && !used.count(c)) {
            used.insert(c);
            prompt += "\\<";
            prompt += name.substr(i);
            return rt::trimmed(prompt);
        }
        prompt += c;
    }
    return rt::trimmed(prompt);
}

void addSortBars(std::string_view codeType)
{
    std::vector<std::string> names;
    core::openArea(core::kCodesArea);
    rt::WorkArea& cdv = rt::workAreas().at(core::kCodesArea);
    for (uint32_t r = 1; r <= cdv.reccount(); ++r) {
        cdv.go(r);
        // The stored type is trimmed but the argument is not, so callers must pass it without
        // padding.
        if (!cdv.deleted() && rt::trimmed(cdv.value("codetype").text()) == codeType)
            names.push_back(cdv.value("codename").text());
    }
    rt::MenuSystem& menus = rt::menus();
    if (!menus.hasPopup("sortcustom"))
        menus.definePopup("sortcustom");
    std::set<char> used;
    int bar = 0;
    for (const std::string& name : names)
        menus.defineBar("sortcustom", ++bar, sortBarPrompt(name, used));
}

} // namespace kw::management
