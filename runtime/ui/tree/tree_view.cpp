/*
 * Shows a TreeModel and keeps its expanded flags and the view's branches in step in both
 * directions. Flags set in the model are collected in pending_ and applied in one pass, queued or
 * forced by a position query. Branches opened or closed in the view are written back to the model
 * and then announced. The applying_ switch marks either transfer, so that neither direction echoes
 * into the other. Mouse and key events are passed on as signals in the platform's numbering.
 */
#include "runtime/ui/tree/tree_view.h"

#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_label.h"
#include "runtime/ui/qt_keys.h"
#include "runtime/ui/tree/image_list.h"
#include "runtime/ui/tree/tree_bridge.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kw::rt {

namespace {

// The values add up: Shift with Alt gives 1 + 4 = 5.
int shiftState(Qt::KeyboardModifiers mods)
{
    return (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) | (mods & Qt::AltModifier ? 4 : 0);
}

int buttonNumber(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

TreeView::TreeView(QWidget* parent, std::string_view name)
    : QTreeView(parent), model_(new TreeModel(this)), bridge_(new TreeNodes(*model_, this))
{
    setObjectName(toQString(name));
    setModel(model_);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setIconSize(QSize(16, 16));

    connect(model_, &TreeModel::expansionChanged, this, &TreeView::flagChanged);
    // Pending numbers would name other nodes once the tree is refilled. A pass already queued
    // still runs and applies whatever was added since.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        pending_.clear();
        isPending_.clear();
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) { viewExpanded(i, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) { viewExpanded(i, false); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        const int node = TreeModel::nodeOf(i);
        if (node >= 0)
            reportingUiErrors([&] { emit nodeClick(node); });
    });
}

TreeView::~TreeView() = default;

void TreeView::setImageList(ImageList* list)
{
    model_->setImageList(list);
    viewport()->update();
}

ImageList* TreeView::imageList() const { return model_->imageList(); }

QObject* TreeView::nodesObject() const { return bridge_; }
QObject* TreeView::imageListObject() const { return model_->imageList(); }

void TreeView::setImageListObject(QObject* list)
{
    // A null list passes and detaches the present one; only an object of another type is refused.
    auto* images = qobject_cast<ImageList*>(list);
    if (list && !images)
        throw RuntimeError(err::DataTypeMismatch, "Data type mismatch (an image list is expected)");
    setImageList(images);
}

void TreeView::flagChanged(int node)
{
    // The flag was set by viewExpanded, so the view already shows it.
    if (applying_)
        return;
    if (isPending_.size() <= static_cast<size_t>(node))
        isPending_.resize(static_cast<size_t>(model_->count()), false);
    // A node is listed once however often its flag changes; the pass reads the flag's value at
    // that time, so the last setting wins.
    if (!isPending_[static_cast<size_t>(node)]) {
        isPending_[static_cast<size_t>(node)] = true;
        pending_.push_back(node);
    }
    if (!applyQueued_) {
        applyQueued_ = true;
        QMetaObject::invokeMethod(this, &TreeView::applyExpansion, Qt::QueuedConnection);
    }
}

void TreeView::applyExpansion()
{
    // Cleared first because hitTest and nodeRect also call this directly. The queued call that
    // follows then finds nothing pending and returns.
    applyQueued_ = false;
    if (pending_.empty())
        return;
    // One relayout for the whole pass: expanding a laid-out node one by one
    // would cost a pass over the rows each time.
    scheduleDelayedItemsLayout();
    // expand() and collapse() make the view emit its own signals, which viewExpanded must ignore
    // here: the program caused them, not the user. It also keeps flagChanged from growing pending_
    // during the loop.
    applying_ = true;
    for (int node : pending_) {
        if (node >= model_->count())
            continue;
        const QModelIndex i = model_->indexOf(node);
        if (model_->node(node).expanded)
            expand(i);
        else
            collapse(i);
    }
    applying_ = false;
    pending_.clear();
    isPending_.clear();
}

void TreeView::viewExpanded(const QModelIndex& index, bool expanded)
{
    if (applying_)
        return;
    const int node = TreeModel::nodeOf(index);
    if (node < 0)
        return;
    // Keeps flagChanged from queuing a change the view has already made. It is switched off before
    // the signals below, so flags set by their handlers are queued as usual, and those handlers
    // read the new flag.
    applying_ = true;
    model_->setExpanded(node, expanded);
    applying_ = false;
    reportingUiErrors([&] {
        if (expanded)
            emit nodeExpand(node);
        else
            emit nodeCollapse(node);
    });
}

// Brings expansion and layout up to date first, since indexAt answers from the laid-out rows. Also
// answers -1 for the header or scroll bar area outside the viewport and for the empty space beside
// the nodes.
int TreeView::hitTest(QPoint point)
{
    applyExpansion();
    executeDelayedItemsLayout();
    const QPoint at = viewport()->mapFrom(this, point);
    if (!viewport()->rect().contains(at))
        return -1;
    return TreeModel::nodeOf(indexAt(at));
}

QRect TreeView::nodeRect(int node)
{
    applyExpansion();
    executeDelayedItemsLayout();
    // visualRect answers in viewport pixels; the return below shifts them to the control's.
    const QRect r = visualRect(model_->indexOf(node));
    if (r.isEmpty())
        return {};
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

QObject* TreeView::HitTest(int x, int y)
{
    const int node = hitTest(QPoint(x, y));
    return node < 0 ? nullptr : bridge_->handle(node);
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    // A modifier key alone is no key press of its own.
    const KeyStroke stroke = strokeOfKeyEvent(*event);
    if (!stroke.label.empty()) {
        const int code = keyCode(stroke);
        const int shift = shiftState(event->modifiers());
        reportingUiErrors([&] { emit keyPress(code, shift); });
    }
    QTreeView::keyPressEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class emits clicked from here, so nodeClick reaches the program before mouseUp.
    QTreeView::mouseReleaseEvent(event);
    const QPoint at = viewport()->mapTo(this, event->position().toPoint());
    const int button = buttonNumber(event->button());
    const int shift = shiftState(event->modifiers());
    reportingUiErrors([&] { emit mouseUp(button, shift, at.x(), at.y()); });
}

} // namespace kw::rt
