#pragma once
// The QEL size run's own cells: the customization cells (their text, entry
// and keys), the leg cell, the window title and the block conditions with
// the gender.
#include <string>
#include <string_view>

namespace kw::editions::qel {

// itt_emb: "N/A" on an item row whose customization is not allowed; else
// nothing without a tape; else the first 20 characters of the tape, the
// colour direction and the placement, trimmed, joined by "," in lower case.
std::string itt_emb(std::string_view tape, std::string_view placement, std::string_view colour, bool allowed);

// iwemb and iwleg: the entry rules of customization cell n and of the leg
// cell; true when the current row's cell may be edited.
bool iwemb(int n);
bool iwleg();

// itt_title: the size run's window title.
std::string itt_title();

// itt_ivf12 and itt_ivf89: the block conditions 1, 2, 8 and 9 with the
// gender of the block.
void itt_ivf12();
void itt_ivf89();

} // namespace kw::editions::qel
