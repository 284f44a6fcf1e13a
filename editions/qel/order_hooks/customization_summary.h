#pragma once
// The caption of a customization column of the QEL size run: whether none,
// some or all of the order's item rows carry a tape for customization n.
#include <string>

namespace kw::editions::qel {

// scr_emb: "EMB <n> - None", "EMB <n> - All" or "EMB <n> - Some", counted
// over the working lines (12); the selected work area stays. n is 1 to 9.
std::string scr_emb(int n);

} // namespace kw::editions::qel
