#pragma once
// Purging old orders by ship date: deletedate asks for the cut-off date
// (the form xxdtdxxx) and confirms; DeleteOrdersByDate does the work.
//
// Only orders that have gone to head office are purged: an order still
// open or waiting in the outbox stays, and so does an order without a ship
// date, whatever the cut-off. Then the rows of every child table (dtl, drp,
// dts, ems, sps, emb and gat) whose order is gone are removed, and the
// tables are packed.
//
// Before anything is removed, every table taking part is copied (with its
// memo and index files) into the vendor folder's backup\ folder, made when
// missing, as <YYYY-MM-DD-[HH-MM-SS]>-B4DEL_<suffix>.dbf; a copy that fails
// stops the purge with nothing removed. The current order stays current
// (found again by its key after the pack), or there is none when it was
// purged.
#include <cstdint>
#include <string>

namespace kw::management {

// The backup stamp of a moment: "2026-12-21-[04-32-14]".
std::string purgeStamp(int year, int month, int day, int hour, int minute, int second);

// The purge with the cut-off as a Julian day number; answers the number
// of orders purged.
int DeleteOrdersByDate(int32_t cutoff);

void deletedate();

} // namespace kw::management
