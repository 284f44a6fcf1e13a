/*
 * Keeps the window's settings in one store per Runtime and wraps it in a registry-like object.
 * RegistryWrapper holds no data itself: each call goes to the store in force at that moment.
 */
#include "mainwindow/main_window/window_settings.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"

namespace kw::mainwindow {

namespace {

struct WindowSettings {
    std::unique_ptr<rt::SettingsStore> store;
};

WindowSettings& state() { return rt::Runtime::current().service<WindowSettings>(); }

} // namespace

rt::SettingsStore& windowSettings()
{
    WindowSettings& s = state();
    // The default store is made at first use, unless useWindowSettingsFile has already set one.
    if (!s.store)
        s.store = std::make_unique<rt::SettingsStore>();
    return *s.store;
}

void useWindowSettingsFile(const std::string& nativeIniFile)
{
    // Destroys the previous store, so a reference taken from windowSettings before this call must
    // not be used afterwards.
    state().store = std::make_unique<rt::SettingsStore>(nativeIniFile);
}

std::string windowKey(const std::string& subKey)
{
    // Settings are kept apart by vendor id, trimmed so that padding does not make a second key.
    return "SOFTWARE\\Kwanta Corporation\\Kwanta\\" + core::trimmed(core::globalText("gcvenid")) + "\\" + subKey;
}

RegistryWrapper::RegistryWrapper(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("oReg")); }

bool RegistryWrapper::keyExists(const QString& key) const { return windowSettings().keyExists(rt::fromQString(key)); }

// Returns 0 for success, as the other int methods here do; on 1 the value is left unchanged.
int RegistryWrapper::readValue(const std::string& key, const std::string& name, std::string& value) const
{
    const auto v = windowSettings().readString(key, name);
    if (!v)
        return 1;
    value = *v;
    return 0;
}

int RegistryWrapper::openKey(const QString& key)
{
    return windowSettings().openOrCreateKey(rt::fromQString(key)) ? 0 : 1;
}

int RegistryWrapper::setValue(const QString& key, const QString& name, const QString& value)
{
    return windowSettings().setString(rt::fromQString(key), rt::fromQString(name), rt::fromQString(value)) ? 0 : 1;
}

} // namespace kw::mainwindow
