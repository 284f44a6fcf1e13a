#pragma once
// cst_update: the end of editing a customer, run after the customer form
// has closed with m.src and the edited values as the form left them. Save
// writes the values into the customer's record (a new customer is appended
// first with a key carrying the computer code, and becomes current with no
// current order), marks the customer as not yet sent and makes it current
// and active; Refresh and Cancel throw the edits away by reloading the
// current customer's values.
//
// For a new customer the caller sets m.new true before the form opens, so
// that the guarded write does not check the key of the appended record.
namespace kw::management {

void cst_update(bool newCustomer);

} // namespace kw::management
