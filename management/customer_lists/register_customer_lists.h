#pragma once
// The customer lists: the form xxt08xxx and the tagger loop cust_list.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::management {

void registerCustomerLists(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::management
