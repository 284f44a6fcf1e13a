/*
 * Runs the filter form through shared globals: each filter pairs a scratch table with a condition
 * variable, and glFilterPicked is worked out again from those variables. Load prepares tables and
 * conditions, Activate and Refresh bring the flag up to date, and the two closing entries set m.oc
 * before the form is released. The state lives in work areas and public variables, not in the
 * form, so it is still there once the form is gone.
 */
#include "editions/qel/programs/catalog_filter_program.h"

#include "core/startup/startup_runtime.h"
#include "runtime/expr/registry.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/text_trim.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kEverything = ".t.";
constexpr const char* kCaption = "Product Catalog Selection";

// Null when no area carries the alias, so a caller can create the table or pass over it.
rt::WorkArea* openTable(const char* alias)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int n = areas.areaOf(alias);
    return n ? &areas.at(n) : nullptr;
}

// The form comes as the first argument; any other value raises InvalidArgument with the entry's
// name, so the handlers can take a reference without testing it.
rt::Form* formOf(rt::ProcedureCall& c, const char* entry)
{
    auto* form = qobject_cast<rt::Form*>(rt::toQObject(c.arg(0)));
    if (!form)
        throw rt::RuntimeError(rt::err::InvalidArgument, std::string("xxpctQel ") + entry + ": no catalog selection form");
    return form;
}

// The form closes with m.oc telling the opener what was asked for: 1 show
// the products of the filters, 2 closed.
void closeForm(rt::Form& form, int oc)
{
    core::setPublic("oc", Value::numeric(oc, 0));
    form.Release();
}

// Built from the fixed text each time, so repeated calls do not pile up names or stars:
// catalog_name "Spring" with lmodified set gives "Product Catalog Selection - Spring *".
void showCaption(rt::Form& form)
{
    QString caption = QString::fromLatin1(kCaption);
    const QString name = form.property("catalog_name").toString().trimmed();
    if (!name.isEmpty())
        caption += QStringLiteral(" - ") + name;
    if (form.property("lmodified").toBool())
        caption += QStringLiteral(" *");
    form.setProperty("Caption", caption);
}

} // namespace

void prepareCatalogFilters()
{
    rt::WorkAreas& areas = rt::workAreas();
    // Remembered so that creating cursors does not leave the caller in another work area.
    const int was = areas.selected();
    for (const CatalogFilter& f : kCatalogFilters) {
        // A table that is already open keeps its rows, which is how earlier picks survive a new
        // Load.
        rt::WorkArea* table = openTable(f.table);
        if (!table)
            table = &rt::createCursor(areas, 0, f.table, {{f.key, 'C', 10}, {"DESCRIPT", 'C', 40}});
        // A condition stands only over rows that are there.
        if (table->reccount() == 0 || core::globalText(f.variable).empty())
            core::setPublic(f.variable, Value::character(kEverything));
    }
    areas.select(was);
    updateFilterPicked();
}

bool updateFilterPicked()
{
    bool any = false;
    for (const CatalogFilter& f : kCatalogFilters) {
        // Trimmed first, so that a padded ".t." and a blank condition both count as nothing
        // picked.
        const std::string condition = rt::trimmed(core::globalText(f.variable));
        any = any || (!condition.empty() && condition != kEverything);
    }
    core::setPublic("glFilterPicked", Value::logical(any));
    return any;
}

void clearCatalogFilters()
{
    for (const CatalogFilter& f : kCatalogFilters) {
        // Emptied but not closed, so the alias stays in use; a table that is not open is passed
        // over, yet its condition is still reset.
        if (rt::WorkArea* table = openTable(f.table))
            table->zap();
        core::setPublic(f.variable, Value::character(kEverything));
    }
    updateFilterPicked();
}

void registerCatalogFilterProgram(rt::ProcedureRegistry& r)
{
    // The stored lambda holds its own copies of name and fn, so it stays valid after registration
    // returns; r is used by reference only while registering.
    const auto entry = [&r](const char* name, auto fn) {
        r.addToLibrary("xxpctQel", name, [name, fn](rt::ProcedureCall& c) {
            fn(*formOf(c, name));
            return Value::logical(true);
        });
    };
    entry("Load", [](rt::Form&) { prepareCatalogFilters(); });
    entry("Init", [](rt::Form& f) { showCaption(f); });
    entry("Activate", [](rt::Form&) { updateFilterPicked(); });
    entry("Refresh", [](rt::Form&) { updateFilterPicked(); });
    // The choice outlives the form: the product selection reads it after.
    entry("UnLoad", [](rt::Form&) {});
    entry("refresh_caption", [](rt::Form& f) { showCaption(f); });
    entry("ViewResultsButton", [](rt::Form& f) {
        // With nothing picked the button does nothing and the form stays open.
        if (updateFilterPicked())
            closeForm(f, 1);
    });
    entry("ClearAll", [](rt::Form& f) {
        clearCatalogFilters();
        f.setProperty("lmodified", true);
        showCaption(f);
        f.Refresh();
    });
    entry("CANCELBUTTON", [](rt::Form& f) { closeForm(f, 2); });
    for (const char* name : {"savecatalog", "loadcatalog", "deletecatalog"})
        r.addToLibrary("xxpctQel", name, [](rt::ProcedureCall&) -> Value {
            rt::throwNotAvailable("saved QEL catalog selections");
        });
}

} // namespace kw::editions::qel
