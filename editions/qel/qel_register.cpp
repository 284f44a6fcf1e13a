/*
 * Ties the edition to the rest of the program by name: programs, hooks and the menu go into the
 * procedure registry, form factories into the form runner. registerQel adds two small programs
 * itself, lets each area of the edition add its own entries, then names the forms and last the
 * menu. The entries find each other at run time through these names. A size run hook, for
 * instance, holds its program's name as text and asks for that program when the hook fires, not
 * when it is registered.
 */
#include "editions/qel/qel_register.h"

#include "editions/qel/account_form/frm_minqel.h"
#include "editions/qel/availability_hooks/availability_hooks.h"
#include "editions/qel/catalog_filter/frm_xxcatqel.h"
#include "editions/qel/catalog_screen/catalog_program.h"
#include "editions/qel/catalog_screen/frm_linqel.h"
#include "editions/qel/clone_form/frm_xxclnqel.h"
#include "editions/qel/contact_form/frm_conqel.h"
#include "editions/qel/customer_form/frm_btoqel.h"
#include "editions/qel/customization_form/frm_embqel.h"
#include "editions/qel/discounts_form/discount_program.h"
#include "editions/qel/discounts_form/frm_dcnqel.h"
#include "editions/qel/drop_ship_form/frm_xxdrpqel.h"
#include "editions/qel/header_form/frm_hdrqel.h"
#include "editions/qel/header_form/header_dates.h"
#include "editions/qel/header_form/header_programs.h"
#include "editions/qel/header_save/header_save.h"
#include "editions/qel/line_hooks/line_hooks.h"
#include "editions/qel/main_menu.h"
#include "editions/qel/main_screen/frm_xxscrqel.h"
#include "editions/qel/order_hooks/order_hooks.h"
#include "editions/qel/programs/all_season_groups.h"
#include "editions/qel/programs/base_price.h"
#include "editions/qel/programs/date_cells.h"
#include "editions/qel/programs/frame_rows.h"
#include "editions/qel/programs/load_steps.h"
#include "editions/qel/programs/availability_lists.h"
#include "editions/qel/programs/availability_records.h"
#include "editions/qel/programs/availability_rules.h"
#include "editions/qel/programs/catalog_filter_program.h"
#include "editions/qel/programs/export_programs.h"
#include "editions/qel/programs/cell_copy_keys.h"
#include "editions/qel/programs/customization_programs.h"
#include "editions/qel/programs/header_edit.h"
#include "editions/qel/programs/item_picture_program.h"
#include "editions/qel/programs/line_availability.h"
#include "editions/qel/programs/line_prices.h"
#include "editions/qel/programs/pick_season_groups.h"
#include "editions/qel/programs/pricing_matrix.h"
#include "editions/qel/programs/product_list_lines.h"
#include "editions/qel/programs/season_availability.h"
#include "editions/qel/programs/season_lines.h"
#include "editions/qel/programs/size_run_cell_checks.h"
#include "editions/qel/programs/size_run_columns.h"
#include "editions/qel/programs/size_run_keys.h"
#include "editions/qel/programs/size_run_screen.h"
#include "editions/qel/programs/size_run_totals.h"
#include "editions/qel/pricing_matrix/frm_cprqel.h"
#include "editions/qel/programs/order_programs.h"
#include "editions/qel/programs/order_pick_steps.h"
#include "editions/qel/setup_hooks/setup_hooks.h"
#include "editions/qel/size_run_hooks/size_run_hooks.h"
#include "editions/qel/sizes_form/frm_sizqel.h"
#include "editions/qel/transfer/transfer_programs.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/form_runner.h"

namespace kw::editions::qel {

// Both registries come in by reference and are filled in place; nothing is returned. The lambdas
// written here capture nothing, so they stay valid after this function has returned. An entry
// missing from this list does not show at build time: its name simply has nothing behind it when
// something asks for it.
void registerQel(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    // QEL keeps no initial values of its own beyond the core's defaults.
    registry.addProgram("xxiniQEL", rt::adapt([] {}, "xxiniQEL"));
    // QEL repairs no errors itself: the handler's own treatment (0).
    registry.addProgram("xxerrQEL", rt::adapt([] { return rt::Value::integer(0); }, "xxerrQEL"));
    // This stores the functions behind VEN_OPN, VEN_UPD, COMM_DEFA and the other set-up hooks. No
    // table is opened or upgraded at this point; that work waits until the hook is called.
    registerSetupHooks(registry);
    registerOrderHooks(registry);
    // Many size run hooks are thin: ITT_ADD9 passes its call on to xxad9qel, ITT_UPRICE to
    // xxuprQel. As they keep the program's name and not a function pointer, they may be registered
    // before the programs they name, and the order of the registrars does not matter to them.
    registerSizeRunHooks(registry);
    registerLineHooks(registry);
    registerAvailabilityHooks(registry);
    registerHeaderSave(registry);
    registerHeaderPrograms(registry);
    registerHeaderDates(registry);
    registerDiscountProgram(registry);
    registerOrderPrograms(registry);
    registerLinePrices(registry);
    registerCatalogFilterProgram(registry);
    registerPricingMatrix(registry);
    registerCustomizationPrograms(registry);
    registerItemPictureProgram(registry);
    registerSeasonAvailability(registry);
    registerAllSeasonGroups(registry);
    registerPickSeasonGroups(registry);
    registerLineAvailability(registry);
    registerAvailabilityRecords(registry);
    registerAvailabilityRules(registry);
    registerTransferPrograms(registry);
    registerCatalogProgram(registry);
    registerSizeRunScreen(registry);
    registerSizeRunTotals(registry);
    registerCellCopyKeys(registry);
    registerExportPrograms(registry);
    registerSizeRunColumns(registry);
    registerSizeRunKeys(registry);
    registerHeaderEdit(registry);
    registerProductListLines(registry);
    registerSeasonLines(registry);
    registerFrameRows(registry);
    registerLoadSteps(registry);
    registerDateCells(registry);
    registerBasePrice(registry);
    registerSizeRunCellChecks(registry);
    registerOrderPickSteps(registry);
    registerAvailabilityLists(registry);
    // Each form is registered as a factory, so no window is built during registration. Every call
    // of a factory makes a fresh object with new and hands the bare pointer to the caller; nothing
    // here keeps or deletes it.
    forms.registerForm("xxscrqel", [] { return new frm_xxscrqel; });
    forms.registerForm("xxCatQel", [] { return new frm_xxcatqel; });
    forms.registerForm("xxembqel", [] { return new frm_embqel; });
    forms.registerForm("xxhdrqel", [] { return new frm_hdrqel; });
    forms.registerForm("xxdrpqel", [] { return new frm_xxdrpqel; });
    forms.registerForm("xxconqel", [] { return new frm_conqel; });
    forms.registerForm("xxsizqel", [] { return new frm_sizqel; });
    forms.registerForm("xxminqel", [] { return new frm_minqel; });
    forms.registerForm("xxclnqel", [] { return new frm_xxclnqel; });
    forms.registerForm("xxbtoqel", [] { return new frm_btoqel; });
    // The registered text and the class name are independent, as this pair shows. Renaming a class
    // needs a change on this side of the line alone, while changing the text breaks whoever opens
    // the form by that name.
    forms.registerForm("xxdcnqel", [] { return new frmDcnQel; });
    forms.registerForm("xxlinqel", [] { return new frm_linqel; });
    forms.registerForm("xxcprqel", [] { return new frm_cprqel; });
    // The menu goes through addMenu, not addProgram. The lambda calls XEmnuQEL when the menu is
    // asked for, so registering it builds no menu.
    registry.addMenu("XEmnuQEL", rt::adapt([] { XEmnuQEL(); }, "XEmnuQEL"));
}

} // namespace kw::editions::qel
