/*
 * Gives programs an object view of a tree model: a node collection taking loosely typed arguments,
 * and handles that read and write one node each. Indexes are counted from 1 on the outside and
 * from 0 in the model. A handle holds no node data, only an index and the generation in which it
 * was made. When the model resets, the collection raises its generation and drops its handles, so
 * one still held by a program raises an error instead of reaching another node.
 */
#include "runtime/ui/tree/tree_bridge.h"

#include "runtime/ui/bridge_variant.h"
#include "runtime/ui/tree/tree_model.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"

#include <cmath>

namespace kw::rt {

namespace {

// An argument left out: nothing, .F., .NULL. or empty text.
bool omitted(const QVariant& v)
{
    // The null test comes before the type tests, so a typed null also counts as left out. The
    // number 0 does not: it falls through to the end and remains a real argument.
    if (!v.isValid() || v.isNull())
        return true;
    if (v.metaType().id() == QMetaType::Bool)
        return !v.toBool();
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().isEmpty();
    return false;
}

bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::LongLong: return true;
    default: return false;
    }
}

// An omitted value, .F. included, becomes empty text, but .T. or a number is a type mismatch.
// `what` names the argument in the error message.
std::string textOf(const QVariant& v, const char* what)
{
    if (omitted(v))
        return {};
    if (v.metaType().id() != QMetaType::QString)
        throw RuntimeError(err::DataTypeMismatch, std::string("Data type mismatch (") + what + ")");
    return fromQString(v.toString());
}

} // namespace

TreeNodes::TreeNodes(TreeModel& model, QObject* parent) : QObject(parent), model_(model)
{
    setObjectName(QStringLiteral("Nodes"));
    // This connection is what makes handles expire; the handles themselves do not listen to the
    // model.
    connect(&model_, &QAbstractItemModel::modelReset, this, &TreeNodes::dropHandles);
}

int TreeNodes::count() const { return model_.count(); }

TreeNodeRef* TreeNodes::handle(int node)
{
    (void)model_.node(node); // throws for an index that names no node
    // One handle is shared by all requests for the same node. The QPointer turns null if that
    // object was deleted elsewhere, and a new one is then made in its place.
    QPointer<TreeNodeRef>& h = handles_[node];
    if (!h)
        h = new TreeNodeRef(*this, node);
    return h;
}

void TreeNodes::dropHandles()
{
    // Raised first, so that old handles are already refused by live() while they wait to be
    // deleted.
    ++generation_;
    for (auto& [node, h] : handles_)
        if (h)
            h->deleteLater();
    handles_.clear();
}

QObject* TreeNodes::Add(const QVariant& relative, const QVariant& relationship, const QVariant& key,
                        const QVariant& text, const QVariant& image, const QVariant& selectedImage)
{
    NewNode spec;
    if (!omitted(relative)) {
        // A number is translated to that node's key, since the new node's specification refers to
        // its relative by key. So 3 reads model node 2, and 0 asks for node -1, which the model
        // refuses.
        if (isNumber(relative))
            spec.relative = model_.node(static_cast<int>(std::lround(relative.toDouble())) - 1).key;
        else
            spec.relative = textOf(relative, "relative");
        // Reached by a numbered node that has no key: it exists, but cannot be named as a relative
        // this way.
        if (spec.relative.empty())
            throw RuntimeError(err::ElementNotFound, "Element not found: the relative node has no key");
    }
    if (!omitted(relationship)) {
        if (!isNumber(relationship))
            throw RuntimeError(err::DataTypeMismatch, "Data type mismatch (relationship)");
        // Rounded to the nearest whole number before the range test, so 4.4 is accepted as 4 and
        // 4.6 is refused as 5. If the argument is omitted, the default relation of NewNode stands.
        const long r = std::lround(relationship.toDouble());
        if (r < 0 || r > 4)
            throw RuntimeError(err::InvalidArgument, "Invalid relationship " + std::to_string(r));
        spec.relation = static_cast<NodeRelation>(r);
    }
    spec.key = textOf(key, "key");
    spec.text = textOf(text, "text");
    spec.image = textOf(image, "image");
    spec.selectedImage = textOf(selectedImage, "selected image");
    return handle(model_.add(spec));
}

QObject* TreeNodes::Item(const QVariant& indexOrKey)
{
    // A number is always a position and text is always a key, so the text "3" looks for a node
    // with that key, not for the third node.
    if (isNumber(indexOrKey))
        return handle(static_cast<int>(std::lround(indexOrKey.toDouble())) - 1);
    const std::string key = textOf(indexOrKey, "key");
    const int node = model_.find(key);
    if (node < 0)
        throw RuntimeError(err::ElementNotFound, "Element not found: node " + key);
    return handle(node);
}

bool TreeNodes::Exists(const QString& key) const { return model_.find(fromQString(key)) >= 0; }

void TreeNodes::Clear() { model_.clear(); }

// The collection is the parent, so handles never outlive it and the reference to it stays valid.
// The generation is copied once and never renewed.
TreeNodeRef::TreeNodeRef(TreeNodes& nodes, int node)
    : QObject(&nodes), nodes_(nodes), node_(node), generation_(nodes.generation())
{
}

// Each property goes through here before touching the model. A handle made in generation 2 throws
// once the generation is 3, even if its index names a node again.
TreeModel& TreeNodeRef::live() const
{
    if (generation_ != nodes_.generation())
        throw RuntimeError(err::NotAnObject, "The node has been removed from its tree");
    return nodes_.model();
}

QString TreeNodeRef::key() const { return toQString(live().node(node_).key); }
// The index is known without the model; live() is called only so that an expired handle throws
// here as well.
int TreeNodeRef::index() const { return (void)live(), node_ + 1; }
QString TreeNodeRef::text() const { return toQString(live().node(node_).text); }
void TreeNodeRef::setText(const QString& text) { live().setText(node_, fromQString(text)); }
QString TreeNodeRef::tag() const { return toQString(live().node(node_).tag); }
void TreeNodeRef::setTag(const QString& tag) { live().setTag(node_, fromQString(tag)); }
bool TreeNodeRef::expanded() const { return live().node(node_).expanded; }
void TreeNodeRef::setExpanded(bool on) { live().setExpanded(node_, on); }
bool TreeNodeRef::bold() const { return live().node(node_).bold; }
void TreeNodeRef::setBold(bool on) { live().setBold(node_, on); }

QColor TreeNodeRef::foreColor() const
{
    // An invalid colour means none was set on the node; programs then see black.
    const QColor c = live().node(node_).color;
    return c.isValid() ? c : QColor(Qt::black);
}

void TreeNodeRef::setForeColor(const QColor& c) { live().setColor(node_, c); }
QString TreeNodeRef::image() const { return toQString(live().node(node_).image); }
void TreeNodeRef::setImage(const QString& key) { live().setImage(node_, fromQString(key)); }
QString TreeNodeRef::selectedImage() const { return toQString(live().node(node_).selectedImage); }
void TreeNodeRef::setSelectedImage(const QString& key) { live().setSelectedImage(node_, fromQString(key)); }

} // namespace kw::rt
