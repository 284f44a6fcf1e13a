#pragma once
// How the navigation bar divides its height: the title at the top, the page
// area, the bar's own splitter, a panel of whole large buttons and the
// overflow strip at the bottom.
namespace kw::rt {

struct BarMetrics {
    int height = 0; // of the whole bar
    int titleHeight = 33;
    int splitterThickness = 6;
    int overflowHeight = 32;
    int buttonHeight = 32;
    int minimumPageHeight = 48;
};

struct PanelFit {
    int largeButtons = 0; // shown in the panel; the other pages go to the overflow strip
    int splitterTop = 0;
};

// The most large buttons the bar has room for while the page area keeps its
// minimum height.
int roomForButtons(const BarMetrics& m);

// The panel with `wanted` large buttons (fewer when there are fewer pages or
// less room), the splitter right above it.
PanelFit fitButtons(const BarMetrics& m, int wanted, int pages);

// Where the splitter was left: up to the nearest place where the panel
// holds whole buttons, within the pages and the room there is.
PanelFit adjustToSplitter(const BarMetrics& m, int splitterTop, int pages);

} // namespace kw::rt
