#pragma once
// The QEL hooks of the vendor set-up: the edition's extra tables, the
// relations of the working lines, its lists, and two small table services
// its programs call.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// ven_opn: the edition's extra tables, opened through xxopen in this order.
void ven_opn();
// ven_rel: working lines to catalog lines on x_id, catalog lines to size
// scales on z_id.
void ven_rel();
// ven_arr: the edition's thirteen lists.
void ven_arr();
// open_cst: false opens work area 308, true closes it (nothing when shut).
void open_cst(bool close);

void registerSetupHooks(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
