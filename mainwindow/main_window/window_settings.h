#pragma once
// Where the main window keeps its positions: the user's settings in place
// of the registry, under "SOFTWARE\Kwanta Corporation\Kwanta\<gcvenid>\...",
// the vendor that was active when the program started.
#include "runtime/store/settings_store.h"

#include <QObject>

#include <memory>
#include <string>

namespace kw::mainwindow {

// The store of this process: the user's settings, or the file a test or a
// portable installation names (useWindowSettingsFile).
rt::SettingsStore& windowSettings();
void useWindowSettingsFile(const std::string& nativeIniFile);

// The key of one sub-key of the main window for the start-up vendor.
std::string windowKey(const std::string& subKey);

// The registry wrapper the main window holds as its member oReg: each call
// answers 0 for success, as the wrapper does.
class RegistryWrapper : public QObject {
    Q_OBJECT

public:
    explicit RegistryWrapper(QObject* parent = nullptr);

    Q_INVOKABLE bool keyExists(const QString& key) const;
    // Reads a value by name into `value`; 0 when it was there.
    int readValue(const std::string& key, const std::string& name, std::string& value) const;
    Q_INVOKABLE int openKey(const QString& key);
    Q_INVOKABLE int setValue(const QString& key, const QString& name, const QString& value);
};

} // namespace kw::mainwindow
