/*
 * Keeps the four global flags that filter contact kinds and exchanges them with the stored
 * preferences through makememvar. restoreKindPreference() declares the flags and so comes first;
 * storeKindPreference() has to run before releaseKindFlags() removes them.
 */
#include "management/calendar/kind_preference.h"

#include "core/startup/startup_runtime.h"

#include <algorithm>
#include <string>

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kFlags[4] = {"sch1", "sch2", "sch3", "sch4"};
constexpr const char* kGroup = "sch*";

void makememvar(bool restore)
{
    core::callProcedure("makememvar", {Value::logical(false), Value::character(kGroup), Value::logical(restore)});
}

} // namespace

std::array<bool, 4> listedKinds()
{
    std::array<bool, 4> on{};
    for (size_t i = 0; i < on.size(); ++i)
        on[i] = core::globalFlag(kFlags[i]);
    return on;
}

bool noKindListed()
{
    const std::array<bool, 4> on = listedKinds();
    return std::none_of(on.begin(), on.end(), [](bool b) { return b; });
}

void restoreKindPreference()
{
    rt::Globals& g = core::programRuntime().globals;
    // Flags that already exist keep their value until the restore; the missing ones start as true.
    for (const char* flag : kFlags)
        if (!g.exists(flag))
            g.setPublic(flag, Value::logical(true));
    makememvar(true);
    // Checked after the restore, because that is what can bring in a value of another type.
    for (const char* flag : kFlags)
        if (!g.get(flag).isLogical())
            g.assign(flag, Value::logical(true));
}

void storeKindPreference() { makememvar(false); }

void releaseKindFlags()
{
    rt::Globals& g = core::programRuntime().globals;
    for (const char* flag : kFlags)
        g.release(flag);
}

} // namespace kw::management
