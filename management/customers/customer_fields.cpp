/*
 * Records which fields the customer table has and reads values with the help of that record.
 * cst_fields() copies the table's field definitions into the public array xxcstflds;
 * customerHasField() searches that array, and cst_sx() uses it to choose between a ship-to and a
 * sold-to field before reading the table. cst_fields() must have run first, since without the
 * array no field is found and cst_sx() answers blank text.
 */
#include "management/customers/customer_fields.h"
#include "runtime/value/text_trim.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/utilities/utilities_text.h"
#include "runtime/store/globals.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

#include <algorithm>
#include <optional>

namespace kw::management {

using rt::Value;

namespace {

constexpr const char* kFieldList = "xxcstflds";

// A logical false counts as empty just like blank text or zero, so cst_sx() passes over it; kinds
// not listed here never count as empty.
bool isEmpty(const Value& v)
{
    switch (v.kind()) {
    case rt::ValueKind::Character: return rt::trimmed(v.text()).empty();
    case rt::ValueKind::Numeric:
    case rt::ValueKind::Integer:
    case rt::ValueKind::Currency: return v.number() == 0;
    case rt::ValueKind::Date: return v.julianDay() == 0;
    case rt::ValueKind::DateTime: return v.dateTimeMs() == 0;
    case rt::ValueKind::Logical: return !v.logical();
    default: return false;
    }
}

// The field of the customer's current record; blank values past its end.
Value customerValue(const std::string& field)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kCustomerArea))
        return Value::character("");
    rt::WorkArea& cst = areas.at(core::kCustomerArea);
    // The open table is asked as well as xxcstflds; a field it lacks gives blank text.
    if (cst.table().fieldIndex(field) < 0)
        return Value::character("");
    return cst.value(field);
}

} // namespace

void cst_fields()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kCustomerArea))
        core::openArea(core::kCustomerArea);
    areas.select(core::kCustomerArea);
    const rt::TableFile& t = areas.at(core::kCustomerArea).table();
    rt::Globals& g = core::programRuntime().globals;
    // At least one row is dimensioned, even for a table without fields.
    g.dimension(kFieldList, std::max(t.fieldCount(), 1), 4, rt::VarScope::Public);
    for (int i = 0; i < t.fieldCount(); ++i) {
        const rt::FieldDef& f = t.fieldDef(i);
        // Table fields count from 0 and array rows from 1, so field 0 fills row 1.
        g.setElement(kFieldList, i + 1, 1, Value::character(rt::upperAscii(f.name)));
        g.setElement(kFieldList, i + 1, 2, Value::character(std::string(1, f.type)));
        g.setElement(kFieldList, i + 1, 3, Value::integer(f.width));
        g.setElement(kFieldList, i + 1, 4, Value::integer(f.decimals));
    }
}

bool customerHasField(std::string_view upperName)
{
    const rt::Globals::Cell* c = core::programRuntime().globals.find(kFieldList);
    if (!c || !c->value.isArray())
        return false;
    const rt::ArrayValue& a = *c->value.arrayRef();
    for (int r = 1; r <= a.rows(); ++r) {
        const Value& name = a.at(r, a.twoDimensional() ? 1 : 0);
        if (name.isCharacter() && rt::trimmed(name.text()) == upperName)
            return true;
    }
    return false;
}

Value cst_sx(std::string_view baseName)
{
    // For "name" the fields are NSNAME and NXNAME. An empty NSNAME gives way to NXNAME; if the
    // table has no NXNAME, the empty NSNAME value itself is returned, still with its own type.
    const std::string base = rt::upperAscii(rt::trimmed(baseName));
    const std::string shipTo = "NS" + base;
    const std::string soldTo = "NX" + base;
    std::optional<Value> taken;
    if (customerHasField(shipTo))
        taken = customerValue(shipTo);
    if ((!taken || isEmpty(*taken)) && customerHasField(soldTo))
        taken = customerValue(soldTo);
    return taken ? *taken : Value::character("");
}

} // namespace kw::management
