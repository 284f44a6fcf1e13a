#include "editions/qel/qel_register.h"

#include "editions/qel/availability_hooks/availability_hooks.h"
#include "editions/qel/contact_form/frm_conqel.h"
#include "editions/qel/header_form/header_programs.h"
#include "editions/qel/header_save/header_save.h"
#include "editions/qel/main_menu.h"
#include "editions/qel/order_hooks/order_hooks.h"
#include "editions/qel/programs/order_programs.h"
#include "editions/qel/setup_hooks/setup_hooks.h"
#include "editions/qel/size_run_hooks/size_run_hooks.h"
#include "editions/qel/transfer/transfer_programs.h"
#include "mainwindow/main_window/frm_mainscreen.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::editions::qel {

void registerQel(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    // QEL keeps no initial values of its own beyond the core's defaults.
    registry.addProgram("xxiniQEL", rt::adapt([] {}, "xxiniQEL"));
    // QEL repairs no errors itself: the handler's own treatment (0).
    registry.addProgram("xxerrQEL", rt::adapt([] { return rt::Value::integer(0); }, "xxerrQEL"));
    registerSetupHooks(registry);
    registerOrderHooks(registry);
    registerSizeRunHooks(registry);
    registerAvailabilityHooks(registry);
    registerHeaderSave(registry);
    registerHeaderPrograms(registry);
    registerOrderPrograms(registry);
    registerTransferPrograms(registry);
    // Until the edition brings its own main screen, the main window.
    mainwindow::registerMainWindowForm(forms, "xxscrQEL");
    forms.registerForm("xxconqel", [] { return new frm_conqel; });
    registry.addMenu("XEmnuQEL", rt::adapt([] { XEmnuQEL(); }, "XEmnuQEL"));
}

} // namespace kw::editions::qel
