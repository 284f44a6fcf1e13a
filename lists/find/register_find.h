#pragma once
// The Find dialog put in the form runner under its name, xxfind, which the
// Find and Find Again pads of the list screens open.
namespace kw::rt {
class FormRunner;
}

namespace kw::lists {

void registerFind(rt::FormRunner& forms);

} // namespace kw::lists
