#pragma once
// The navigation tree of one pane of the main window's navigation bar:
// nodes from the vendor's tree-node table (mtv, work area 302) for the
// pane's group, or for every pane for the group "ALL". A node's Tag keeps
// its commands, so a click reads nothing from the tables: a left click on
// a node with an action evaluates its enable expression and runs its open,
// action and close command lists; a count node shows how many rows its
// open commands select. The expanded state of every node is kept in stv
// (work area 324) when the tree loses the focus, and comes back at each
// build. Every stored text runs guarded: a failure is logged and told once,
// the node shows an error marker, and the tree goes on.
#include "runtime/ui/bridge_variant.h"
#include "runtime/ui/form_control.h"
#include "runtime/ui/tree/tree_view.h"

#include <string>
#include <vector>

namespace kw::mainwindow {

// One node row as the tree reads it.
struct NodeRow {
    std::string ven, app, panel, key, keyp;
    int relidx = 4;
    std::string text; // as stored
    std::string image, image2;
    bool bold = false;
    std::string rgb, rgb2, enable, type;
    std::string deopen, deiface, declose, cntcap;
};

// A node key: trimmed ven + app + key, joined without separators.
std::string nodeKey(const std::string& ven, const std::string& app, const std::string& key);
// "r,g,b" as a colour; empty or broken text gives the fallback.
QColor rgbColour(const std::string& text, const QColor& fallback);
// The text and colour of a node after its count (or without a count, -1).
struct NodeLook {
    std::string text;
    QColor colour;
};
NodeLook nodeLook(const NodeRow& row, bool enabled, int count);

class ole_outlooktree : public rt::TreeView, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(double _nfactorx MEMBER factorX_)
    Q_PROPERTY(double _nfactory MEMBER factorY_)
    Q_PROPERTY(bool saveexpandednodes MEMBER saveExpanded_)

public:
    // The grey of a node whose enable expression is false.
    static const QColor kDisabled;
    // What a node whose stored text failed adds to its text.
    static constexpr const char* kErrorMarker = " (!)";

    explicit ole_outlooktree(QWidget* parent = nullptr);

    // Creation: the shared picture list, the nodes of the pane's group
    // (the Tag of the page it sits on) and the states last saved.
    Q_INVOKABLE void Init();
    Q_INVOKABLE void createnodes(const QString& group);
    Q_INVOKABLE kw::rt::Value getnodeprop(const QString& key, const QString& name) const;
    Q_INVOKABLE void setnodeprop(const QString& key, const QString& name, const kw::rt::Value& value);
    Q_INVOKABLE void recordexpandednodes();
    Q_INVOKABLE void Refresh() {}
    // A mouse button released at a point of the tree, in pixels.
    Q_INVOKABLE void MouseUp(int button, int shift, int x, int y);

    // The tree's path of member names from its window, as stv keeps it.
    std::string treePath() const;
    // The group the tree builds: its page's Tag.
    QString group() const;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void addNode(const NodeRow& row);
    void restoreExpanded();
    QObject* pageArea() const;

    double factorX_ = 15;
    double factorY_ = 15;
    bool saveExpanded_ = true;
};

} // namespace kw::mainwindow
