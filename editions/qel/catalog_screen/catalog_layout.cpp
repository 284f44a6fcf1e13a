/*
 * Computes the pane rectangles from sizes and splitter places alone, touching no widget. The
 * splitters are settled first, then the left and right columns are measured from them; later
 * rectangles read earlier ones, so the order of the assignments matters.
 */
#include "editions/qel/catalog_screen/catalog_layout.h"

#include <algorithm>

namespace kw::editions::qel {

namespace {

// Qt's rectangles refuse negative sizes: a pane squeezed to nothing is empty.
QRect box(int left, int top, int width, int height) { return {left, top, std::max(0, width), std::max(0, height)}; }

} // namespace

CatalogLayout layOutCatalog(const CatalogPlaces& p)
{
    CatalogLayout l;
    const int w = p.container.width();
    const int h = p.container.height();
    if (w == 0)
        return l;
    l.valid = true;
    constexpr int m = kCatalogMargin;

    l.vertical = box(p.vertical.x(), m, p.vertical.width(), h - 2 * m);
    const int vLeft = l.vertical.x();
    const int vTop = l.vertical.y();
    const int vRight = vLeft + l.vertical.width();
    l.horizontal = box(vRight, p.horizontal.y(), w, p.horizontal.height());
    l.treeSplitter = box(m, p.treeSplitter.y(), vLeft - m, p.treeSplitter.height());

    const int treeLeft = m;
    l.logo = box(3 * m, vTop, p.logo.width(), p.logo.height());
    l.label = box(3 * m + p.logo.width() + 2 * m, vTop, vLeft - treeLeft - l.vertical.width() - p.logo.width() - 4 * m,
                  p.labelHeight);
    l.search = box(m, vTop + p.labelHeight, vLeft - treeLeft, p.searchHeight);
    // The terms in top and height cancel out, so the tree ends exactly at the top edge of the tree
    // splitter.
    l.tree = box(treeLeft, vTop + p.labelHeight + p.searchHeight + m, vLeft - m,
                 l.treeSplitter.y() - p.labelHeight - p.searchHeight - 2 * m);

    const int productsTop = vTop;
    // The height leaves room for the availability label and grid: with the bar at 400, top 3,
    // label 20 and grid 100, the pane is 277 high and ends at 280, and the grid runs from 300 to
    // the bar.
    l.products = box(vRight, productsTop, w - vRight - m,
                     l.horizontal.y() - productsTop - p.gridHeight - p.availabilityLabelHeight);
    l.productsCaption = box(0, 0, l.products.width(), kCatalogCaptionHeight);
    const int productsBottom = l.products.y() + l.products.height();
    l.grid = box(l.products.x(), productsBottom + p.availabilityLabelHeight, l.products.width(), p.gridHeight);
    l.availabilityLabel = box(vLeft + 6 * m, l.grid.y() - p.availabilityLabelHeight, 0, p.availabilityLabelHeight);

    const int itemsTop = l.horizontal.y() + l.horizontal.height();
    // With h = 600 and the bar's lower edge at 405, the height is 600 - 405 - 3 - 50 = 142.
    l.lineItems = box(l.products.x(), itemsTop, l.products.width(), h - itemsTop - m - kOptionsSpace);
    l.lineItemsCaption = box(0, 0, l.lineItems.width(), kCatalogCaptionHeight);
    l.prompt = box(vLeft + 20, p.optionsTop + 15, 0, 0);

    const int pictureTop = l.treeSplitter.y() + l.treeSplitter.height();
    l.picture = box(m, pictureTop, l.treeSplitter.width(), l.vertical.height() - pictureTop);
    return l;
}

} // namespace kw::editions::qel
