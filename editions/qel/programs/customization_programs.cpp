/*
 * Lets a form edit the current working row in place with a way back: FormInit copies six fields
 * into form properties, and FormSave either flushes the row or writes those values back. The
 * property orig_id records whether there was a row at the start, and restoring does nothing
 * without it. FormInit must run first, and the working lines must still stand on the same row at
 * the end, because the record number is not kept.
 */
#include "editions/qel/programs/customization_programs.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/text_trim.h"

#include <QVariant>

#include <algorithm>
#include <array>

namespace kw::editions::qel {

using rt::Value;

namespace {

// Compared exactly after trimming, so case matters; a key not in this list is disabled whatever
// the order's state.
constexpr const char* kKeys[] = {"ALL", "GENERICBUTTON", "CUSTOMER", "PREVIOUS", "SAVE",     "REFRESH",
                                 "CANCEL", "KB1",         "KB2",      "KB3",      "PLACEMENT", "COLORDIR"};

// The customization fields the form edits, with the form property that
// keeps each one's value from the start ("" where the form has none and a
// property of the program's own keeps it).
struct Kept {
    const char* field;
    const char* property;
};
// Both keeping and restoring walk this table, so a field added here takes part in both.
constexpr std::array<Kept, 6> kKept = {{{"emb1_kb1", "orig_kb1"},
                                         {"emb1_kb2", "orig_kb2"},
                                         {"emb1_kb3", "orig_kb3"},
                                         {"emb_tp1", "orig_tp1"},
                                         {"emb_pc1", "orig_pc1"},
                                         {"emb_cd1", "orig_cd1"}}};

rt::WorkArea& workingRow()
{
    core::xxopen(core::kWorkingLinesArea);
    return rt::workAreas().at(core::kWorkingLinesArea);
}

// Refuses an empty table and positions outside it: with 3 records, 1 to 3 pass and 4 does not.
bool onRow(const rt::WorkArea& itt) { return itt.recno() >= 1 && itt.recno() <= itt.reccount(); }

rt::Form& formArg(const Value& v, const char* entry)
{
    auto* form = qobject_cast<rt::Form*>(rt::toQObject(v));
    if (!form)
        throw rt::RuntimeError(rt::err::InvalidArgument, std::string("xxEsvQel ") + entry + ": no customization form");
    return *form;
}

bool orderSent() { return !core::globalFlag("o_notsent"); }

void formInit(rt::Form& form, const Value& cell)
{
    // A missing or non-numeric cell becomes 0 and is then raised to 1; a fraction is cut off, so
    // 2.7 gives 2.
    const int number = cell.isNumber() ? static_cast<int>(cell.number()) : 0;
    form.setProperty("ntapenumber", std::max(number, 1));
    rt::WorkArea& itt = workingRow();
    const bool row = onRow(itt);
    for (const Kept& k : kKept) {
        const int at = itt.table().fieldIndex(k.field);
        // Without a row or the column an empty text is kept, so the property is set either way.
        const Value v = row && at >= 0 ? itt.value(at) : Value::character("");
        // Kept as it is stored, so that Cancel writes back the same value.
        form.setProperty(k.property, v.isNumber() ? QVariant(v.number())
                                                  : QVariant(QString::fromStdString(rt::trimmedRight(v.text()))));
    }
    form.setProperty("field_emb_kb1", QStringLiteral("emb1_kb1"));
    form.setProperty("field_emb_kb2", QStringLiteral("emb1_kb2"));
    form.setProperty("field_emb_kb3", QStringLiteral("emb1_kb3"));
    // Written as a logical value: it says a row was there, not which one.
    form.setProperty("orig_id", row);
}

// The row's customization values back to those FormInit kept.
void restoreRow(rt::Form& form)
{
    if (!form.property("orig_id").toBool())
        return;
    rt::WorkArea& itt = workingRow();
    if (!onRow(itt))
        return;
    for (const Kept& k : kKept) {
        const int at = itt.table().fieldIndex(k.field);
        const QVariant kept = form.property(k.property);
        // A property that was never set is invalid; skipping it keeps the field from being
        // overwritten with a blank or zero.
        if (at < 0 || !kept.isValid())
            continue;
        // The field's own type decides how the kept value is written, and a number goes back with
        // the decimals the column defines.
        if (itt.value(at).isNumber())
            itt.replace(at, Value::numeric(kept.toDouble(), itt.table().fieldDef(at).decimals));
        else
            itt.replace(at, Value::character(kept.toString().toStdString()));
    }
    itt.flush();
}

void formSave(const std::string& word, rt::Form& form)
{
    // Cancel neither releases nor refreshes the form here; it ends once the row is restored.
    if (word == "CANCEL") {
        restoreRow(form);
        return;
    }
    // A sent order is not changed, whatever the form was left showing.
    if (orderSent())
        restoreRow(form);
    else
        workingRow().flush();
    // Any word other than SAVE, an empty one included, keeps the form open and redraws it from the
    // row.
    if (word == "SAVE")
        form.Release();
    else
        form.Refresh();
}

} // namespace

bool customizationEnabled(const std::string& key)
{
    const std::string k = rt::trimmed(key);
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* known) { return k == known; }) ==
        std::end(kKeys))
        return false;
    return !orderSent() || k == "CANCEL";
}

void registerCustomizationPrograms(rt::ProcedureRegistry& r)
{
    r.addToLibrary("xxEsvQel", "FormInit", [](rt::ProcedureCall& c) {
        formInit(formArg(c.arg(0), "FormInit"), c.arg(1));
        return Value::logical(true);
    });
    // The tapes the four buttons choose from are not in the edition's data.
    r.addToLibrary("xxEsvQel", "ChooseTape", [](rt::ProcedureCall&) -> Value {
        // Set before the throw, as nothing after it runs; m.oc is then 2 for whoever handles the
        // error.
        core::setPublic("oc", Value::numeric(2, 0));
        rt::throwNotAvailable("The QEL tape lists");
    });
    r.addToLibrary("xxEsvQel", "FormSave", [](rt::ProcedureCall& c) {
        // A word that is not text counts as empty, which takes the refresh path.
        const std::string word = c.arg(0).isCharacter() ? rt::trimmed(c.arg(0).text()) : std::string();
        formSave(word, formArg(c.arg(1), "FormSave"));
        return Value::logical(true);
    });
    r.addProgram("xxEsrQel", [](rt::ProcedureCall& c) {
        // The key is the second argument; the first is not looked at, and a key that is no text
        // answers false.
        return Value::logical(c.arg(1).isCharacter() && customizationEnabled(c.arg(1).text()));
    });
}

} // namespace kw::editions::qel
