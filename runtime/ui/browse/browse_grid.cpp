/*
 * Builds the browse window over one work area and takes it from opening to closing. Construction
 * resolves columns and compiles rules before it makes the widgets, so a bad column throws before
 * anything is shown. open() loads the rows and enters a cell; run() adds a nested event loop that
 * completeClose() ends. The cursor position, the entered flags and the single editor lying over
 * the table are shared state that refreshing, editing and closing keep in step. Closing has two
 * stages: finish() records the outcome, completeClose() takes the grid down.
 */
#include "runtime/ui/browse/browse_grid.h"

#include "runtime/lang/command_text.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/bridge_variant.h"
#include "runtime/ui/browse/browse_editor.h"
#include "runtime/ui/browse/browse_model.h"
#include "runtime/ui/browse/browse_values.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kw::rt {

namespace {

QValidator* validatorFor(const FieldDef& f, QObject* owner)
{
    QString pattern;
    if (f.type == 'I')
        pattern = QStringLiteral("[-+]?[0-9]*");
    else if (numericField(f))
        pattern = QStringLiteral("[-+]?[0-9]*\\.?[0-9]*");
    else if (f.type == 'L')
        pattern = QStringLiteral("[TtFfYyNn]?");
    if (pattern.isEmpty())
        return nullptr;
    return new QRegularExpressionValidator(QRegularExpression(pattern), owner);
}

int maxLengthFor(const FieldDef& f)
{
    switch (f.type) {
    case 'C':
    case 'V':
    case 'Q':
    case 'N':
    case 'F': return std::max(1, f.width);
    case 'L': return 1;
    case 'I': return 11;
    case 'Y': return 21;
    case 'B': return 24;
    default: return 32;
    }
}

} // namespace

// host_ reads options_ and not the moved-from parameter, which works because options_ is declared
// before host_ in the class.
BrowseGrid::BrowseGrid(Interpreter& in, WorkAreas& areas, int area, BrowseOptions options)
    : in_(in), areas_(areas), area_(area), options_(std::move(options)), host_(options_.window), rules_(in, areas, area)
{
    areas_.at(area_); // no table open: 52
    rowEntry_ = CompiledRule(options_.rowEntry, in_);
    rowExit_ = CompiledRule(options_.rowExit, in_);
    rowExitError_ = CompiledRule(options_.rowExitError, in_);
    buildColumns();
    buildWidgets();
}

BrowseGrid::~BrowseGrid()
{
    if (host_)
        host_->removeEventFilter(this);
    if (loop_)
        loop_->quit();
}

// columns_ and the model's columns are filled in the same order, so one index serves both; the
// cursor's column relies on this.
void BrowseGrid::buildColumns()
{
    WorkArea& a = areas_.at(area_);
    const TableFile& t = a.table();
    std::vector<BrowseColumn> specs = options_.columns;
    if (specs.empty())
        for (const FieldDef& f : t.structure()) {
            BrowseColumn c;
            c.field = f.name;
            specs.push_back(std::move(c));
        }
    std::vector<BrowseModel::Column> shown;
    const LangSettings& s = in_.settings();
    for (BrowseColumn& spec : specs) {
        Column c;
        BrowseModel::Column m;
        // The blank type stays for calculated and related columns; only a field of this table
        // replaces it with a real definition.
        m.def.type = ' ';
        std::string name = upperText(spec.field);
        // With the area's alias CUST, CUST.NAME becomes the plain field NAME and may be edited.
        // Under another alias it is compiled as an expression, gets the header NAME, and the
        // emptied name steers it past the field branch below.
        if (const size_t dot = name.find('.'); dot != std::string::npos) {
            if (name.substr(0, dot) == upperText(a.alias())) {
                name = name.substr(dot + 1);
            } else {
                m.expr = a.compile(name); // a field of a related table: shown, never typed into
                if (spec.header.empty())
                    spec.header = name.substr(dot + 1);
                name.clear();
            }
        }
        int chars = 10;
        if (!name.empty()) {
            c.field = m.field = a.fieldIndex(name); // 47 when there is none
            m.def = t.fieldDef(c.field);
            chars = fieldDisplayWidth(m.def, s);
            if (spec.header.empty())
                spec.header = m.def.name;
            c.editable = !spec.readOnly && cellEditable(m.def);
            c.validator = validatorFor(m.def, this);
            c.maxLength = maxLengthFor(m.def);
            c.alignRight = numericField(m.def);
        } else if (!spec.expression.empty()) {
            m.expr = a.compile(spec.expression);
        } else if (!m.expr.valid()) {
            throw RuntimeError(err::InvalidArgument, "A browse column needs a field or an expression.");
        }
        c.when = CompiledRule(spec.when, in_);
        c.valid = CompiledRule(spec.valid, in_);
        c.error = CompiledRule(spec.errorText, in_);
        // Without a given width the column fits both its content and its header: a calculated
        // column starts from 10, so a header of 14 characters makes it 14.
        if (spec.width <= 0)
            spec.width = std::max<int>(chars, static_cast<int>(spec.header.size()));
        m.header = toQString(spec.header);
        m.alignRight = c.alignRight;
        // Copied only now, with header and width filled in, because buildWidgets() takes the width
        // from here.
        c.spec = spec;
        columns_.push_back(std::move(c));
        shown.push_back(std::move(m));
    }
    model_ = new BrowseModel(areas_, area_, s, this);
    model_->setColumns(std::move(shown));
}

void BrowseGrid::buildWidgets()
{
    setObjectName(toQString(options_.name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("Cells"));
    view_->setModel(model_);
    // The table's own editing stays off, as the grid lays its own editor over the current cell.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    view_->verticalHeader()->hide();
    const QFontMetrics fm(view_->font());
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionsClickable(false);
    int total = 0;
    for (size_t i = 0; i < columns_.size(); ++i) {
        // The width in characters becomes pixels: at an average of 7 pixels, 10 characters give
        // 82.
        const int px = fm.averageCharWidth() * columns_[i].spec.width + 12;
        view_->horizontalHeader()->resizeSection(static_cast<int>(i), px);
        total += px;
    }
    layout->addWidget(view_, 1);

    // The viewport is the parent so that the cell rectangles from visualRect() can be used as the
    // editor's geometry unchanged.
    editor_ = new BrowseEditor(view_->viewport());
    editor_->setObjectName(QStringLiteral("CellEditor"));
    editor_->setFrame(false);
    editor_->hide();

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar"));
    status_->setMinimumHeight(fm.height() + 6);
    status_->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(status_);

    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    editor_->installEventFilter(this);
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditor(); });

    if (!host_) {
        // CustomizeWindowHint drops the default title bar buttons, so the close button appears
        // only if closeBox asks for it.
        Qt::WindowFlags flags =
            Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint;
        if (options_.closeBox)
            flags |= Qt::WindowCloseButtonHint;
        setWindowFlags(flags);
        resize(std::min(total + 24, 1200), (fm.height() + 6) * 22);
    }
    setCaption(toQString(options_.title));
}

// The window that carries title and visibility: the host, or the grid itself when it has none or
// the host has been destroyed.
QWidget* BrowseGrid::frameWindow() const { return host_ ? host_.data() : const_cast<BrowseGrid*>(this); }

QWidget* BrowseGrid::keyTarget() const
{
    return editorActive_ ? static_cast<QWidget*>(editor_) : static_cast<QWidget*>(view_);
}

uint32_t BrowseGrid::currentRecno() const
{
    // 0 stands for no record; doRefresh() tests for it.
    return cur_.row >= 0 && cur_.row < model_->rows() ? model_->recno(cur_.row) : 0;
}

// ------------------------------------------------------------ properties

QString BrowseGrid::statusBarText() const { return status_->text(); }
void BrowseGrid::setStatusBarText(const QString& text) { status_->setText(text); }

QString BrowseGrid::caption() const { return frameWindow()->windowTitle(); }
void BrowseGrid::setCaption(const QString& caption) { frameWindow()->setWindowTitle(caption); }

CompiledExpr BrowseGrid::colourExpression(const QString& text)
{
    // An empty result means no colouring. A text that does not compile is reported and treated the
    // same way, so the property setters do not throw for it.
    if (text.trimmed().isEmpty() || !areas_.used(area_))
        return {};
    try {
        return areas_.at(area_).compile(fromQString(text));
    } catch (const RuntimeError&) {
        reportUiError(std::current_exception());
        return {};
    }
}

void BrowseGrid::setDynamicBackColor(const QString& expression)
{
    backColor_ = expression;
    // The model takes both colours together, so the other one is compiled again as well.
    model_->setRowColours(colourExpression(backColor_), colourExpression(foreColor_));
}

void BrowseGrid::setDynamicForeColor(const QString& expression)
{
    foreColor_ = expression;
    model_->setRowColours(colourExpression(backColor_), colourExpression(foreColor_));
}

void BrowseGrid::AddProperty(const QString& name, const QVariant& value)
{
    addObjectProperty(this, fromQString(name), fromVariant(value));
}

// ------------------------------------------------------------ running

BrowseOutcome BrowseGrid::run()
{
    open();
    // open() already processes waiting keys and may have closed the grid; a loop started after
    // that would have nothing left to end it.
    if (open_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    // A rule's error is kept while the grid runs and thrown here, outside Qt's event handling.
    if (std::exception_ptr e = rules_.takeError())
        std::rethrow_exception(e);
    return outcome_.value_or(BrowseOutcome::Released);
}

void BrowseGrid::open()
{
    if (open_)
        return;
    open_ = true;
    closing_ = false;
    outcome_.reset();
    if (QWidget* host = host_) {
        // The host keeps this layout after the grid has left, so a later grid finds it in place.
        if (!host->layout()) {
            auto* l = new QVBoxLayout(host);
            l->setContentsMargins(0, 0, 0, 0);
        }
        host->layout()->addWidget(this);
        host->installEventFilter(this);
        setCaption(toQString(options_.title));
        show();
    }
    QWidget* w = frameWindow();
    w->show();
    w->raise();
    w->activateWindow();
    try {
        Busy busy(*this);
        model_->reload();
        const WorkArea& a = areas_.at(area_);
        // At end of file, or when the current record is not among the shown rows, the grid starts
        // on the first row. With no rows, start stays -1.
        int start = a.eof() ? -1 : model_->rowOf(a.recno());
        if (start < 0 && model_->rows() > 0)
            start = 0;
        enterAt(start, 0);
    } catch (...) {
        rules_.keep(std::current_exception()); // closes the grid; run() throws it
    }
    // The Busy mark ended with the try block, so these two steps run with the grid free again.
    afterStep();
    drain();
}

void BrowseGrid::Refresh()
{
    if (!open_)
        return; // a closed grid reads its rows when it opens
    if (busy_) {
        // One flag is enough: several requests during a move amount to one refresh.
        refreshPending_ = true;
        return;
    }
    // Entering another row may run rules that call Refresh() again; under this mark such a call is
    // only noted.
    Busy busy(*this);
    doRefresh();
}

void BrowseGrid::doRefresh()
{
    // Record number, position and widths are read before the reload, since row positions may mean
    // other records after it.
    const uint32_t keep = currentRecno();
    const int oldRow = cur_.row;
    std::vector<int> widths;
    for (int i = 0; i < model_->columnCount(); ++i)
        widths.push_back(view_->horizontalHeader()->sectionSize(i));
    model_->reload();
    for (size_t i = 0; i < widths.size(); ++i)
        view_->horizontalHeader()->resizeSection(static_cast<int>(i), widths[i]);
    if (model_->rows() == 0) {
        cur_.row = -1;
        rowEntered_ = cellEntered_ = editorActive_ = false;
        editor_->hide();
        showCurrent();
        return;
    }
    const int row = keep ? model_->rowOf(keep) : -1;
    // The record is no longer shown, so the cursor takes the nearest position: from row 9 with 7
    // rows left it goes to row 6. This path enters the row anew, unlike the one below, which runs
    // no entry.
    if (row < 0) {
        enterAt(std::clamp(oldRow, 0, model_->rows() - 1), cur_.col);
        return;
    }
    // enteredRow_ is a position, not a record. If a new row above moves the record from 4 to 5, it
    // must follow, or rowChanged_ would belong to another row.
    if (enteredRow_ == oldRow)
        enteredRow_ = row;
    cur_.row = row;
    // Scrolling comes first, because it changes the rectangle the editor is placed in.
    showCurrent();
    placeEditor();
}

void BrowseGrid::Release()
{
    finish(BrowseOutcome::Released);
    afterStep();
}

// Only marks the grid as closing, which makes stopping() true; the widgets stay until
// completeClose(). The first outcome wins, as later calls return at once.
void BrowseGrid::finish(BrowseOutcome outcome)
{
    if (!open_ || closing_)
        return;
    closing_ = true;
    outcome_ = outcome;
}

void BrowseGrid::completeClose()
{
    if (!open_)
        return;
    open_ = false;
    closing_ = false;
    editorActive_ = false;
    // Typed text is not stored here; closeByBox() does that beforehand through leaveCell().
    editor_->hide();
    if (QWidget* host = host_) {
        // The window is the caller's and is shown again for the next grid;
        // this one leaves it, and its owner deletes it.
        host->removeEventFilter(this);
        host->hide();
        if (host->layout())
            host->layout()->removeWidget(this);
        // Without a parent the grid is not destroyed together with the window. host_ stays set, so
        // the grid can be opened in it again.
        setParent(nullptr);
    } else {
        hide();
    }
    try {
        // A rule may have closed the table. Otherwise the area is selected with its record pointer
        // on the cursor's row.
        if (areas_.used(area_)) {
            pointAt(cur_.row);
            areas_.select(area_);
        }
    } catch (const RuntimeError&) {
        // the row is gone: the pointer stays where the rules left it
    }
    if (loop_)
        loop_->quit();
}

bool BrowseGrid::closeByBox()
{
    {
        Busy busy(*this);
        // The cell is left before the row, because storing its value can be the change the
        // row-exit rule has to see. A refusal by either keeps the grid open, and a refused cell
        // does not reach the row rule.
        if (!leaveCell() || !leaveRow())
            return false;
        finish(BrowseOutcome::CloseBox);
    }
    afterStep();
    return true;
}

void BrowseGrid::closeEvent(QCloseEvent* event)
{
    if (!open_ || host_) {
        QWidget::closeEvent(event);
        return;
    }
    // While a step or the key queue is running the close is turned down, and closeByBox() is not
    // even tried, so it cannot leave the cell in the middle of another move.
    if (busy_ || draining_ || !closeByBox()) {
        event->ignore();
        return;
    }
    event->accept();
}

// ------------------------------------------------------------ the editor

void BrowseGrid::openEditor()
{
    editorActive_ = false;
    const bool typed =
        cur_.row >= 0 && cellEntered_ && !options_.noEdit && columns_[static_cast<size_t>(cur_.col)].editable;
    if (!typed) {
        editor_->hide();
        // With no editor the table takes the focus, so that keys still reach the grid through its
        // event filter.
        view_->setFocus();
        return;
    }
    const Column& c = columns_[static_cast<size_t>(cur_.col)];
    // Rules may have moved the record pointer, so it is set to the cursor's row before the value
    // is read.
    pointAt(cur_.row);
    WorkArea& a = areas_.at(area_);
    const QString text = toQString(cellText(a.value(c.field), &a.table().fieldDef(c.field), in_.settings()));
    editor_->setValidator(c.validator);
    // Set before the text: the limit left from the previous cell would cut a longer value.
    editor_->setMaxLength(c.maxLength);
    editor_->setAlignment(c.alignRight ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    editor_->setText(text);
    editor_->setModified(false);
    entryText_ = fromQString(text);
    // Must precede placeEditor(), which does nothing while this is false.
    editorActive_ = true;
    placeEditor();
    editor_->show();
    // With everything selected, the first typed character replaces the value, and atEdge() reports
    // both sides.
    editor_->selectAll();
    editor_->setFocus();
}

void BrowseGrid::placeEditor()
{
    if (!editorActive_ || cur_.row < 0)
        return;
    editor_->setGeometry(view_->visualRect(model_->index(cur_.row, cur_.col)));
}

void BrowseGrid::refuse(const std::string& text)
{
    if (!hasUi() || text.empty())
        return;
    WaitWindowRequest r;
    r.text = text;
    // The message does not wait for a key, so the grid goes on while it is shown.
    r.noWait = true;
    ui().waitWindow(r);
}

void BrowseGrid::showCurrent()
{
    if (cur_.row < 0 || columns_.empty()) {
        // Clears the current index along with the selection, so no cell looks current in an empty
        // grid.
        view_->selectionModel()->clear();
        return;
    }
    const QModelIndex idx = model_->index(cur_.row, cur_.col);
    view_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(idx);
}

} // namespace kw::rt
