#pragma once
// Where the panes of the catalog line-entry screen go, from the size of its
// base container and the places of its three splitters: the left column
// (logo and label, search box, tree, picture) left of the vertical bar, the
// right column (products, availability, line items) right of it. Margin 3;
// the 50 pixels and the margin below the line-items pane are the options
// strip's.
#include <QRect>
#include <QSize>

namespace kw::editions::qel {

inline constexpr int kCatalogMargin = 3;
inline constexpr int kOptionsSpace = 50;

// What the layout reads: the container, the splitters as they stand, the
// sizes of the fixed elements and the top of the options strip.
struct CatalogPlaces {
    QSize container;
    QRect vertical;                  // VerticalSplitter
    QRect horizontal;                // HorizontalSplitter
    QRect treeSplitter;              // HorizontalTreeViewSplitter
    QSize logo;                      // imgPlonet
    int labelHeight = 0;             // lblCatalogs
    int searchHeight = 0;            // cnt_sherlock
    int gridHeight = 0;              // Grd_avail
    int availabilityLabelHeight = 0; // lblAvailability
    int optionsTop = 0;              // cntOptions
};

struct CatalogLayout {
    bool valid = false; // false: a container of width 0, nothing moves
    QRect vertical, horizontal, treeSplitter;
    QRect logo, label, search, tree;
    QRect products, productsCaption;
    QRect grid, availabilityLabel;
    QRect lineItems, lineItemsCaption;
    QRect prompt; // its top left only; the size stays
    QRect picture;
};

// Height of the caption strips inside the products and line-items panes.
inline constexpr int kCatalogCaptionHeight = 34;

CatalogLayout layOutCatalog(const CatalogPlaces& p);

} // namespace kw::editions::qel
