#pragma once
// The tree view control: a QTreeView over a TreeModel, drawing its pictures
// from a shared ImageList. The language reaches it by objectName; its nodes
// through the Nodes collection (tree_bridge.h).
//
// Expanding: a node's expanded flag lives in the model and is what the
// program reads. Flags set by the program are applied to the view in one
// pass when control returns to the event loop (or before a hit test), so
// building a large tree node by node costs no relayout per node. Expanding or
// collapsing by the user sets the flag and sends nodeExpand/nodeCollapse.
#include "runtime/ui/tree/tree_model.h"

#include <QTreeView>

#include <string_view>
#include <vector>

namespace kw::rt {

class ImageList;
class TreeNodes;

class TreeView : public QTreeView {
    Q_OBJECT
    Q_PROPERTY(QObject* Nodes READ nodesObject)
    Q_PROPERTY(QObject* ImageList READ imageListObject WRITE setImageListObject)
    Q_PROPERTY(bool LockScreen READ lockScreen WRITE setLockScreen)

public:
    explicit TreeView(QWidget* parent = nullptr, std::string_view name = {});
    ~TreeView() override;

    // The nodes: add, clear, find by key, read and change them.
    TreeModel& nodes() { return *model_; }
    const TreeModel& nodes() const { return *model_; }

    void setImageList(ImageList* list);
    ImageList* imageList() const;

    // The node drawn at a point of the control (pixels), or -1.
    int hitTest(QPoint point);
    // Where the node's row is drawn, in the control's pixels; empty while
    // the node is hidden in a collapsed branch.
    QRect nodeRect(int node);
    // Applies the expanded flags set since the last pass now.
    void applyExpansion();

    bool lockScreen() const { return !updatesEnabled(); }
    void setLockScreen(bool locked) { setUpdatesEnabled(!locked); }

    QObject* nodesObject() const;
    QObject* imageListObject() const;
    void setImageListObject(QObject* list);

    // The node at a point in pixels, or nothing (.NULL.).
    Q_INVOKABLE QObject* HitTest(int x, int y);

signals:
    // A left click on a node.
    void nodeClick(int node);
    // The user expanded or collapsed a node.
    void nodeExpand(int node);
    void nodeCollapse(int node);
    // Every key pressed in the tree (not a modifier key alone), with the
    // platform's key code and shift state (1 Shift, 2 Ctrl, 4 Alt), before
    // the tree acts on it.
    void keyPress(int keyCode, int shift);
    // A mouse button released over the tree: button 1 left, 2 right,
    // 4 middle; x and y in the control's pixels.
    void mouseUp(int button, int shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void flagChanged(int node);
    void viewExpanded(const QModelIndex& index, bool expanded);

    TreeModel* model_;
    TreeNodes* bridge_;
    std::vector<int> pending_; // nodes whose flag the view has yet to follow
    std::vector<bool> isPending_;
    bool applyQueued_ = false;
    bool applying_ = false;
};

} // namespace kw::rt
