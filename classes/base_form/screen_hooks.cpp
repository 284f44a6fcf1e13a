/*
 * Looks up a screen's two optional programs by prefixing its stripped name, and runs the hook with
 * one event name; an unregistered program stays an empty string, which runScreenHook takes as
 * nothing to do.
 */
#include "classes/base_form/screen_hooks.h"

#include "core/startup/startup_runtime.h"
#include "runtime/value/text_case.h"

namespace kw::classes {

ScreenHooks findScreenHooks(std::string_view strippedName)
{
    ScreenHooks h;
    if (strippedName.empty())
        return h;
    const std::string ww = "ww" + std::string(strippedName);
    const std::string wg = "wg" + std::string(strippedName);
    if (core::hasProcedure(ww))
        h.hookProgram = ww;
    if (core::hasProcedure(wg))
        h.additionalValues = wg;
    return h;
}

void runScreenHook(const std::string& program, std::string_view formName, std::string_view event)
{
    if (program.empty())
        return;
    // For form frm_abc and event init the program receives FRM_ABC.INIT.
    core::callProcedure(program,
                        {rt::Value::character(rt::upperAscii(std::string(formName) + "." + std::string(event)))});
}

} // namespace kw::classes
