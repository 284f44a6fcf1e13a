// The cursor of a browse grid: leaving a cell (its edit stored and
// validated), leaving a row, and entering rows and cells under their rules,
// passing refused ones over in the direction of travel.
#include "runtime/ui/browse/browse_grid.h"

#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_editor.h"
#include "runtime/ui/browse/browse_model.h"
#include "runtime/ui/browse/browse_values.h"
#include "runtime/value/codepage.h"

#include <QTableView>

#include <algorithm>

namespace kw::rt {

namespace {
const char* const kInvalidInput = "Invalid input.";
}

void BrowseGrid::pointAt(int row)
{
    if (row < 0 || row >= model_->rows())
        return;
    WorkArea& a = areas_.at(area_);
    const uint32_t n = model_->recno(row);
    if ((a.eof() || a.recno() != n) && n <= a.reccount())
        a.go(n);
}

bool BrowseGrid::enterRow(int row)
{
    probeRow_ = row;
    pointAt(row);
    const bool ok = rules_.accepts(rowEntry_);
    return ok && !stopping();
}

bool BrowseGrid::enterCell(int col)
{
    pointAt(probeRow_);
    const Column& c = columns_[static_cast<size_t>(col)];
    // The column's own text first; its entry rule may put another.
    setStatusBarText(toQString(c.spec.statusText));
    const bool ok = rules_.accepts(c.when);
    return ok && !stopping();
}

void BrowseGrid::settle(int row, int col)
{
    cur_ = {row, col};
    rowEntered_ = cellEntered_ = true;
    if (row != enteredRow_) {
        enteredRow_ = row;
        rowChanged_ = false;
    }
    pointAt(row);
    showCurrent();
    openEditor();
}

// No cell to go to: the cursor stays, and its cell is entered again so that
// what the rules of the cells tried on the way set up is its own again.
void BrowseGrid::stay()
{
    if (stopping() || cur_.row < 0)
        return;
    probeRow_ = cur_.row;
    pointAt(cur_.row);
    if (cellEntered_)
        enterCell(cur_.col);
    if (stopping())
        return;
    showCurrent();
    openEditor();
}

// A row that takes the cursor but none of whose cells may be entered (a
// subtotal row outside ratio entry) holds it: the cursor stands on the row,
// in no cell. The column's entry rule runs last, so that what it sets up
// (the status line, the keys) is its own.
void BrowseGrid::rest(int row, int col)
{
    probeRow_ = row;
    if (enterCell(col)) {
        settle(row, col);
        return;
    }
    if (stopping())
        return;
    cur_ = {row, col};
    rowEntered_ = true;
    cellEntered_ = false;
    if (row != enteredRow_) {
        enteredRow_ = row;
        rowChanged_ = false;
    }
    pointAt(row);
    showCurrent();
    openEditor();
}

// The cursor comes to column `col` of the row just entered: its cell, the
// row alone when no cell of it may be entered, or nothing (pass it over).
BrowseGrid::Arrival BrowseGrid::arrive(int col)
{
    if (enterCell(col))
        return Arrival::Cell;
    const int n = static_cast<int>(columns_.size());
    for (int c = 0; c < n && !stopping(); ++c)
        if (c != col && enterCell(c))
            return Arrival::None;
    return stopping() ? Arrival::None : Arrival::Row;
}

bool BrowseGrid::landAt(int row, int col)
{
    if (!enterRow(row))
        return false;
    switch (arrive(col)) {
    case Arrival::Cell: settle(row, col); return true;
    case Arrival::Row: rest(row, col); return true;
    case Arrival::None: return false;
    }
    return false;
}

void BrowseGrid::enterAt(int row, int preferredCol)
{
    const int n = static_cast<int>(columns_.size());
    cur_ = {row, std::clamp(preferredCol, 0, std::max(0, n - 1))};
    rowEntered_ = cellEntered_ = editorActive_ = false;
    editor_->hide();
    if (row >= 0 && enterRow(row)) {
        rowEntered_ = true;
        enteredRow_ = row;
        rowChanged_ = false;
        for (int i = 0; i < n; ++i) {
            const int c = (cur_.col + i) % n;
            if (enterCell(c)) {
                settle(row, c);
                return;
            }
            if (stopping())
                return;
        }
        rest(row, cur_.col);
        return;
    }
    showCurrent();
    view_->setFocus();
}

bool BrowseGrid::leaveCell()
{
    if (!editorActive_ || cur_.row < 0)
        return true;
    const Column& c = columns_[static_cast<size_t>(cur_.col)];
    const std::string typed = fromQString(editor_->text());
    const bool changed = editor_->isModified() && typed != entryText_;
    if (!changed && !c.spec.validAlways)
        return true;
    probeRow_ = cur_.row;
    pointAt(cur_.row);
    Value old;
    if (changed) {
        WorkArea& a = areas_.at(area_);
        std::string why;
        const std::optional<Value> v = cellValue(typed, a.table().fieldDef(c.field), in_.settings(), why);
        if (!v) {
            refuse(why);
            editor_->selectAll();
            return false;
        }
        old = a.value(c.field);
        try {
            a.replace(c.field, *v);
        } catch (const RuntimeError& e) {
            refuse(e.what()); // a table that cannot be written: nothing was stored
            editor_->selectAll();
            return false;
        }
    }
    const bool ok = rules_.accepts(c.valid);
    if (!ok || closing_) {
        if (changed && areas_.used(area_)) {
            // A refused edit leaves the field as it was.
            pointAt(cur_.row);
            areas_.at(area_).replace(c.field, old);
        }
        if (stopping())
            return false;
        refuse(rules_.text(c.error, kInvalidInput));
        editor_->selectAll();
        return false;
    }
    if (changed)
        rowChanged_ = true;
    editor_->setModified(false);
    return true;
}

bool BrowseGrid::leaveRow()
{
    if (!rowEntered_ || cur_.row < 0 || rowExit_.empty())
        return true;
    if (!rowChanged_ && !options_.rowExitAlways)
        return true;
    probeRow_ = cur_.row;
    pointAt(cur_.row);
    if (!rules_.accepts(rowExit_)) {
        if (!closing_ && !rules_.failed())
            refuse(rules_.text(rowExitError_, kInvalidInput));
        return false;
    }
    rowChanged_ = false;
    return !closing_;
}

void BrowseGrid::moveAcross(int direction)
{
    if (cur_.row < 0 || !leaveCell())
        return;
    const int n = static_cast<int>(columns_.size());
    if (rowEntered_) {
        probeRow_ = cur_.row;
        for (int c = cur_.col + direction; c >= 0 && c < n; c += direction) {
            if (enterCell(c)) {
                settle(cur_.row, c);
                return;
            }
            if (stopping())
                return;
        }
    }
    // On to the next (or previous) row, from its first (or last) cell.
    if (!leaveRow()) {
        stay();
        return;
    }
    const int first = direction > 0 ? 0 : n - 1;
    for (int r = cur_.row + direction; r >= 0 && r < model_->rows(); r += direction) {
        if (enterRow(r)) {
            for (int c = first; c >= 0 && c < n; c += direction) {
                if (enterCell(c)) {
                    settle(r, c);
                    return;
                }
                if (stopping())
                    return;
            }
            rest(r, first); // every cell refused: the row holds the cursor
            return;
        }
        if (stopping())
            return;
    }
    stay();
}

void BrowseGrid::moveDown(int steps)
{
    if (cur_.row < 0 || steps == 0)
        return;
    const int direction = steps > 0 ? 1 : -1;
    const int target = std::clamp(cur_.row + steps, 0, model_->rows() - 1);
    if (!leaveCell())
        return;
    if (target == cur_.row) {
        stay(); // at the top or the bottom: what was typed is stored, the cursor stays
        return;
    }
    if (!leaveRow()) {
        stay();
        return;
    }
    const int col = cur_.col;
    for (int r = target; r >= 0 && r < model_->rows(); r += direction) {
        if (landAt(r, col) || stopping())
            return;
    }
    // A page further found nothing: the nearest row on the way will do.
    for (int r = target - direction; r != cur_.row; r -= direction) {
        if (landAt(r, col) || stopping())
            return;
    }
    stay();
}

void BrowseGrid::moveTo(int row, int col)
{
    if (row == cur_.row && col == cur_.col && cellEntered_)
        return;
    if (!leaveCell())
        return;
    if (row != cur_.row && !leaveRow()) {
        stay();
        return;
    }
    bool arrived = false;
    if (row != cur_.row || !rowEntered_) {
        arrived = landAt(row, col);
    } else {
        probeRow_ = row;
        switch (arrive(col)) {
        case Arrival::Cell:
            settle(row, col);
            arrived = true;
            break;
        case Arrival::Row:
            rest(row, col);
            arrived = true;
            break;
        case Arrival::None: break;
        }
    }
    if (!arrived && !stopping())
        stay();
}

} // namespace kw::rt
