/*
 * Builds the name of an edition's screen, form, menu or program from a vendor field, without
 * running anything.
 */
#include "comm/vendor_tables/vendor_screens.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_tables.h"
#include "runtime/store/globals.h"
#include "runtime/value/text_case.h"

namespace kw::comm {

std::string venscreen(std::string_view kind, std::string_view type, std::string_view letter)
{
    const std::string t = rt::upperName(type.empty() ? "S" : type);
    const std::string k(kind.empty() ? "SCR" : kind);
    const std::string l(letter.empty() ? "l" : letter);
    // Type "S", letter "l" and kind "SCR" read vspr_l_SCR; type "P" reads vprg_l_SCR. With the
    // value "ABC" the first ends as xxSCRABC.spr, with "ABC+" as "form xxSCRABC".
    const std::string field = t == "P" ? "vprg_" + l + "_" + k : "v" + rt::lowerAscii(t) + "pr_" + l + "_" + k;
    const std::string value = core::vendorText(field);
    if (value.empty())
        return {};
    const std::string abc = value.substr(0, 3);
    // Tested before the type is looked at, so a "+" makes a form of a menu or program entry too.
    if (value.back() == '+')
        return "form xx" + k + abc;
    if (t == "M") {
        std::string lang = core::languageCode();
        if (lang.empty())
            lang = "XE";
        return lang + k + abc + ".mpr";
    }
    return "xx" + k + abc + (t == "P" ? ".prg" : ".spr");
}

} // namespace kw::comm
