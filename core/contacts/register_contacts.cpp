/*
 * Puts the contact routines in the registry under the names by which stored code calls them. Each
 * name gets a small lambda that hands its arguments on in the same order, so a changed parameter
 * list has to be changed in both places.
 */
#include "core/contacts/register_contacts.h"

#include "core/contacts/active_customer.h"
#include "core/contacts/address_lines.h"
#include "runtime/expr/registry.h"

namespace kw::core {

using rt::OptionalTextArg;
using rt::TextArg;

void registerContactProcedures(rt::ProcedureRegistry& registry)
{
    registry.addTyped("csz", [](TextArg city, TextArg state, TextArg zip, OptionalTextArg zip4) {
        return csz(city, state, zip, zip4);
    });
    registry.addTyped("strcsz", [](TextArg city, TextArg state, TextArg zip) { return strcsz(city, state, zip); });
    registry.addTyped("zipstrip", [](TextArg zip) { return zipstrip(zip); });
    registry.addTyped("strphone", [](TextArg phone, TextArg extension) { return strphone(phone, extension); });
    registry.addTyped("strcontact", [](TextArg salutation, TextArg first, TextArg middle, TextArg last, TextArg title) {
        return strcontact(salutation, first, middle, last, title);
    });
    registry.addTyped("timeampm", [](TextArg time) { return timeampm(time); });
    // Takes and returns nothing: activecust works through the globals and the customer table.
    registry.addTyped("activecust", [] { activecust(); });
}

} // namespace kw::core
