#pragma once
// The tagger by name: the form xxtagger and the routine tagger_xxx.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::lists {

void registerTagger(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::lists
