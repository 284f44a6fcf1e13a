/*
 * Maps toolbar class names to functions that create them, so a form can get its toolbar from a
 * name alone.
 */
#include "classes/second_base/toolbar_classes.h"

#include "classes/second_base/tbr_editform.h"
#include "classes/second_base/toolbar.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/text_case.h"

namespace kw::classes::xxbase {

namespace {
// Adding and looking up both use this key, so " Tbr_EditForm " and "tbr_editform" both become
// "TBR_EDITFORM". Only spaces are stripped, not tabs.
std::string keyOf(std::string_view name)
{
    std::string k(name);
    while (!k.empty() && k.back() == ' ')
        k.pop_back();
    while (!k.empty() && k.front() == ' ')
        k.erase(0, 1);
    return rt::upperAscii(k);
}
} // namespace

// Adding a name again replaces its earlier factory.
void ToolbarClasses::add(std::string_view name, Factory factory) { factories_[keyOf(name)] = std::move(factory); }

bool ToolbarClasses::has(std::string_view name) const { return factories_.count(keyOf(name)) > 0; }

tbr_base* ToolbarClasses::make(std::string_view name, QWidget* parent) const
{
    const auto it = factories_.find(keyOf(name));
    return it == factories_.end() ? nullptr : it->second(parent);
}

ToolbarClasses& toolbarClasses() { return rt::Runtime::current().service<ToolbarClasses>(); }

// Has to run before a form asks for these toolbars by name; until then make gives nullptr for
// them.
void registerToolbarClasses()
{
    ToolbarClasses& classes = toolbarClasses();
    classes.add("tbr_base", [](QWidget* parent) { return new tbr_base(parent); });
    classes.add("tbr_editform", [](QWidget* parent) { return new tbr_editform(parent); });
}

} // namespace kw::classes::xxbase
