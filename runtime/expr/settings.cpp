/*
 * Keeps a pointer to the switches in force: installing swaps it and returns the previous one,
 * reading throws while it is null.
 */
#include "runtime/expr/settings.h"

#include "runtime/value/error.h"

namespace kw::rt {

namespace {
LangSettings* current = nullptr;
} // namespace

LangSettings& settings()
{
    if (!current)
        throwNotAvailable("The language settings");
    return *current;
}

LangSettings* setCurrentSettings(LangSettings* s) noexcept
{
    LangSettings* before = current;
    current = s;
    return before;
}

} // namespace kw::rt
