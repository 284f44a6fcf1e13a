#pragma once
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::management {

// ord_delete and its screen program xxd09xxx, del_recs, deletedate,
// DeleteOrdersByDate, orph_asign and the form xxo09xxx.
void registerOrderDelete(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

} // namespace kw::management
