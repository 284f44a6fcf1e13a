#pragma once
// How the main screen reaches the routines, hooks and forms of other parts
// of the system: by name, through the registry. A part that is not there
// yet answers with the runtime's "not available" error; a command of the
// main screen shows that gap in a box (once a pass for each name) and the
// main screen goes on. Every other error goes on to the caller.
#include "runtime/value/value.h"

#include <QObject>

#include <functional>

#include <string>
#include <string_view>
#include <vector>

namespace kw::mainwindow {

// The routine by name (core::callProcedure); a gap is shown and answered
// with nothing (an empty value).
rt::Value callOutside(std::string_view name, std::vector<rt::Value> args = {});
// DO FORM name WITH args; a form nobody registered is a gap like above.
void doFormOutside(std::string_view form, std::vector<rt::Value> args = {});
// A hook of the edition: `name IN library`, or by its bare name when the
// library is empty. A hook the library lacks is "not available".
rt::Value callHook(std::string_view name, std::string_view library, std::vector<rt::Value>& args);
// The same, with a gap shown like callOutside.
rt::Value callHookOutside(std::string_view name, std::string_view library, std::vector<rt::Value> args = {});

// Runs a step of this program that reaches a part not built yet: its "not
// available" error is shown as a gap (once a pass for the name) and the
// main screen goes on.
void reportingGap(std::string_view name, const std::function<void()>& step);

// The active edition's hook library: "xx_" + the vendor's vp_id.
std::string vendorLibrary();

// The main window (go_scr) when it holds one, else nullptr.
QObject* mainWindowObject();
// go_scr.Refresh() when there is a main window.
void refreshMainWindow();

// Forgets which gaps were shown.
void forgetShownGaps();

} // namespace kw::mainwindow
