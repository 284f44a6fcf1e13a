#pragma once
// The nodes of a tree view: one flat vector in the order of addition (the
// platform's node index), a key index, and per node its children. No item
// object per node, so tens of thousands of nodes stay cheap. The model does
// not touch the view's expansion; the view follows the nodes' flags itself.
#include "runtime/ui/tree/tree_node.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <string_view>
#include <unordered_map>

namespace kw::rt {

class ImageList;

class TreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit TreeModel(QObject* parent = nullptr);

    // Adds a node and answers its index. Throws err::ElementNotFound for a
    // relative that does not exist or an image the image list does not hold,
    // err::KeyNotUnique for a key already in use.
    int add(const NewNode& spec);
    void clear();

    int count() const noexcept { return static_cast<int>(nodes_.size()); }
    // The index of the node with that key, or -1.
    int find(std::string_view key) const;
    // Throws err::IndexOutOfBounds for an index that names no node.
    const TreeNode& node(int index) const;

    void setText(int index, std::string text);
    void setTag(int index, std::string tag);
    void setBold(int index, bool bold);
    void setColor(int index, const QColor& color);
    // Throws err::ElementNotFound for an image the list does not hold.
    void setImage(int index, std::string image);
    void setSelectedImage(int index, std::string image);
    // The views showing the model follow (expansionChanged).
    void setExpanded(int index, bool expanded);

    // The list the node pictures come from; nodes with images need one.
    void setImageList(ImageList* list);
    ImageList* imageList() const;

    QModelIndex indexOf(int node) const;
    // The node of a model index, -1 for the invisible root.
    static int nodeOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A node's expanded flag was set through the model.
    void expansionChanged(int node);

private:
    std::vector<int>& siblings(int parent)
    {
        return parent < 0 ? roots_ : nodes_[static_cast<size_t>(parent)].children;
    }
    TreeNode& at(int index);
    void checkImage(const std::string& image) const;
    void changed(int index, int role);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::vector<TreeNode> nodes_;
    std::vector<int> roots_;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> byKey_;
    QPointer<ImageList> images_;
};

} // namespace kw::rt
