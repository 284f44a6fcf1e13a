/*
 * Lets a catalog filter collect picked codes in a scratch table and keeps the filter's global
 * condition in step with that table. A pick builds the list, shows it in the tagger or the older
 * tag list, and appends the tagged rows when the global oc is 1; a clear empties the table. Both
 * then set the condition, requery the list box, select the earlier work area again and refresh the
 * form, in that order.
 */
#include "orders/product_buttons/filter_pick_buttons.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "lists/built/list_definition.h"
#include "lists/built/list_forms.h"
#include "lists/tagging/current_list.h"
#include "orders/product_buttons/list_view_rows.h"
#include "orders/product_buttons/product_tagger.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QMetaObject>

namespace kw::orders {

using rt::Value;

namespace {

constexpr const char* kEverything = ".t.";

std::string trimmedOf(const QString& s) { return rt::trimmed(rt::fromQString(s)); }

rt::WorkArea* scratchTable(const std::string& alias)
{
    // Area number 0 stands for a table that is not open, so callers get nullptr for that and for
    // an empty alias.
    const int n = alias.empty() ? 0 : rt::workAreas().areaOf(alias);
    return n ? &rt::workAreas().at(n) : nullptr;
}

// The screen's list box of that name reads its rows again.
void requery(const classes::cmd_base& button, const QString& name)
{
    rt::Form* form = button.form();
    if (!form || name.trimmed().isEmpty())
        return;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->objectName().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            // The call goes by method name through the meta-object, so the class of the widget
            // need not be known here. Only the first widget with a matching name is asked.
            QMetaObject::invokeMethod(w, "Requery");
            return;
        }
}

void refreshForm(const classes::cmd_base& button)
{
    if (rt::Form* form = button.form())
        form->Refresh();
}

// Selects the remembered work area again however the step ends.
class KeepSelected {
public:
    KeepSelected() : area_(rt::workAreas().selected()) {}
    ~KeepSelected() { restore(); }
    // The click handlers call this before refreshForm so that the refresh runs in the earlier work
    // area. The destructor selects it once more, which also covers an early return or an
    // exception.
    void restore() const { rt::workAreas().select(area_); }
    KeepSelected(const KeepSelected&) = delete;
    KeepSelected& operator=(const KeepSelected&) = delete;

private:
    int area_;
};

} // namespace

// The record count includes deleted records, so each record is visited: five records with two
// deleted give 3. The table's record pointer is moved and not put back.
int scratchRows(const std::string& alias)
{
    rt::WorkArea* w = scratchTable(alias);
    if (!w)
        return 0;
    int rows = 0;
    for (uint32_t n = 1; n <= w->reccount(); ++n) {
        w->go(n);
        if (!w->deleted())
            ++rows;
    }
    return rows;
}

cmd_btnpick::cmd_btnpick(QWidget* parent, const char* className) : cmd_base(parent, className) {}

void cmd_btnpick::make_array()
{
    core::callProcedure("makearray", {Value::character(trimmedOf(array_id_))});
}

void cmd_btnpick::classClick()
{
    const KeepSelected keep;
    const std::string id = trimmedOf(array_id_);
    core::callProcedure("wait_omp");
    make_array();
    rt::ui().clearWaitWindow();
    const std::string name = productListViewName(id, rt::fromQString(listviewname_));
    const ListScreen screen = listScreenFor(name);
    if (screen == ListScreen::OlderLists) {
        lists::TagListCall call;
        call.id = id;
        lists::tag_xxx(call);
    } else {
        ProductTaggerLook look;
        look.arrayId = id;
        look.listViewName = rt::fromQString(listviewname_);
        look.caption = rt::trimmed(core::globalText("formcap"));
        // A list view found for every vendor is asked for with an empty vendor, so that the tagger
        // looks up the same rows as listScreenFor did.
        look.vendor = screen == ListScreen::TaggerForVendor ? core::vendorText("v_id") : std::string();
        look.disableNoneChecked = false;
        runProductTagger(look);
    }
    // With any other value of oc, the scratch table and the condition stay as they were.
    const Value oc = core::globalValue("oc");
    if (!oc.isNumber() || oc.number() != 1)
        return;
    const std::vector<int> rows = taggedListRows(id);
    rt::WorkArea* scratch = scratchTable(trimmedOf(ctemptable_));
    if (scratch && !rows.empty()) {
        const lists::ListDefinition d = lists::openarray(id);
        rt::ArrayValue& list = lists::listArray(d.name);
        const int key = scratch->fieldIndex(trimmedOf(cfieldkey_));
        const int desc = scratch->fieldIndex(trimmedOf(cfielddesc_));
        // Column 2 of the list goes into the key field and column 3 into the description field.
        // The rows are added to those of earlier picks.
        for (const int r : rows) {
            scratch->appendBlank();
            scratch->replace(key, lists::arrayCell(list, r, 2));
            scratch->replace(desc, lists::arrayCell(list, r, 3));
        }
        scratch->flush();
    }
    // The table's content decides, not this pick: with nothing tagged now but rows left from
    // before, the select statement stays in force.
    const std::string condition = scratchRows(trimmedOf(ctemptable_)) > 0 ? trimmedOf(gcpublicvarselectstmt_) : kEverything;
    lists::setGlobalValue(trimmedOf(gcpublicvar_), Value::character(condition));
    requery(*this, clistboxname_);
    keep.restore();
    refreshForm(*this);
}

cmd_btnclear::cmd_btnclear(QWidget* parent, const char* className) : cmd_base(parent, className)
{
    setCaption(QStringLiteral("Clear List"));
}

void cmd_btnclear::onRefresh()
{
    // The base class refreshes first, so the enabled state set after it is the one that stands.
    cmd_base::onRefresh();
    assignEnabled(scratchRows(trimmedOf(ctemptable_)) > 0);
}

void cmd_btnclear::classClick()
{
    const KeepSelected keep;
    if (rt::WorkArea* scratch = scratchTable(trimmedOf(ctemptable_)))
        scratch->zap();
    // The condition is reset even when the scratch table is not open.
    lists::setGlobalValue(trimmedOf(gcpublicvar_), Value::character(kEverything));
    requery(*this, clistboxname_);
    keep.restore();
    refreshForm(*this);
}

} // namespace kw::orders
