/*
 * Holds the ground that the message and language routines stand on: the services kept by the
 * current runtime, the global values reached through their evaluator, and the vendor and language
 * codes that a lookup is keyed on. Reading or setting a global goes through languageEvaluator(),
 * so an evaluator has to be set first or the call throws.
 */
#include "core/messages/language_services.h"

#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/error.h"

namespace kw::core {

using namespace kw::rt;

namespace {

std::string textOf(const Globals& g, std::string_view name)
{
    const Globals::Cell* c = g.find(name);
    return c && c->value.isCharacter() ? c->value.text() : std::string{};
}

} // namespace

LanguageServices& languageServices() { return Runtime::current().service<LanguageServices>(); }

Evaluator& languageEvaluator()
{
    if (!languageServices().evaluator)
        throwNotAvailable("The language of messages");
    return *languageServices().evaluator;
}

Globals& languageGlobals() { return languageEvaluator().globals(); }

std::string activeVendorCode()
{
    // A hook that is set decides alone: even when it answers blank, the vendor table is not asked.
    const auto& f = languageServices().activeVendor;
    std::string v;
    if (f) {
        v = f();
    } else if (const WorkArea* ven = workAreas().find(kVendorArea)) {
        // The vendor table stands on the active vendor while it is open.
        try {
            const Value id = ven->value("V_ID");
            if (id.isCharacter())
                v = id.text();
        } catch (const RuntimeError&) {
            return {};
        }
    }
    // Trailing blanks would spoil exact comparison with trimmed message rows: "AB  " has to become
    // "AB".
    while (!v.empty() && v.back() == ' ')
        v.pop_back();
    return v;
}

bool isLanguageCode(std::string_view code)
{
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

std::string languageCode()
{
    std::string c = textOf(languageGlobals(), "gclanguagecode");
    while (!c.empty() && c.back() == ' ')
        c.pop_back();
    return c;
}

void setGlobal(std::string_view name, const Value& v)
{
    Globals& g = languageGlobals();
    // Assigning first keeps a value already in view from being doubled by a new public one.
    if (g.exists(name))
        g.assign(name, v);
    else
        g.setPublic(name, v);
}

} // namespace kw::core
