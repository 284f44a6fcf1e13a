#pragma once
// What the language sees of a tree's nodes: the collection `Nodes` (Count,
// Add, Item, Exists, Clear) and a small object per node it asks for (Key,
// Text, Tag, Expanded, Bold, ForeColor, Index, Image, SelectedImage).
// Indexes are counted from 1 here, as the platform counts them. Node
// objects are made only when asked for and die with a Clear.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <unordered_map>

namespace kw::rt {

class TreeModel;
class TreeNodeRef;

class TreeNodes : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ count)

public:
    TreeNodes(TreeModel& model, QObject* parent);

    int count() const;
    // The object of one node (0-based index), made on first use.
    TreeNodeRef* handle(int node);
    TreeModel& model() const { return model_; }
    unsigned generation() const { return generation_; }

    // Relative: a key, an index or nothing (empty text, .F., .NULL.); the
    // relationship as the platform numbers it (4: child; nothing: last).
    Q_INVOKABLE QObject* Add(const QVariant& relative = {}, const QVariant& relationship = {}, const QVariant& key = {},
                             const QVariant& text = {}, const QVariant& image = {}, const QVariant& selectedImage = {});
    // By index (from 1) or by key.
    Q_INVOKABLE QObject* Item(const QVariant& indexOrKey);
    Q_INVOKABLE bool Exists(const QString& key) const;
    Q_INVOKABLE void Clear();

private:
    void dropHandles();

    TreeModel& model_;
    std::unordered_map<int, QPointer<TreeNodeRef>> handles_;
    unsigned generation_ = 0;
};

class TreeNodeRef : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Key READ key)
    Q_PROPERTY(int Index READ index)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
    Q_PROPERTY(bool Expanded READ expanded WRITE setExpanded)
    Q_PROPERTY(bool Bold READ bold WRITE setBold)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QString Image READ image WRITE setImage)
    Q_PROPERTY(QString SelectedImage READ selectedImage WRITE setSelectedImage)

public:
    TreeNodeRef(TreeNodes& nodes, int node);

    int node() const { return node_; }
    QString key() const;
    int index() const;
    QString text() const;
    void setText(const QString& text);
    QString tag() const;
    void setTag(const QString& tag);
    bool expanded() const;
    void setExpanded(bool on);
    bool bold() const;
    void setBold(bool on);
    QColor foreColor() const;
    void setForeColor(const QColor& c);
    QString image() const;
    void setImage(const QString& key);
    QString selectedImage() const;
    void setSelectedImage(const QString& key);

private:
    TreeModel& live() const; // throws once the node is gone (after a Clear)

    TreeNodes& nodes_;
    int node_;
    unsigned generation_;
};

} // namespace kw::rt
