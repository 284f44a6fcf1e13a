#pragma once
// The customer pick (form xxp08xxx, pick_a_cust) and the summary of orders
// (form and screen program xxosrxxx) by name.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::management {

void registerCustomerPick(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::management
