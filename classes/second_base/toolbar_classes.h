#pragma once
// The toolbar classes of xxbase by name, for the forms that name the
// toolbar they host (_toolbarname). The classes register here; a name
// nobody registered makes no toolbar.
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QWidget;

namespace kw::classes::xxbase {

class tbr_base;

class ToolbarClasses {
public:
    using Factory = std::function<tbr_base*(QWidget* parent)>;
    // Names are matched without regard to case.
    void add(std::string_view name, Factory factory);
    bool has(std::string_view name) const;
    // A new toolbar of the class, or nullptr when there is no such class.
    tbr_base* make(std::string_view name, QWidget* parent) const;

private:
    std::map<std::string, Factory> factories_;
};

// The classes of the running program (a service of the runtime object).
ToolbarClasses& toolbarClasses();

// Puts the toolbar classes of the library in: tbr_base, tbr_editform.
void registerToolbarClasses();

} // namespace kw::classes::xxbase
