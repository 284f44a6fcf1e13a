#pragma once
// The pick-list, tag-list and one-list forms, run by name.
namespace kw::rt {
class FormRunner;
}

namespace kw::lists {

void registerListForms(rt::FormRunner& forms);

} // namespace kw::lists
