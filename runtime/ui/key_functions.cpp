/*
 * Offers LASTKEY to the evaluator through a resolver that answers with the entry for that name,
 * given in upper case, and with null for others.
 */
#include "runtime/ui/key_functions.h"

#include "runtime/ui/keyboard.h"

namespace kw::rt {

namespace {

Value lastKey(const LangSettings&, std::span<const Value>) { return Value::numeric(keyboard().lastKey(), 0); }

class KeyFunctions final : public FunctionResolver {
public:
    const BuiltinInfo* findFunction(std::string_view upperName) const override
    {
        // Static, because callers receive its address.
        static const BuiltinInfo lastKeyInfo{"LASTKEY", 0, 0, lastKey};
        return upperName == "LASTKEY" ? &lastKeyInfo : nullptr;
    }
};

} // namespace

const FunctionResolver& keyFunctions()
{
    static const KeyFunctions f;
    return f;
}

} // namespace kw::rt
