#pragma once
// xxLadQel, lines for a season selection: every orderable catalog product
// that the season availability file yyavbsea.dbf (written by xxyasQel)
// lists for the order's season group m.oxseagrp becomes a working line of
// the order the way a tick of the catalog screen adds one (no units,
// marked newitem). Style and colour make the line, so the dimensions of
// one product give one line; products the working lines hold already, and
// products the catalog does not offer, are not added.
//
// The four arguments, in the order the line-adding hook passes them:
// - vendor (m.va_id): the vendor whose catalog and season file are used;
//   blank means the active vendor, and any other vendor is refused (the
//   working lines are an order of the active vendor's);
// - last time (m.last_time): this call ends a run of calls that add lines
//   in bunches; the order is totalled now;
// - in bunches (m.in_bunches): the call is one of such a run; the order is
//   not totalled until the last one;
// - all groups (m.all_groups): every season group of the file, not only
//   the order's.
// Outside a run the order is totalled whenever a line was added.
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

struct SeasonSelection {
    std::string vendor;
    bool lastTime = false;
    bool inBunches = false;
    bool allGroups = false;
};

// The number of lines added.
int addSeasonLines(const SeasonSelection& selection);

void registerSeasonLines(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
