/*
 * Keeps a tree as one flat vector in which a node's position is its identity: parents, child
 * lists, the key index and the internal id of each QModelIndex all hold that number. Nodes are
 * only ever appended, and clear removes them all at once, so a number stays good until the next
 * clear. The setters change a node and then signal the role that data() serves for it, which is
 * how attached views learn of it. The structure functions translate between these numbers and Qt's
 * row and parent scheme, with -1 standing for the invisible root.
 */
#include "runtime/ui/tree/tree_model.h"

#include "runtime/ui/tree/image_list.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"

#include <QFont>

namespace kw::rt {

TreeModel::TreeModel(QObject* parent) : QAbstractItemModel(parent) {}

// Checks the key, both images, the relative and the relationship before anything is changed, so an
// add that throws leaves the model as it was. Take a relative at row 1: Next inserts at row 2,
// while Previous inserts at row 1 and pushes the relative to row 2.
int TreeModel::add(const NewNode& spec)
{
    if (!spec.key.empty() && byKey_.find(spec.key) != byKey_.end())
        throw RuntimeError(err::KeyNotUnique, "Key is not unique in collection: " + spec.key);
    checkImage(spec.image);
    checkImage(spec.selectedImage);

    int parent = -1;
    int row = static_cast<int>(roots_.size());
    if (!spec.relative.empty()) {
        const int rel = find(spec.relative);
        if (rel < 0)
            throw RuntimeError(err::ElementNotFound, "Element not found: relative node " + spec.relative);
        // This reference points into nodes_, so it may be used only before the emplace_back below,
        // which can move the vector's elements.
        const TreeNode& r = nodes_[static_cast<size_t>(rel)];
        switch (spec.relation) {
        case NodeRelation::Child:
            parent = rel;
            row = static_cast<int>(r.children.size());
            break;
        case NodeRelation::First:
            parent = r.parent;
            row = 0;
            break;
        case NodeRelation::Last:
            parent = r.parent;
            row = static_cast<int>(siblings(parent).size());
            break;
        case NodeRelation::Next:
            parent = r.parent;
            row = r.row + 1;
            break;
        case NodeRelation::Previous:
            parent = r.parent;
            row = r.row;
            break;
        default:
            throw RuntimeError(err::InvalidArgument,
                               "Invalid relationship " + std::to_string(static_cast<int>(spec.relation)));
        }
    }

    // The count before the append is the position the new node will get.
    const int index = count();
    // Qt wants the insertion announced while the model still has its old shape, so this precedes
    // every change.
    beginInsertRows(indexOf(parent), row, row);
    TreeNode& n = nodes_.emplace_back();
    n.key = spec.key;
    n.text = spec.text;
    n.image = spec.image;
    n.selectedImage = spec.selectedImage;
    n.parent = parent;
    n.row = row;
    // Fetched after the append because a child list lives inside its parent's node, which the
    // append may have moved.
    std::vector<int>& sibs = siblings(parent);
    sibs.insert(sibs.begin() + row, index);
    // Siblings behind the new one moved down, and their stored rows must follow. With three
    // siblings and an insertion at row 1, the former rows 1 and 2 become 2 and 3. Adding at the
    // end skips the loop.
    for (size_t i = static_cast<size_t>(row) + 1; i < sibs.size(); ++i)
        nodes_[static_cast<size_t>(sibs[i])].row = static_cast<int>(i);
    if (!spec.key.empty())
        byKey_.emplace(spec.key, index);
    endInsertRows();
    return index;
}

// The reset makes all earlier node numbers and model indexes void. TreeView listens for it to drop
// its pending numbers. The image list stays attached.
void TreeModel::clear()
{
    beginResetModel();
    nodes_.clear();
    roots_.clear();
    byKey_.clear();
    endResetModel();
}

int TreeModel::find(std::string_view key) const
{
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? -1 : it->second;
}

// The message adds 1 because the program counts nodes from 1: a bad index 5 here is reported as
// node 6.
const TreeNode& TreeModel::node(int index) const
{
    if (index < 0 || index >= count())
        throw RuntimeError(err::IndexOutOfBounds, "Index out of bounds: node " + std::to_string(index + 1));
    return nodes_[static_cast<size_t>(index)];
}

TreeNode& TreeModel::at(int index) { return const_cast<TreeNode&>(node(index)); }

// An empty name means no picture and passes even without an image list.
void TreeModel::checkImage(const std::string& image) const
{
    if (image.empty())
        return;
    if (!images_)
        throw RuntimeError(err::ElementNotFound, "The tree has no image list for the picture " + image);
    if (!images_->contains(image))
        throw RuntimeError(err::ElementNotFound, "Element not found: picture " + image);
}

void TreeModel::changed(int index, int role)
{
    const QModelIndex i = indexOf(index);
    emit dataChanged(i, i, {role});
}

void TreeModel::setText(int index, std::string text)
{
    at(index).text = std::move(text);
    changed(index, Qt::DisplayRole);
}

// No signal here, as data() serves no role for the tag.
void TreeModel::setTag(int index, std::string tag) { at(index).tag = std::move(tag); }

void TreeModel::setBold(int index, bool bold)
{
    at(index).bold = bold;
    changed(index, Qt::FontRole);
}

void TreeModel::setColor(int index, const QColor& color)
{
    at(index).color = color;
    changed(index, Qt::ForegroundRole);
}

void TreeModel::setImage(int index, std::string image)
{
    // The index is checked first and the image second, both before the assignment, so a failed
    // call keeps the old picture.
    TreeNode& n = at(index);
    checkImage(image);
    n.image = std::move(image);
    changed(index, Qt::DecorationRole);
}

void TreeModel::setSelectedImage(int index, std::string image)
{
    TreeNode& n = at(index);
    checkImage(image);
    n.selectedImage = std::move(image);
    changed(index, Qt::DecorationRole);
}

// Signals even when the flag already had this value.
void TreeModel::setExpanded(int index, bool expanded)
{
    at(index).expanded = expanded;
    emit expansionChanged(index);
}

void TreeModel::setImageList(ImageList* list)
{
    // The former list must no longer trigger repaints of this model. images_ turns null by itself
    // if the list is destroyed, and the nodes then draw no pictures.
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
    images_ = list;
    if (list)
        connect(list, &ImageList::changed, this, [this] {
            if (!nodes_.empty())
                emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
        });
}

ImageList* TreeModel::imageList() const { return images_.data(); }

// Answers the invalid index for -1, which Qt reads as the root, so a top-level node's parent can
// be passed in unchecked. The row comes from the node's current place.
QModelIndex TreeModel::indexOf(int node) const
{
    if (node < 0 || node >= count())
        return {};
    return createIndex(nodes_[static_cast<size_t>(node)].row, 0, static_cast<quintptr>(node));
}

int TreeModel::nodeOf(const QModelIndex& index) { return index.isValid() ? static_cast<int>(index.internalId()) : -1; }

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const int p = nodeOf(parent);
    if (p >= count())
        return {};
    const std::vector<int>& sibs = p < 0 ? roots_ : nodes_[static_cast<size_t>(p)].children;
    if (row >= static_cast<int>(sibs.size()))
        return {};
    return createIndex(row, 0, static_cast<quintptr>(sibs[static_cast<size_t>(row)]));
}

QModelIndex TreeModel::parent(const QModelIndex& child) const
{
    const int c = nodeOf(child);
    if (c < 0 || c >= count())
        return {};
    return indexOf(nodes_[static_cast<size_t>(c)].parent);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const int p = nodeOf(parent);
    if (p < 0)
        return static_cast<int>(roots_.size());
    return p < count() ? static_cast<int>(nodes_[static_cast<size_t>(p)].children.size()) : 0;
}

int TreeModel::columnCount(const QModelIndex&) const { return 1; }

bool TreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    const int i = nodeOf(index);
    if (i < 0 || i >= count())
        return {};
    const TreeNode& n = nodes_[static_cast<size_t>(i)];
    switch (role) {
    case Qt::DisplayRole: return toQString(n.text);
    case Qt::DecorationRole:
        // Both names go to the icon, but a node with only a selected image gets no picture at all.
        if (images_ && !n.image.empty())
            return images_->icon(n.image, n.selectedImage);
        return {};
    // An empty variant leaves the choice of colour to the view.
    case Qt::ForegroundRole: return n.color.isValid() ? QVariant(n.color) : QVariant();
    case Qt::FontRole:
        if (n.bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace kw::rt
