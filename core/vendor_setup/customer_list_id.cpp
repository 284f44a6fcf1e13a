/*
 * Trims the stored preference before testing it, so a value of blanks only counts as no choice and
 * the vendor row decides.
 */
#include "core/vendor_setup/customer_list_id.h"
#include "runtime/value/text_trim.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/utilities/utilities_text.h"

namespace kw::core {

std::string customerListId()
{
    const std::string chosen = rt::trimmed(globalText(kCustomerListPreference));
    return chosen.empty() ? vendorText("varr_p08") : chosen;
}

} // namespace kw::core
