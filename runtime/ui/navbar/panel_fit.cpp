/*
 * Computes how many whole large buttons fit in the bar and where the splitter above them goes.
 */
#include "runtime/ui/navbar/panel_fit.h"

#include <algorithm>

namespace kw::rt {

int roomForButtons(const BarMetrics& m)
{
    const int panel = m.height - m.overflowHeight - m.splitterThickness - m.titleHeight - m.minimumPageHeight;
    // With the default sizes, height 300 leaves 181 pixels, which hold 5 buttons.
    return m.buttonHeight > 0 ? std::max(panel / m.buttonHeight, 0) : 0;
}

PanelFit fitButtons(const BarMetrics& m, int wanted, int pages)
{
    const int n = std::clamp(std::min(wanted, pages), 0, roomForButtons(m));
    return {n, m.height - m.overflowHeight - n * m.buttonHeight - m.splitterThickness};
}

PanelFit adjustToSplitter(const BarMetrics& m, int splitterTop, int pages)
{
    const int panel = m.height - m.overflowHeight - splitterTop - m.splitterThickness;
    // Rounds up: a panel of 33 pixels with 32-pixel buttons asks for 2.
    const int wanted = panel <= 0 ? 0 : (panel + m.buttonHeight - 1) / m.buttonHeight;
    return fitButtons(m, wanted, pages);
}

} // namespace kw::rt
