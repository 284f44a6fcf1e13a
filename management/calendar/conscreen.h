#pragma once
// conscreen: the current customer's latest call, meeting, to-do or note
// (kind 1-4) chosen in the pick list xxpickcm and written into the
// customer's contact-link row: OK on a row links that item with its present
// date, time and subject; Clear, or OK with no row chosen, empties the
// kind's link; Cancel writes nothing. The global link values follow the
// row. Without a current customer (m.nu_id empty) nothing opens.
namespace kw::management {

void conscreen(int kind);

} // namespace kw::management
