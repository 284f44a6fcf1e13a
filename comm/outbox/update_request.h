#pragma once
// Two small commands of the exchange of updates: asking head office for a
// complete product update, and forgetting the saved layouts of the lists
// whose definitions arrived today.
namespace kw::comm {

// updat_flag: after the representative agrees, leaves outbox\xxupdate.new
// ("COMPLETE PRODUCT UPDATE FLAG FILE"), which the next session carries to
// head office; an existing request is not written again.
void updat_flag();

// imp_023: for every list-definition file (.023) of the active vendor that
// the import handled today, deletes the saved layout (slv, work area 323)
// of the list it is named after. Tables open before stay open; the others
// are closed again.
void imp_023();

} // namespace kw::comm
