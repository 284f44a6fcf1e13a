/*
 * Connects procedure names to the key routines, so that code kept in data can call them. Most
 * entries pass their converted arguments straight on; xxnextid takes the raw call instead, because
 * it must know how many arguments were given.
 */
#include "core/keys/register_keys.h"

#include "core/keys/empty_keys.h"
#include "core/keys/key_counter.h"
#include "core/keys/key_recovery.h"
#include "core/keys/system_key.h"
#include "runtime/expr/registry.h"

namespace kw::core {

using rt::Value;

void registerKeyProcedures(rt::ProcedureRegistry& r)
{
    r.addTyped("xxbase36", [](rt::FlagArg withCode) { return xxbase36(withCode); });
    r.addTyped("xxb36lst", [] { return xxb36lst(); });
    r.addTyped("xxb36inc", [](rt::FlagArg withCode) { return xxb36inc(withCode); });
    r.addTyped("xxb36sav", [] { xxb36sav(); });
    r.addTyped("xxb36fnd", [](rt::OptionalTextArg program) { return xxb36fnd(program.value); });
    r.addTyped("xxb36scn",
               [](rt::WholeArg area, rt::TextArg field, rt::FlagArg withCode, rt::OptionalTextArg greatest) {
                   return xxb36scn(area, field, withCode, greatest.value);
               });
    r.addTyped("xxb36sys", [] { return xxb36sys(); });
    // The prefix counts only in the two-argument call, which the count of
    // arguments passed tells apart from a prefix left empty.
    r.addTyped("xxnextid", [](rt::ProcedureCall& c) {
        // An argument that is not character data is read as empty text rather than refused.
        const auto text = [&](size_t i) {
            const Value& v = c.arg(i);
            return v.isCharacter() ? v.text() : std::string{};
        };
        std::optional<std::string> prefix;
        std::optional<std::string> index;
        if (c.passed() >= 2)
            prefix = text(1);
        // With three arguments both optionals are set, and the index expression then makes
        // xxnextid disregard the prefix. An empty third argument still counts as given, because
        // the number passed decides.
        if (c.passed() >= 3)
            index = text(2);
        xxnextid(text(0), prefix, index);
    });
}

} // namespace kw::core
