#pragma once
// Vendor set-up: brings the active vendor's data into use, in a fixed order
// of steps, at every pass of the vendor loop and again whenever the
// vendor's tables were closed within a pass (an import, a session with head
// office, a backup or index rebuild from the menu, the logo screen). Every
// step is safe to repeat: open tables are reused, global values declared
// again, update flags are gone after their first run.
//
// Afterwards the vendor's tables are open, their relations set, the global
// values of the customers and order headers declared and blank, no customer
// or order is current (nrecno and orecno 0), and the hook list, the
// customer list and the size-run selection clauses are in place.
namespace kw::core {

// ven_setup, in this order: developer mode, version, title, the hook list
// (and the edition's hook library made callable by bare name), work area 96
// closed, ven_update, the representative, title again, ven_updb36,
// ach_purge, ven_opndbf, ven_relate, classmaker, ven_initia, ven_arrays,
// ven_cursor, ivforexp. Routines of other subsystems are called by name.
void ven_setup();

// ven_opndbf: customers (8), order headers (9) and order lines (11) opened
// with their deleted rows removed for good, blank global values for the
// fields of 8 and 9, the orphan flags eof_cst of the headers, the hooks
// ven_drp and ven_opn, field rights (21) and, when the vendor code folder
// has them, the main-screen panes (301). A table the set-up cannot go on
// without that is missing stops it with an error naming the file.
void ven_opndbf();
// Every order header's eof_cst: true when no visible customer row has its
// n_id (the customer is missing or deleted), else false.
void markOrphanedOrders();
// ven_relate: status _01U0N4A2P, then the hook ven_rel.
void ven_relate();
// ven_initia: the stored preferences prf*, blank contact-link values (62),
// the edition's xxini<v_id>, the working line table (12) with
// glsizescalespreadfieldsexist, nrecno and orecno 0.
void ven_initia();
// ven_arrays: the hook ven_arr, then the customer list of varr_p08.
void ven_arrays();

// xxopen, then an error naming the table's file when the area stayed empty
// (for the tables a step cannot go on without); the table is selected.
void openRequiredTable(int workArea);

} // namespace kw::core
