#include "lists/tagger/register_tagger.h"

#include "lists/tagger/frm_tagger.h"
#include "lists/tagger/tagger_xxx.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::lists {

void registerTagger(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    forms.registerForm(kTaggerFormName, [] { return new frm_tagger; });
    // The arguments arrive as values, each evaluated once by the caller's call.
    registry.addTyped(kTaggerProcedure,
                      [](rt::ProcedureCall& c) { return rt::Value::character(tagger_xxx(c.args())); });
}

} // namespace kw::lists
