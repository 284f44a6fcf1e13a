#pragma once
// The work on the tagged orders of the reassign screen (xxr09xxx) and the
// orphaned-orders screen (xxo09xxx) once a customer was picked for them.
// Both walk the order list cursor xxorders in list order and act on every
// row whose f1 begins with the tag marker; the order header is found by its
// key (f3) when it is written, so a header deleted or moved meanwhile is
// never written over another one: such rows are left alone and reported.
#include "management/customer_pick/customer_rows.h"

namespace kw::management {

// Mode R. With m.oc 1: asks "_0240SBOJV" (into m.oc); on Yes writes every
// tagged order back from its values with the picked customer's key, unless
// the edition's xxrea<v_id> answers false, which ends the work at once.
// Then (also after Cancel or No) the reassign list is built again from
// ven.varr_r09, its pointer set to 1 and the reassign screen refreshed.
// False when the edition stopped the work (the list is then left as it is).
bool ord_reasign(const CustomerRow& picked);

// Mode O. With m.oc 1: asks "_0240SH4XA" (into m.oc); on Yes gives every
// tagged order the picked customer's key and clears its orphan flag
// (xxora<v_id> answering false ends the work at once) and takes the tagged
// rows out of the list. Then, confirmed or not: an emptied list shows the
// one row "No More Orphaned Orders..." and is disabled; the search ends and
// the orphans screen is refreshed. False when the edition stopped the work.
bool orphasign(const CustomerRow& picked);

} // namespace kw::management
