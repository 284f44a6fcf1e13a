#pragma once
// pick_a_cust: the customer pick in the tagger screen (list view
// "CUSTOMERS" over the customer list cursor xxclients, pick mode). Cancelled,
// it answers false and changes nothing. A picked key that no customer has
// any more changes nothing and answers false. Otherwise there is no current order and:
// - cloning: the picked customer becomes current for the clone when the
//   edition's customer check allows it, else the customer before comes back
//   and the clone ends;
// - a plain pick (no flags): the customer becomes current and active, and
//   New Order (button 2) leaves the main window the request to start a new
//   order for it;
// - the assign flag alone: nothing more; the caller finds the pick in
//   m.oc 1 and on the cursor's row.
#include <string>

namespace kw::management {

bool pick_a_cust(bool assign, bool cloning, bool planning);

// The key in "<pick>key</pick>" of a tagger result beginning with "OK"; ""
// when there is none.
std::string pickedKey(const std::string& taggerResult);

} // namespace kw::management
