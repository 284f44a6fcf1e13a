#pragma once
// amd: add (m.amd 1), modify (2) or delete (3) one contact item of kind 1-4
// of the current customer, from the customer's pick list (array xxcmstuff,
// pointer m.xxcm). Add opens the editor xxeditcm on a blank item of the
// customer (u_id = m.nu_id, m.new on) and, once it was saved, enables
// Modify, Delete and OK on the screen in front. Modify opens the editor on
// the chosen item. Delete asks, marks the item deleted, builds the list
// again with no row chosen and disables Modify, Delete, Cancel and Clear.
// The editor's caption names the kind (m.wintitle). The screen in front is
// redisplayed afterwards. Modify and Delete with no row chosen do nothing;
// any other m.amd only redisplays.
//
// amds: modify of the item chosen in a library calendar list (the row
// m.xxsh of the window m.selem .. m.eelem of xxschedule) through xxeditcm
// with the from-calendar flag; after a Save the array and its window are
// built again and the item is chosen again when the window still holds it.
namespace kw::management {

void amd(int kind);
void amds();

} // namespace kw::management
