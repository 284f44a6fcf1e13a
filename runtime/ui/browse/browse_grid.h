#pragma once
// The browse grid: an editable, keyboard-first grid over the table of a work
// area, in the area's order and through its filter.
//
// The cursor stands on one cell. Before it enters a row the row-entry rule
// is asked, before it enters a cell the column's When rule; a refusal passes
// the row or cell over in the direction of travel (Right and Left, Tab and
// Backtab, and Enter, go on to the next or previous row at the ends of a
// row). A row the row rule lets in but none of whose cells may be entered
// (a subtotal row outside ratio entry) holds the cursor, in no cell; so does
// a refused row the grid opens on, until the cursor leaves it. Keys that
// find nowhere to go leave the cursor where it is, its cell's entry rule run
// again. Leaving a cell that was typed into writes the value through the
// table engine and runs the column's Valid rule; a refusal puts the old
// value back, keeps the cursor and the typed text in the cell and shows the
// column's error text (default "Invalid input.") in the wait window.
// Leaving a row that was changed runs the row-exit rule.
//
// Keys reach the grid pressed or typed: keys put into the keyboard buffer
// are processed in order, each as if pressed (key bindings first, then the
// grid), so a rule may type keys that move the cursor. LASTKEY() is the key
// being processed while rules run. Esc closes the grid, dropping what was
// typed into the current cell; the window's close box stores it first.
//
// The grid is a screen object: properties added at run time (AddProperty),
// Refresh(), Release(), the status line (StatusBarText) and the row colours
// (DynamicBackColor, DynamicForeColor: expressions giving a colour number,
// evaluated on each row) are reached by name through the object bridge.
#include "runtime/ui/browse/browse_options.h"
#include "runtime/ui/browse/browse_rules.h"
#include "runtime/ui/key_label.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QLabel;
class QTableView;
class QValidator;

namespace kw::rt {

class BrowseEditor;
class BrowseModel;
class Interpreter;
class WorkAreas;

class BrowseGrid final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString StatusBarText READ statusBarText WRITE setStatusBarText)
    Q_PROPERTY(QString DynamicBackColor READ dynamicBackColor WRITE setDynamicBackColor)
    Q_PROPERTY(QString DynamicForeColor READ dynamicForeColor WRITE setDynamicForeColor)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool ReadOnly READ readOnly)

public:
    // A grid over the table open in `area`. The columns are checked and the
    // rules compiled here: syntax errors (10), unknown fields (47), no table
    // open (52) and options that are not available are thrown before
    // anything is shown.
    BrowseGrid(Interpreter& in, WorkAreas& areas, int area, BrowseOptions options);
    ~BrowseGrid() override;

    // Shows the grid and runs until it is closed; keys already typed are
    // processed first. The grid runs its own event loop but leaves the other
    // windows usable, so that the menus and toolbars put up for it work: the
    // caller disables what must not run meanwhile. An error a rule raised
    // that the error handler did not take closes the grid and is thrown
    // from here.
    BrowseOutcome run();
    // Shows the grid and enters its first cell without waiting; the grid is
    // then driven by the event loop (takeError() gives a kept error).
    void open();
    bool isOpen() const noexcept { return open_; }
    std::optional<BrowseOutcome> outcome() const noexcept { return outcome_; }
    std::exception_ptr takeError() { return rules_.takeError(); }

    // Reads the rows again (order, filter, new rows) and repaints; the cursor
    // stays on its record while that is still shown.
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void AddProperty(const QString& name, const QVariant& value);
    // Closes the grid (outcome Released); what was typed into the cell is dropped.
    Q_INVOKABLE void Release();

    QString statusBarText() const;
    void setStatusBarText(const QString& text);
    QString dynamicBackColor() const { return backColor_; }
    void setDynamicBackColor(const QString& expression);
    QString dynamicForeColor() const { return foreColor_; }
    void setDynamicForeColor(const QString& expression);
    QString caption() const;
    void setCaption(const QString& caption);
    bool readOnly() const noexcept { return options_.noEdit; }

    // Where the cursor stands: the record, the column (0-based), and whether
    // its cell was entered (false while a row holds the cursor in no cell).
    uint32_t currentRecno() const;
    int currentColumn() const noexcept { return cur_.col; }
    bool cellEntered() const noexcept { return cellEntered_; }
    QTableView* table() const noexcept { return view_; }
    BrowseEditor* cellEditor() const noexcept { return editor_; }
    BrowseModel* model() const noexcept { return model_; }
    // The widget a pressed key goes to: the editor while the cell is typed
    // into, else the table.
    QWidget* keyTarget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Column {
        BrowseColumn spec;
        int field = -1; // index in the table; -1: calculated or related
        CompiledRule when, valid, error;
        bool editable = false;
        QValidator* validator = nullptr; // owned by the grid
        int maxLength = 32767;
        bool alignRight = false;
    };
    struct Cell {
        int row = -1; // position among the shown rows
        int col = 0;
    };
    // Marks the grid as moving its cursor: a refresh waits, a close waits.
    class Busy {
    public:
        explicit Busy(BrowseGrid& g) : g_(g) { ++g_.busy_; }
        ~Busy() { --g_.busy_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        BrowseGrid& g_;
    };

    void buildColumns();
    void buildWidgets();
    QWidget* frameWindow() const;

    // keys (browse_grid_keys.cpp)
    bool keyPressed(QKeyEvent* event);
    void process(const KeyStroke& stroke, QKeyEvent* event);
    void drain();
    void afterStep();

    // the cursor (browse_grid_moves.cpp)
    void enterAt(int row, int preferredCol);
    void moveAcross(int direction);
    void moveDown(int steps);
    void moveTo(int row, int col);
    bool leaveCell();
    bool leaveRow();
    bool enterRow(int row);
    bool enterCell(int col);
    enum class Arrival { Cell, Row, None };
    Arrival arrive(int col);
    bool landAt(int row, int col);
    void settle(int row, int col);
    void rest(int row, int col);
    void stay();
    bool stopping() const noexcept { return closing_ || rules_.failed(); }
    void pointAt(int row);
    void showCurrent();

    void openEditor();
    void placeEditor();
    void refuse(const std::string& text);
    void doRefresh();
    CompiledExpr colourExpression(const QString& text);

    void finish(BrowseOutcome outcome);
    void completeClose();
    bool closeByBox();

    Interpreter& in_;
    WorkAreas& areas_;
    int area_;
    BrowseOptions options_;
    QPointer<QWidget> host_; // the window the grid fills, or none
    RuleRunner rules_;
    CompiledRule rowEntry_, rowExit_, rowExitError_;
    std::vector<Column> columns_;

    BrowseModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    BrowseEditor* editor_ = nullptr;
    QLabel* status_ = nullptr;
    QString backColor_, foreColor_;

    Cell cur_;
    bool rowEntered_ = false;
    bool cellEntered_ = false;
    bool editorActive_ = false;
    std::string entryText_; // the editor's text when the cell was entered
    int enteredRow_ = -1;   // the row whose changes rowChanged_ counts
    bool rowChanged_ = false;
    int probeRow_ = -1; // the row the rules are asked about

    bool open_ = false;
    bool closing_ = false;
    int busy_ = 0;
    bool draining_ = false;
    bool refreshPending_ = false;
    std::deque<KeyStroke> held_; // pressed while a rule ran; processed next
    std::optional<BrowseOutcome> outcome_;
    QPointer<QEventLoop> loop_;
};

} // namespace kw::rt
