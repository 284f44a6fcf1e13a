#pragma once
// The user's settings in place of the registry hive the program once used:
// keys holding string values, read by name or by position. Keys are written
// as registry paths below the current user, such as
// "SOFTWARE\Kwanta Corporation\Kwanta\QEL\MainScreen"; the program's own
// prefix is dropped, since the
// store already belongs to organisation "Kwanta Corporation", application
// "Kwanta". Key and value names are compared without regard to case, as the
// registry does. Text is Windows-1252.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

class QSettings;

namespace kw::rt {

class SettingsStore {
public:
    // The user's settings (QSettings of "Kwanta Corporation" / "Kwanta").
    SettingsStore();
    // Settings kept in one INI-format file (tests, portable installations).
    explicit SettingsStore(const std::string& nativeIniFile);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key exists once it holds a value or a sub-key.
    bool keyExists(std::string_view key) const;
    // Open or create: true when values can be set below the key. A key needs
    // no creating of its own here; it appears with its first value.
    bool openOrCreateKey(std::string_view key);
    bool setString(std::string_view key, std::string_view valueName, std::string_view value);
    std::optional<std::string> readString(std::string_view key, std::string_view valueName) const;
    bool eraseValue(std::string_view key, std::string_view valueName);
    // The values of a key, ordered by name; `valueAt` counts from 0.
    std::vector<std::pair<std::string, std::string>> values(std::string_view key) const;
    std::optional<std::pair<std::string, std::string>> valueAt(std::string_view key, int index) const;
    std::vector<std::string> subKeys(std::string_view key) const;
    // Writes pending changes to disk.
    void sync();

private:
    // The settings group of a key, with each component in its stored
    // spelling where one exists.
    QString groupOf(std::string_view key) const;
    std::optional<QString> storedValueName(const QString& group, std::string_view name) const;

    std::unique_ptr<QSettings> settings_;
};

// Maps the drive letters the settings name (key "Drives", value "C" = native
// folder) through the path resolver.
void applyDriveSettings(const SettingsStore& store);

} // namespace kw::rt
