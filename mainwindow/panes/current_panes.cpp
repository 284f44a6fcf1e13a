/*
 * Decides what an HTML pane shows and makes the page when no hook does. refreshPane asks the hook
 * first and stops there when one ran; otherwise it expands the template, writes the result to disk
 * and navigates the pane to that file. makePage gives the template expander two callbacks, one
 * that evaluates a placeholder under the guard and one that turns a failure into a red marker, so
 * a placeholder that fails with a run-time error does not stop the page.
 */
#include "mainwindow/panes/current_panes.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "mainwindow/main_window/window_settings.h"
#include "mainwindow/panes/html_template.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "mainwindow/runners/stored_text_guard.h"
#include "runtime/lang/interpreter.h"
#include "runtime/os/files.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/html/html_pane.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

namespace kw::mainwindow {

using rt::Value;

namespace {

std::string errorMarker(const std::string& message)
{
    // The expander inserts this markup unescaped, so the message is escaped here. It may quote the
    // placeholder itself, and a raw "<%" in it would be taken as a placeholder by a later pass.
    return "<span style=\"color:#c00000\">[" + htmlEscaped(message) + "]</span>";
}

std::string placeholderValue(const std::string& expression)
{
    std::string out;
    std::string message;
    const bool ok = runGuarded(
        "A placeholder of the current pages", expression,
        [&] {
            const Value v = core::programRuntime().interpreter.evaluator().evaluate(expression);
            // Numbers, dates and logicals are refused, so a template has to convert them to text
            // in its own expression.
            if (!v.isCharacter())
                throw rt::RuntimeError(rt::err::DataTypeMismatch, "The value of <%" + expression + "%> is not text.");
            out = v.text();
        },
        &message);
    // The guard has already reported the failure and swallowed the error. Throwing again carries
    // its message to expandTemplate, which then asks for the marker.
    if (!ok)
        throw rt::RuntimeError(rt::err::DataTypeMismatch, message);
    return out;
}

// The edition's hook for the pane, when ven_lib answers one: "name in lib".
bool runPaneHook(const char* hook)
{
    // When ven_lib itself is missing, callOutside answers an empty value, and the pane goes on to
    // its template.
    const Value answer = callOutside("ven_lib", {Value::character(hook)});
    if (!answer.isCharacter() || core::trimmed(answer.text()).empty())
        return false;
    const std::string text = core::trimmed(answer.text());
    // "MakeCurCst in xx_5" splits at position 10 into the name "MakeCurCst" and, from position 14,
    // the library "xx_5". An answer without " in " is called by its bare name.
    const size_t in = text.find(" in ");
    std::vector<Value> none;
    if (in == std::string::npos)
        callHook(text, {}, none);
    else
        callHook(text.substr(0, in), core::trimmed(text.substr(in + 4)), none);
    return true;
}

void showNotice(rt::HtmlPane& web, const std::string& reason)
{
    web.setHtml(rt::toQString("<p style=\"color:#606060\">" + htmlEscaped(reason) + "</p>"));
}

} // namespace

const PaneKind& customerPane()
{
    static const PaneKind k{"MakeCurCst", "currentcustomer.htm", "yycurrentcustomer.htm", "CustomerPage"};
    return k;
}

const PaneKind& orderPane()
{
    static const PaneKind k{"MakeCurOrd", "currentOrder.htm", "yycurrentOrder.htm", "OrderPage"};
    return k;
}

std::string makePage(const std::string& templateText)
{
    return expandTemplate(templateText, placeholderValue,
                          [](const std::string&, const std::string& message) { return errorMarker(message); });
}

void refreshPane(rt::HtmlPane& web, const PaneKind& kind, QWidget* window)
{
    if (runPaneHook(kind.hook))
        return;
    // Held to the end of the function, so hiding, loading and showing the pane fall under one
    // lock. Without a window the pane itself is locked.
    rt::PaintLock lock(window ? window : &web);
    // The vendor's base folder, also for a vendor with a company folder.
    const std::string folder = "data\\" + core::vendorText("v_id") + "\\";
    const std::string templatePath = folder + kind.templateName;
    std::string target;
    if (rt::fileExists(templatePath)) {
        target = folder + kind.pageName;
        rt::writeWholeFile(target, makePage(rt::readWholeFile(templatePath)));
    } else {
        const auto fallback = windowSettings().readString(windowKey("Panes"), kind.fallbackName);
        // A missing setting and a blank one both end as an empty target, which leads to the notice
        // below.
        target = fallback ? core::trimmed(*fallback) : std::string{};
    }
    web.hide();
    if (target.empty())
        showNotice(web, std::string("There is no page to show: the template ") + templatePath +
                            " is missing and no fallback page is set.");
    else
        web.navigate(target);
    web.show();
}

} // namespace kw::mainwindow
