/*
 * Looks up whether a screen field is enabled, and lets a control ask its form the same question.
 * askFieldEnable climbs from the control to its form and calls fieldenable there; fieldRight does
 * the table lookup behind such an answer. The lookup moves the selected work area and the row
 * pointer of the rights table; only the selected area is put back.
 */
#include "classes/base_form/field_rights.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/utilities/utilities_text.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QWidget>

namespace kw::classes {

using rt::Value;

namespace {

constexpr int kFieldRightsArea = 21;

std::string upperTrimmed(const Value& v) { return v.isCharacter() ? rt::upperAscii(rt::trimmed(v.text())) : ""; }

// Positions on the first row of the key in the order of spr_field.
bool seekKey(rt::WorkArea& rights, const std::string& key)
{
    // The whole key is compared again after the seek, so a row that merely begins with the key
    // does not count.
    return rights.seek(Value::character(key)) && upperTrimmed(rights.value("spr_field")) == key;
}

bool stateOf(rt::WorkArea& rights)
{
    const Value v = rights.value(core::globalFlag("new") ? "add_stat" : "spr_stat");
    // A value that is not logical counts as disabled, not as the caller's default.
    return v.isLogical() && v.logical();
}

bool hasField(const rt::WorkArea& area, std::string_view name)
{
    const rt::TableFile& t = area.table();
    for (int i = 0; i < t.fieldCount(); ++i)
        if (rt::upperAscii(t.fieldDef(i).name) == rt::upperAscii(name))
            return true;
    return false;
}

// Remembers the selected work area and selects it again on destruction, so every return path of
// fieldRight, also one by exception, restores it.
class SelectAgain {
public:
    SelectAgain() : areas_(rt::workAreas()), area_(areas_.selected()) {}
    ~SelectAgain() { areas_.select(area_); }
    SelectAgain(const SelectAgain&) = delete;
    SelectAgain& operator=(const SelectAgain&) = delete;

private:
    rt::WorkAreas& areas_;
    int area_;
};

} // namespace

bool fieldRight(std::string_view alias, std::string_view field, bool defaultState)
{
    // Alias "ord" and field "qty" give the key "ORD.QTY".
    const std::string key = rt::upperAscii(std::string(alias) + "." + rt::trimmed(field));
    SelectAgain back;
    rt::WorkAreas& areas = rt::workAreas();
    const std::string company = rt::upperAscii(core::vendorText("vc_id"));
    // The table is left open in its area after the call, so later calls find it and skip the
    // opening.
    if (areas.used(kFieldRightsArea))
        areas.select(kFieldRightsArea);
    else
        core::xxopen(kFieldRightsArea);
    if (!areas.used(kFieldRightsArea))
        return defaultState; // no field-rights table: xxopen said so
    core::setorderto("spr_field");
    rt::WorkArea& rights = areas.at(kFieldRightsArea);

    if (!seekKey(rights, key))
        return defaultState;
    if (hasField(rights, "eds_vc_id")) {
        // Under the spr_field order the rows of one key stand together, so the walk may stop at
        // the first row with another key.
        for (; !rights.eof() && upperTrimmed(rights.value("spr_field")) == key; rights.skip())
            if (upperTrimmed(rights.value("eds_vc_id")) == company)
                return stateOf(rights);
        // The walk has left the rows of the key; without this second seek the state would be read
        // from a foreign row or the end of the table.
        seekKey(rights, key); // no row of this company: the first row of the key
    }
    return stateOf(rights);
}

std::optional<bool> askFieldEnable(QWidget* control, std::string_view name, bool defaultState)
{
    QWidget* w = control ? control->parentWidget() : nullptr;
    while (w && !qobject_cast<rt::Form*>(w))
        w = w->parentWidget();
    if (!w || !rt::objectHasMethod(w, "fieldenable"))
        return std::nullopt;
    std::vector<Value> args{Value::character(std::string(name)), Value::logical(defaultState)};
    const Value answer = rt::callObjectMethod(w, "fieldenable", args);
    // A form that answers with something other than a logical value yields the default.
    return answer.isLogical() ? answer.logical() : defaultState;
}

} // namespace kw::classes
