/*
 * Builds the order number text from a computer code and a counter, refusing counters that do not
 * fit.
 */
#include "editions/qel/order_hooks/order_number.h"

#include "runtime/value/error.h"

#include <cmath>
#include <string>

namespace kw::editions::qel {

std::string ord_num(std::string_view computerCode, double counter)
{
    if (!std::isfinite(counter) || counter < 0 || counter > 99999 || std::floor(counter) != counter)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "The order counter holds no order number of five digits: " + std::to_string(counter));
    std::string digits = std::to_string(static_cast<long>(counter));
    // The range test above leaves one to five digits, so the unsigned subtraction cannot wrap; 42
    // gets three blanks.
    digits.insert(0, 5 - digits.size(), ' ');
    return std::string(computerCode.substr(0, 3)) + "-" + digits;
}

} // namespace kw::editions::qel
