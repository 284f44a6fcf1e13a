#pragma once
// xxHsvQel, the QEL program to which the order header form, the drop-ship
// form and the confirmation-contact form hand their Save, Refresh, Cancel
// and contact picks, and through which a new order started from a product
// list gets the list's products as its lines.
//
// The forms never close themselves on Save: this program closes the form
// (found under its own name, as DO FORM holds it) once the work is done,
// and answers whether it was. A header is complete when it has an order
// type and a start date, and its cancel date, when given, is not before
// the start date; an incomplete header is named in a message and the form
// stays open.
//
// The drop-ship address is a row of work area 13 keyed by the order. For a
// new order, which has no key while its header form is open, the address
// stays in the order's values until the order is written, and the new-order
// hook stores it then (storeDropShip).
#include "runtime/value/value.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// The main entry: word, and the form where the caller passes it.
rt::Value xxHsvQel(std::string_view word, const rt::Value& form);

// What a header lacks, one short text each; empty when it is complete.
std::vector<std::string> headerProblems();

// Writes the order's drop-ship values into its row of work area 13 (a new
// row when it has none); nothing for an order without a key or an address.
void storeDropShip();
// Removes the order's drop-ship row and blanks the address values.
void clearDropShip();

// GETADDVALS: the picked row of the head-office contacts ("HQCONTACTS") or
// of the previous contacts ("PRECONTACTS") into the contact values.
bool getAddVals(std::string_view kind);

// savelist: the products of the list m.oxvln_name become lines of the
// current order (work area 11), one line per product found in the catalog;
// products it has already are not added again. Answers how many were added.
int saveList();

void registerHeaderSave(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
