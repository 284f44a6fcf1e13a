#include "runtime/expr/settings.h"

namespace kw::rt {

LangSettings& settings()
{
    static LangSettings s;
    return s;
}

} // namespace kw::rt
