/*
 * Reports that Excel is required and clears llcontinue; the flag is cleared even when there is no
 * user interface.
 */
#include "management/printing/noexcel.h"

#include "core/messages/language_services.h"
#include "runtime/ui/ui.h"
#include "runtime/value/value.h"

namespace kw::management {

void noexcel()
{
    if (rt::hasUi())
        rt::ui().showMessageBox(
            {"This feature requires Microsoft Excel.", 48 /* OK, exclamation */, "Microsoft Excel Required"});
    core::setGlobal("llcontinue", rt::Value::logical(false));
}

} // namespace kw::management
