#pragma once
// The edition's season groups and the representative's choice of them.
//
// A season group is a GROUP1 code of the season availability file
// yyavbsea.dbf (xxyasQel writes it from the product availability); a
// catalog line belongs to the groups of the file's rows with its style and
// colour. The file is the dictionary's work area 58 (alias yas), so stored
// lists can be built over it.
//
// The choice lives in gclstseason, the edition's selected seasons: the
// chosen codes, trimmed, in code order, separated by commas ("FA26,SP27");
// empty is no choice. Lists that follow the choice read it from there when
// they are built (the concept picker builds its list each time it gets the
// focus). Two programs set it: xxssgqel (the representative tags groups)
// and xxASGQel (every group, or the current catalog line's).
#include <optional>
#include <string>
#include <vector>

namespace kw::editions::qel {

inline constexpr const char* kChosenSeasons = "gclstseason";
inline constexpr int kSeasonArea = 58;

struct StyleColour {
    std::string scode;
    std::string ccode;
};

// The season availability file, made through xxyasQel when it is not there;
// nullopt when even that leaves none.
std::optional<std::string> seasonFile();

// The distinct groups, sorted, of every row of the file or only of the rows
// of that style and colour; blank codes and deleted rows left out. A file
// that is not there is made through xxyasQel first.
std::vector<std::string> seasonGroups(const std::optional<StyleColour>& of = std::nullopt);

// gclstseason as codes (none when it is not a text).
std::vector<std::string> chosenSeasonGroups();
// Puts the codes into gclstseason (declared when it is not there yet).
void chooseSeasonGroups(const std::vector<std::string>& groups);

} // namespace kw::editions::qel
