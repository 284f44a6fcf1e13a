#include "classes/base_controls/grd_base.h"

#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_model.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_control.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>

namespace kw::classes {

// The captions of the columns' headers over the rows of the table.
class GridHeaderModel : public QIdentityProxyModel {
public:
    explicit GridHeaderModel(grd_base* grid) : QIdentityProxyModel(grid), grid_(grid) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            if (GridColumn* c = grid_->column(section + 1))
                return c->header()->caption();
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    void captionsChanged()
    {
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    grd_base* grid_;
};

namespace {

bool numericField(char type) { return type == 'N' || type == 'F' || type == 'I' || type == 'Y' || type == 'B'; }

rt::FormControl* formControl(QWidget* w) { return w ? dynamic_cast<rt::FormControl*>(w) : nullptr; }

} // namespace

GridHeader::GridHeader(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("Header1")); }

void GridHeader::setCaption(const QString& caption)
{
    caption_ = caption;
    emit captionChanged();
}

GridColumn::GridColumn(grd_base* grid, QWidget* viewport, const QString& name)
    : QWidget(viewport), grid_(grid), header_(new GridHeader(this))
{
    setObjectName(name);
    hide();
    connect(header_, &GridHeader::captionChanged, grid, [grid] { grid->captionsChanged(); });
}

void GridColumn::setControlSource(const QString& source)
{
    source_ = source;
    grid_->columnsChanged();
}

int GridColumn::position() const
{
    for (int i = 1; i <= grid_->gridColumns(); ++i)
        if (grid_->column(i) == this)
            return i;
    return 0;
}

int GridColumn::columnWidth() const { return grid_->columnWidth(position() - 1); }

void GridColumn::setColumnWidth(int width) { grid_->setColumnWidth(position() - 1, width); }

void GridColumn::setControl(QWidget* control)
{
    control_ = control;
    control->setParent(this);
    control->setGeometry(rect());
    control->show();
}

void GridColumn::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (control_)
        control_->setGeometry(rect());
}

grd_base::grd_base(QWidget* parent, const char* className) : QTableView(parent), headers_(new GridHeaderModel(this))
{
    setObjectName(QString::fromLatin1(className));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows); // the current record is highlighted
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(rowHeight_);
    setModel(headers_);
}

grd_base::~grd_base() = default;

void grd_base::setRecordSource(const QString& alias)
{
    recordSource_ = alias.trimmed();
    dirty_ = true;
}

int grd_base::workArea() const
{
    return recordSource_.isEmpty() ? 0 : rt::workAreas().areaOf(rt::fromQString(recordSource_));
}

rt::WorkArea* grd_base::area() const
{
    const int n = workArea();
    return n ? rt::workAreas().find(n) : nullptr;
}

GridColumn* grd_base::addColumn(const QString& controlSource, const QString& caption)
{
    auto* c = new GridColumn(this, viewport(), QStringLiteral("Column%1").arg(columns_.size() + 1));
    columns_.push_back(c);
    c->header()->setCaption(caption);
    c->setControlSource(controlSource);
    return c;
}

GridColumn* grd_base::column(int position) const
{
    return position >= 1 && position <= gridColumns() ? columns_[static_cast<size_t>(position - 1)] : nullptr;
}

void grd_base::columnsChanged() { dirty_ = true; }

void grd_base::captionsChanged() { headers_->captionsChanged(); }

int grd_base::activeColumn() const { return currentIndex().isValid() ? currentIndex().column() + 1 : 0; }

int grd_base::activeRow() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }

int grd_base::rowCount() const { return model_ ? model_->rows() : 0; }

uint32_t grd_base::recordAt(int row) const
{
    return model_ && row >= 1 && row <= model_->rows() ? model_->recno(row - 1) : 0;
}

int grd_base::rowOf(uint32_t record) const { return model_ ? model_->rowOf(record) + 1 : 0; }

void grd_base::setRowHeight(int pixels)
{
    rowHeight_ = pixels;
    verticalHeader()->setMinimumSectionSize(std::min(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
}

void grd_base::build()
{
    dirty_ = false;
    std::vector<int> widths;
    for (int i = 0; i < gridColumns(); ++i)
        widths.push_back(model_ ? columnWidth(i) : 0);
    rt::BrowseModel* old = model_;
    model_ = nullptr;
    rt::WorkArea* a = area();
    if (!a) {
        headers_->setSourceModel(nullptr);
        delete old;
        return;
    }
    std::vector<rt::BrowseModel::Column> shown;
    for (GridColumn* c : columns_) {
        rt::BrowseModel::Column m;
        m.header = c->header()->caption();
        m.def.type = ' ';
        std::string name = rt::upperAscii(rt::fromQString(c->controlSource().trimmed()));
        if (const size_t dot = name.find('.');
            dot != std::string::npos && name.substr(0, dot) == rt::upperAscii(a->alias()))
            name = name.substr(dot + 1);
        int field = -1;
        for (size_t f = 0; f < a->table().structure().size(); ++f)
            if (rt::upperAscii(a->table().structure()[f].name) == name)
                field = static_cast<int>(f);
        if (field >= 0) {
            m.field = field;
            m.def = a->table().fieldDef(field);
            m.alignRight = numericField(m.def.type);
        } else {
            const std::string source = rt::fromQString(c->controlSource().trimmed());
            m.expr = a->compile(source.empty() ? std::string("''") : source);
        }
        shown.push_back(std::move(m));
    }
    model_ = new rt::BrowseModel(rt::workAreas(), a->number(), rt::settings(), this);
    model_->setColumns(std::move(shown));
    model_->reload();
    headers_->setSourceModel(model_);
    delete old;
    for (size_t i = 0; i < widths.size(); ++i)
        if (widths[i] > 0)
            setColumnWidth(static_cast<int>(i), widths[i]);
}

void grd_base::Refresh()
{
    ++quiet_;
    const int col = std::max(0, currentIndex().column());
    const uint32_t wasOn = currentIndex().isValid() ? recordAt(currentIndex().row() + 1) : 0;
    QWidget* focused = QApplication::focusWidget();
    if (dirty_ || !model_ || !area() || area()->number() != workArea())
        build();
    else if (model_->rowsStale())
        model_->reload();
    else
        model_->refreshShown(true);
    rt::WorkArea* a = area();
    if (a && model_ && model_->rows() > 0) {
        int row = a->eof() ? -1 : model_->rowOf(a->recno());
        if (row < 0) {
            row = 0;
            a->go(model_->recno(0));
        }
        setCurrentIndex(headers_->index(row, std::min(col, std::max(0, headers_->columnCount() - 1))));
    }
    --quiet_;
    placeControls(false);
    const QModelIndex cur = currentIndex();
    GridColumn* holder = cur.isValid() ? column(cur.column() + 1) : nullptr;
    if (holder && holder->control() && focused && holder->isAncestorOf(focused) && recordAt(cur.row() + 1) != wasOn)
        reenter(holder);
}

void grd_base::reenter(GridColumn* holder)
{
    if (rt::FormControl* fc = formControl(holder->control())) {
        fc->onLostFocus();
        fc->onGotFocus();
    }
}

void grd_base::ActivateCell(int row, int column)
{
    if (row < 1 || row > rowCount() || column < 1 || column > headers_->columnCount())
        return;
    setCurrentIndex(headers_->index(row - 1, column - 1));
}

void grd_base::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
    placeControls(true);
}

void grd_base::forwardKey(QKeyEvent* e) { QTableView::keyPressEvent(e); }

void grd_base::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (quiet_ > 0)
        return;
    const bool rowMoved = current.isValid() && (!previous.isValid() || previous.row() != current.row());
    if (rowMoved)
        if (rt::WorkArea* a = area())
            rt::reportingUiErrors([&] { a->go(recordAt(current.row() + 1)); });
    QWidget* focused = QApplication::focusWidget();
    GridColumn* holder = column(current.column() + 1);
    const bool sameHolder = holder && holder->control() && focused && holder->isAncestorOf(focused) &&
                            previous.isValid() && previous.column() == current.column();
    placeControls(false);
    if (sameHolder && rowMoved)
        rt::reportingUiErrors([&] { reenter(holder); });
}

void grd_base::placeControls(bool focusControl)
{
    const QModelIndex cur = currentIndex();
    QWidget* focused = QApplication::focusWidget();
    bool ours = focused == this;
    for (GridColumn* c : columns_)
        ours = ours || (focused && c->isAncestorOf(focused));
    GridColumn* active = cur.isValid() ? column(cur.column() + 1) : nullptr;
    if (active && active->control() && isVisible()) {
        active->setGeometry(visualRect(cur));
        active->show();
        active->raise();
        if (auto* box = qobject_cast<QLineEdit*>(active->control()))
            box->setText(headers_->data(cur).toString());
        if (ours || focusControl)
            active->control()->setFocus(Qt::OtherFocusReason);
    } else if (ours && focused != this) {
        setFocus(Qt::OtherFocusReason);
    }
    for (GridColumn* c : columns_)
        if (c != active || !c->control() || !isVisible())
            c->hide();
}

void grd_base::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    const QModelIndex cur = currentIndex();
    if (GridColumn* c = cur.isValid() ? column(cur.column() + 1) : nullptr; c && c->control())
        placeControls(true);
}

void grd_base::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeControls(false);
}

void grd_base::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    placeControls(false);
}

grd_list::grd_list(QWidget* parent, const char* className) : grd_base(parent, className)
{
    addColumn({});
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    horizontalHeader()->setHighlightSections(false);
    setFocusPolicy(Qt::ClickFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setRowHeight(17);
    // No highlight of the current row or cell.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, p.color(QPalette::Base));
    p.setColor(QPalette::HighlightedText, p.color(QPalette::Text));
    setPalette(p);
}

} // namespace kw::classes
