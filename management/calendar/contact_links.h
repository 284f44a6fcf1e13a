#pragma once
// The contact-link row of a customer (work area 62, uni): one row per
// cross-vendor id u_id, naming the latest call, meeting, to-do and note
// chosen for that customer by four columns per kind, <prefix>_id,
// <prefix>date, <prefix>time and <prefix>regard, prefixes nc, nm, nt, nn.
// Every column is also a global value of its name, holding the current
// customer's link; the current customer is the one whose u_id is m.nu_id.
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::management {

struct LinkColumns {
    std::string id, date, time, regard;
};

// The columns of kind 1-4; another kind is an invalid argument.
LinkColumns linkColumns(int kind);

// What a link copies from its item.
struct LinkedItem {
    rt::Value cm_id, date, time, regard;
};

// The current customer's row, appended holding only its u_id when it is
// missing; the pointer of work area 62 is left on it. False, and nothing
// changed, when no customer is current (m.nu_id empty).
bool goCurrentLinkRow();

// The kind's four columns of the current customer's row get the item (or
// become empty with nothing), and the four global values follow them.
// False when no customer is current.
bool writeCurrentLink(int kind, const LinkedItem* item);

// After an item was edited: the row of its customer that links it (u_id and
// the kind's id equal to the item's) takes its new date, time and subject;
// when that row is the current customer's, the four global values follow.
// No such row changes nothing. Work area 62 keeps its pointer.
void followItemEdit(int kind, std::string_view u_id, const LinkedItem& item);

} // namespace kw::management
