#pragma once
// A list of pictures, each under a key, that several trees of a window share
// (the window holds one and every tree draws from it). Keys are matched
// exactly.
#include <QIcon>
#include <QObject>
#include <QPixmap>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kw::rt {

class ImageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ count)

public:
    explicit ImageList(QObject* parent = nullptr, std::string_view name = {});

    // Throws err::InvalidKey for an empty key and err::KeyNotUnique for a key
    // the list already holds.
    void add(const std::string& key, const QPixmap& picture);
    // The picture of a file (a platform path); throws err::FileNotFound when
    // there is no such file and err::InvalidArgument when it holds no picture.
    void addFile(const std::string& key, std::string_view path);
    void clear();

    bool contains(std::string_view key) const;
    int count() const { return static_cast<int>(pictures_.size()); }
    // A null picture for a key the list does not hold.
    QPixmap picture(std::string_view key) const;
    // A node's icon: `image` normally, `selected` (when not empty) while the
    // node is selected. Empty for an empty or unknown image key.
    QIcon icon(std::string_view image, std::string_view selected) const;

    Q_INVOKABLE void Add(const QString& key, const QString& file);
    Q_INVOKABLE bool Exists(const QString& key) const;
    Q_INVOKABLE void Clear() { clear(); }

signals:
    // A picture came or went: views drawing from the list repaint.
    void changed();

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QPixmap, Hash, std::equal_to<>> pictures_;
    mutable std::unordered_map<std::string, QIcon, Hash, std::equal_to<>> icons_;
};

} // namespace kw::rt
