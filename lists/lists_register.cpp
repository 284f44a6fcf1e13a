#include "lists/lists_register.h"

#include "lists/tagging/register_tagging.h"

namespace kw::lists {

void registerLists(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    (void)forms; // the list forms come with their screens
    registerTagging(registry);
}

} // namespace kw::lists
