/*
 * Offers a tree of keys with string values on top of QSettings. A key path is cut into components,
 * matched level by level against the stored spelling and used as a settings group; value names are
 * matched the same way before reading, writing or erasing. Nothing is remembered between calls
 * except the QSettings object, whose current group inGroup() moves and puts back. The drive
 * mappings are rebuilt from one such key.
 */
#include "runtime/store/settings_store.h"

#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"

#include <QSettings>
#include <QStringList>

#include <cctype>

namespace kw::rt {

namespace {

constexpr std::string_view kOwnPrefix = "SOFTWARE\\Kwanta Corporation\\Kwanta";

// Accepts both kinds of slash and ignores empty components. With the program's prefix in front,
// QEL\MainScreen gives the list QEL, MainScreen; the prefix alone gives an empty list, which
// stands for the root.
QStringList componentsOf(std::string_view key)
{
    QString k = toQString(key);
    k.replace(u'\\', u'/');
    QStringList parts = k.split(u'/', Qt::SkipEmptyParts);
    const QStringList prefix = toQString(kOwnPrefix).split(u'\\');
    // The length test guards parts[i] below: a key shorter than the prefix is kept whole.
    bool own = parts.size() >= prefix.size();
    for (qsizetype i = 0; own && i < prefix.size(); ++i)
        own = parts[i].compare(prefix[i], Qt::CaseInsensitive) == 0;
    if (own)
        parts.remove(0, prefix.size());
    return parts;
}

// Runs `fn` with the settings positioned at `group`, then leaves it.
template <typename Fn>
auto inGroup(QSettings& s, const QString& group, Fn fn)
{
    if (!group.isEmpty())
        s.beginGroup(group);
    // Runs before endGroup(), because childKeys(), childGroups() and value() work relative to the
    // current group. An empty group means the root and opens nothing.
    auto result = fn();
    if (!group.isEmpty())
        s.endGroup();
    return result;
}

} // namespace

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QStringLiteral("Kwanta Corporation"), QStringLiteral("Kwanta")))
{
}

SettingsStore::SettingsStore(const std::string& nativeIniFile)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(nativeIniFile), QSettings::IniFormat))
{
}

// Defined here because the header only declares QSettings, and deleting it through the unique_ptr
// needs the full type.
SettingsStore::~SettingsStore() = default;

QString SettingsStore::groupOf(std::string_view key) const
{
    QString group;
    for (const QString& part : componentsOf(key)) {
        QString spelled = part;
        // Asks for the children of the path found so far, so each level builds on the stored
        // spelling above it. A component without a match keeps the caller's spelling, which a
        // first write then stores.
        const QStringList existing = inGroup(*settings_, group, [&] { return settings_->childGroups(); });
        for (const QString& g : existing)
            if (g.compare(part, Qt::CaseInsensitive) == 0) {
                spelled = g;
                break;
            }
        group = group.isEmpty() ? spelled : group + u'/' + spelled;
    }
    return group;
}

std::optional<QString> SettingsStore::storedValueName(const QString& group, std::string_view name) const
{
    const QString wanted = toQString(name);
    const QStringList keys = inGroup(*settings_, group, [&] { return settings_->childKeys(); });
    for (const QString& k : keys)
        if (k.compare(wanted, Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

bool SettingsStore::keyExists(std::string_view key) const
{
    const QString group = groupOf(key);
    // The root counts as existing even when it holds nothing.
    if (group.isEmpty())
        return true;
    return inGroup(*settings_, group,
                   [&] { return !settings_->childKeys().isEmpty() || !settings_->childGroups().isEmpty(); });
}

bool SettingsStore::openOrCreateKey(std::string_view key)
{
    // Stores nothing itself. The root is refused, so setString() can rely on a group that is not
    // empty when it joins the path.
    return settings_->isWritable() && !componentsOf(key).isEmpty();
}

bool SettingsStore::setString(std::string_view key, std::string_view valueName, std::string_view value)
{
    if (!openOrCreateKey(key) || valueName.empty())
        return false;
    const QString group = groupOf(key);
    // Reuses the stored spelling, so that writing "color" over "Color" changes that value and does
    // not add a second one.
    const QString name = storedValueName(group, valueName).value_or(toQString(valueName));
    settings_->setValue(group + u'/' + name, toQString(value));
    // QSettings may delay the writing, so this reports errors met up to now; sync() forces the
    // rest out.
    return settings_->status() == QSettings::NoError;
}

std::optional<std::string> SettingsStore::readString(std::string_view key, std::string_view valueName) const
{
    const QString group = groupOf(key);
    const auto name = storedValueName(group, valueName);
    if (!name)
        return std::nullopt;
    // At the root the name stands alone, without a slash in front.
    const QString path = group.isEmpty() ? *name : group + u'/' + *name;
    return fromQString(settings_->value(path).toString());
}

bool SettingsStore::eraseValue(std::string_view key, std::string_view valueName)
{
    const QString group = groupOf(key);
    const auto name = storedValueName(group, valueName);
    if (!name)
        return false;
    settings_->remove(group.isEmpty() ? *name : group + u'/' + *name);
    return true;
}

std::vector<std::pair<std::string, std::string>> SettingsStore::values(std::string_view key) const
{
    const QString group = groupOf(key);
    return inGroup(*settings_, group, [&] {
        std::vector<std::pair<std::string, std::string>> out;
        QStringList keys = settings_->childKeys();
        // The fixed order gives valueAt() its meaning, independent of the order in which QSettings
        // lists the keys.
        keys.sort(Qt::CaseInsensitive);
        for (const QString& k : keys)
            out.emplace_back(fromQString(k), fromQString(settings_->value(k).toString()));
        return out;
    });
}

std::optional<std::pair<std::string, std::string>> SettingsStore::valueAt(std::string_view key, int index) const
{
    // The list is built anew on each call, so adding or erasing a value can shift the positions
    // behind it.
    auto all = values(key);
    if (index < 0 || index >= static_cast<int>(all.size()))
        return std::nullopt;
    return all[static_cast<size_t>(index)];
}

std::vector<std::string> SettingsStore::subKeys(std::string_view key) const
{
    const QString group = groupOf(key);
    return inGroup(*settings_, group, [&] {
        std::vector<std::string> out;
        QStringList groups = settings_->childGroups();
        groups.sort(Qt::CaseInsensitive);
        for (const QString& g : groups)
            out.push_back(fromQString(g));
        return out;
    });
}

void SettingsStore::sync() { settings_->sync(); }

void applyDriveSettings(const SettingsStore& store)
{
    // Clearing first makes a letter that is gone from the settings lose its mapping.
    clearDriveMappings();
    // Entries that are not a single letter with a folder are passed over silently: "C" is used,
    // "CD" and "1" are not.
    for (const auto& [name, folder] : store.values("Drives"))
        if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])) && !folder.empty())
            mapDrive(name[0], cp1252ToUtf8(folder));
}

} // namespace kw::rt
