/*
 * Shows the session log as a read-only table and borrows the status line for error texts. showRows
 * rebuilds the whole table from the log and keeps the errors in a parallel list, which
 * currentMoved consults when the current cell changes.
 */
#include "comm/session/session_grid.h"

#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"

#include <QHeaderView>
#include <QTime>

namespace kw::comm {

namespace {

constexpr int kStatusColumn = 3;

// Keeps only the time within the day: three whole days plus 3,661,000 ms gives "01:01:01". Zero or
// less gives an empty cell.
QString timeOfDay(int64_t ms)
{
    if (ms <= 0)
        return {};
    // Date-times are local times in milliseconds from Julian day 0.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms % rt::kMsPerDay)).toString(QStringLiteral("hh:mm:ss"));
}

QColor colourOf(int state)
{
    if (state == 0)
        return QColor(0, 0, 255);
    return state > 0 ? QColor(0, 0, 0) : QColor(255, 0, 0);
}

} // namespace

SessionGrid::SessionGrid(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("Grid1"));
    setColumnCount(4);
    setHorizontalHeaderLabels(
        {QStringLiteral(" Time"), QStringLiteral(" Event"), QStringLiteral(" Filename"), QStringLiteral(" Status")});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(1, 240);
    setColumnWidth(2, 170);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    // The current cell looks like every other cell of its row.
    setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { currentMoved(row, column); });
}

// Replaces all rows, so the caller passes the complete log and not just the new part.
void SessionGrid::showRows(const std::vector<SessionRow>& rows)
{
    // Rebuilding can move the current cell; with signals blocked, that does not reach
    // currentMoved.
    const QSignalBlocker quiet(this);
    setRowCount(static_cast<int>(rows.size()));
    errors_.clear();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const SessionRow& row = rows[static_cast<size_t>(r)];
        // Index in errors_ equals table row, which currentMoved relies on.
        errors_.push_back(row.error);
        const QString cells[4] = {timeOfDay(row.when), rt::toQString(row.event), rt::toQString(row.fileName),
                                  rt::toQString(row.status)};
        QFont font = this->font();
        font.setBold(row.state <= 0);
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setForeground(colourOf(row.state));
            item->setBackground(Qt::white);
            item->setFont(font);
            // The table takes ownership of the item and deletes the one it replaces.
            setItem(r, c, item);
        }
    }
    resizeColumnToContents(0);
    // Keeps the latest appended row in view.
    if (!rows.empty())
        scrollToBottom();
}

void SessionGrid::currentMoved(int row, int column)
{
    // The resting text comes back first; otherwise moving from one failed row to another would
    // string their errors together.
    if (showingError_) {
        rt::ui().setStatus(restingStatus_);
        showingError_ = false;
    }
    // Row is -1 when no cell is current, so it is checked before it is used as an index.
    if (column != kStatusColumn || row < 0 || row >= static_cast<int>(errors_.size()) ||
        errors_[static_cast<size_t>(row)].empty())
        return;
    rt::ui().setStatus(rt::ui().status() + " " + errors_[static_cast<size_t>(row)]);
    showingError_ = true;
}

} // namespace kw::comm
