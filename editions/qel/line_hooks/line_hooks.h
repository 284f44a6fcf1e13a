#pragma once
// The QEL hooks of the line toolbar and of line entry: the concept and
// price-catalog pickers and the search box the edition's line-toolbar
// program puts on the size run's toolbar, the product picture toolbar, line
// entry through the edition's catalog screen (saved on OK, the screen's
// additions and deletions undone otherwise), and the hooks that hand their
// work to edition programs (product lines picked and added, availability of
// a list row, season groups).
class QWidget;

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

// The controls the toolbar hooks add, on the toolbar given.
QWidget* ltb_concept(QWidget* toolbar);
QWidget* ltb_sher(QWidget* toolbar);
QWidget* ltb_pricat(QWidget* toolbar);

// lin_edit of the edition: the catalog screen xxlinqel over the working
// lines; with changes, OK saves them, anything else takes the screen's new
// rows out and brings its deleted rows back; the totals follow.
void qel_lin_edit();

void registerLineHooks(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
