#pragma once
// The send/receive session forms and the host-address prompt by name.
namespace kw::rt {
class FormRunner;
}

namespace kw::comm {

void registerSessionForms(rt::FormRunner& forms);

} // namespace kw::comm
