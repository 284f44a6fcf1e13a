/*
 * Keeps pictures by key and builds icons from them on demand. Built icons are cached per pair of
 * image and selected key, and each change to the pictures empties that cache before the changed
 * signal goes out, so views that redraw on it get icons from the new pictures.
 */
#include "runtime/ui/tree/image_list.h"

#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"

namespace kw::rt {

ImageList::ImageList(QObject* parent, std::string_view name) : QObject(parent) { setObjectName(toQString(name)); }

void ImageList::add(const std::string& key, const QPixmap& picture)
{
    if (key.empty())
        throw RuntimeError(err::InvalidKey, "Invalid key: a picture needs a key");
    // try_emplace leaves the existing picture alone when the key is taken, so a refused add
    // changes nothing and sends no signal.
    if (!pictures_.try_emplace(key, picture).second)
        throw RuntimeError(err::KeyNotUnique, "Key is not unique in collection: " + key);
    // Needed even though no picture was replaced: an icon cached while its selected picture was
    // missing holds the fallback and must be rebuilt once that key arrives.
    icons_.clear();
    emit changed();
}

// The file is resolved and loaded before add is called, so a failure leaves the list as it was.
// Errors from add, such as a duplicate key, pass through.
void ImageList::addFile(const std::string& key, std::string_view path)
{
    const auto native = resolveExisting(path);
    if (!native)
        throw RuntimeError(err::FileNotFound, "File \"" + std::string(path) + "\" does not exist");
    QPixmap picture;
    if (!picture.load(QString::fromStdString(*native)))
        throw RuntimeError(err::InvalidArgument, "\"" + std::string(path) + "\" is not a picture");
    add(key, picture);
}

void ImageList::clear()
{
    pictures_.clear();
    icons_.clear();
    emit changed();
}

bool ImageList::contains(std::string_view key) const { return pictures_.find(key) != pictures_.end(); }

QPixmap ImageList::picture(std::string_view key) const
{
    const auto it = pictures_.find(key);
    return it == pictures_.end() ? QPixmap() : it->second;
}

QIcon ImageList::icon(std::string_view image, std::string_view selected) const
{
    if (image.empty())
        return {};
    std::string cacheKey(image);
    // The zero character keeps the two keys apart; without it "ab" with "c" and "a" with "bc"
    // would share one cache entry.
    cacheKey += '\0';
    cacheKey += selected;
    if (const auto it = icons_.find(cacheKey); it != icons_.end())
        return it->second;
    const auto normal = pictures_.find(image);
    // An unknown image is not cached, so the key works as soon as its picture is added.
    if (normal == pictures_.end())
        return {};
    // The selected state shows its own picture, or the image untinted.
    QIcon icon(normal->second);
    // An empty selected key reuses the normal picture; an unknown one ends in the same fallback on
    // the next line.
    const auto sel = selected.empty() ? normal : pictures_.find(selected);
    icon.addPixmap(sel == pictures_.end() ? normal->second : sel->second, QIcon::Selected);
    icons_.emplace(std::move(cacheKey), icon);
    return icon;
}

void ImageList::Add(const QString& key, const QString& file) { addFile(fromQString(key), fromQString(file)); }

bool ImageList::Exists(const QString& key) const { return contains(fromQString(key)); }

} // namespace kw::rt
