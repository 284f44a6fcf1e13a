// The keys of a browse grid: pressed ones arrive through the event filter,
// typed ones are taken from the keyboard buffer; both end in process().
#include "runtime/ui/browse/browse_grid.h"

#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_editor.h"
#include "runtime/ui/browse/browse_model.h"
#include "runtime/ui/browse/browse_values.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/qt_keys.h"
#include "runtime/value/codepage.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace kw::rt {

// Returning true here ends the event, so the watched widget never sees it. The window's close is
// tested ahead of the open_ check, and the other watched objects count only while the grid is
// open.
bool BrowseGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host_) {
        if (event->type() == QEvent::Close && open_) {
            // The window stays up in every case: closeByBox() decides what follows, and a close
            // that comes while a rule runs or keys drain is dropped, not queued.
            event->ignore();
            if (!busy_ && !draining_)
                closeByBox();
            return true;
        }
        return false;
    }
    if (!open_)
        return false;
    if (watched == editor_ || watched == view_) {
        if (event->type() == QEvent::KeyPress)
            return keyPressed(static_cast<QKeyEvent*>(event));
        // A key binding (or a menu choice) ran without the grid seeing its
        // key: the release, or the focus coming back, tells it to look at
        // what the code changed.
        if ((event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusIn) && !busy_ && !draining_) {
            afterStep();
            drain();
        }
        return false;
    }
    if (watched == view_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* me = static_cast<QMouseEvent*>(event);
            const QModelIndex idx = view_->indexAt(me->position().toPoint());
            if (idx.isValid() && !busy_ && !draining_) {
                {
                    // Busy has a block of its own because afterStep() and drain() return at once
                    // while busy_ is set.
                    Busy busy(*this);
                    moveTo(idx.row(), idx.column());
                }
                afterStep();
                drain();
            }
            // A press is kept from the view even off a cell or in a busy grid, so only moveTo(),
            // with its leave and entry rules, changes the current cell.
            return true;
        }
        case QEvent::MouseButtonDblClick: return true;
        default: return false;
        }
    }
    return false;
}

bool BrowseGrid::keyPressed(QKeyEvent* event)
{
    const KeyStroke stroke = strokeOfKeyEvent(*event);
    if (stroke.label.empty() && !stroke.text)
        return false; // a modifier key alone
    keyboard().noteKey(stroke);
    if (busy_ || draining_) {
        // A key handed on while a rule waits: it comes next, in order.
        held_.push_back(stroke);
        return true;
    }
    // The order matters: process() moves or types, afterStep() catches up with what rules changed
    // or finishes a close, and drain() then takes the keys that came meanwhile.
    process(stroke, event);
    afterStep();
    drain();
    return true;
}

// A null event means the key came from held_ or the keyboard buffer; the editor is then given a
// key press built from the stroke.
void BrowseGrid::process(const KeyStroke& stroke, QKeyEvent* event)
{
    if (!open_ || closing_)
        return;
    Busy busy(*this);
    const std::string& k = stroke.label;
    if (k == "ESC") {
        finish(BrowseOutcome::Escape);
    } else if (k == "UPARROW") {
        moveDown(-1);
    } else if (k == "DNARROW") {
        moveDown(1);
    } else if (k == "PGUP" || k == "PGDN") {
        const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
        // One row less than fits, so a page keeps a row of the last one: a viewport 400 high with
        // rows of 20 gives 400 / 20 - 1 = 19. Both lower bounds of 1 matter, against dividing by
        // zero and against a step of zero.
        const int page = std::max(1, view_->viewport()->height() / rowHeight - 1);
        moveDown(k == "PGUP" ? -page : page);
    } else if (k == "TAB" || k == "ENTER") {
        moveAcross(1);
    } else if (k == "BACKTAB") {
        // With the editor active, an arrow leaves the cell only from the matching edge of the
        // text; elsewhere it falls through to the last branch and moves inside the editor.
        moveAcross(-1);
    } else if ((k == "RIGHTARROW" || k == "LEFTARROW") &&
               (!editorActive_ || editor_->atEdge(k == "RIGHTARROW" ? 1 : -1))) {
        moveAcross(k == "RIGHTARROW" ? 1 : -1);
    } else if (editorActive_) {
        if (event) {
            editor_->type(event);
        } else {
            const auto press = keyEventOfStroke(stroke, QEvent::KeyPress);
            editor_->type(press.get());
        }
    }
}

// Held keys go before buffered ones. While draining_ is set, a nested call returns at once and
// keyPressed() only queues, so keys are handled one at a time and in order.
void BrowseGrid::drain()
{
    if (draining_ || busy_ || !open_)
        return;
    draining_ = true;
    while (open_ && !closing_ && !rules_.failed()) {
        KeyStroke stroke;
        if (!held_.empty()) {
            stroke = held_.front();
            held_.pop_front(); // the bindings have seen it already
        } else if (std::optional<KeyStroke> next = keyboard().takeNext()) {
            stroke = *next;
            keyboard().noteKey(stroke);
            bool taken = false;
            try {
                taken =
                    keyBindings().dispatch(stroke) || (!stroke.label.empty() && menus().dispatchShortcut(stroke.label));
            } catch (...) {
                reportUiError(std::current_exception());
                // A binding that threw still counts as having taken the key, otherwise the grid
                // would act on it as well.
                taken = true;
            }
            if (taken) {
                afterStep();
                continue;
            }
        } else {
            break;
        }
        process(stroke, nullptr);
        afterStep();
    }
    // Cleared before the last afterStep(), which completes a pending close only when nothing is
    // draining.
    draining_ = false;
    afterStep();
}

void BrowseGrid::afterStep()
{
    if (busy_)
        return;
    if (open_ && !closing_ && rules_.failed()) {
        finish(BrowseOutcome::Released); // the kept error goes to whoever runs the grid
    } else if (open_ && !closing_) {
        try {
            if (!areas_.used(area_))
                throw RuntimeError(err::NoTableOpen, "No table is open in the current work area.");
            // A changed row list needs the full refresh, run under Busy so that events it causes
            // start no new step; otherwise only the shown values are checked.
            if (refreshPending_ || model_->rowsStale()) {
                refreshPending_ = false;
                Busy busy(*this);
                doRefresh();
            } else {
                model_->refreshShown();
            }
            pointAt(cur_.row);
            areas_.select(area_);
            // Text the user has begun to change is left alone. entryText_ moves along with the
            // editor because leaveCell() compares the typed text with it.
            if (editorActive_ && !editor_->isModified()) {
                // A rule changed the cell under the editor: show what it holds.
                const Column& c = columns_[static_cast<size_t>(cur_.col)];
                WorkArea& a = areas_.at(area_);
                const std::string now = cellText(a.value(c.field), &a.table().fieldDef(c.field), in_.settings());
                if (now != entryText_) {
                    entryText_ = now;
                    editor_->setText(toQString(now));
                    editor_->setModified(false);
                    editor_->selectAll();
                }
            }
        } catch (...) {
            rules_.keep(std::current_exception());
            finish(BrowseOutcome::Released);
        }
    }
    // A close asked for in the middle of a step or a drain waits for the outermost call to get
    // here.
    if (closing_ && !draining_ && !busy_)
        completeClose();
}

} // namespace kw::rt
