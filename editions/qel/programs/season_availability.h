#pragma once
// xxyasQel: writes the season availability file yyavbsea.dbf in the vendor
// folder, one row per season group, style, colour and dimension of the
// product availability's style-colour rows (type "2") when that table is
// open in its work area, and an empty table otherwise, so the concept
// picker of the line toolbar finds the file from then on.
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// Where the file is: the availability folder avc_path, else the vendor
// folder (its path as the language spells it).
std::string seasonAvailabilityFile();

// The file written.
std::string writeSeasonAvailability();

void registerSeasonAvailability(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
