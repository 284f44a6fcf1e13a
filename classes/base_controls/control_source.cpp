#include "classes/base_controls/control_source.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/compare.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

namespace kw::classes {

using rt::Value;

namespace {

// The global value's name when the source names one: "m.x", "m->x", or a
// bare name that is no field of the selected table.
struct Target {
    rt::WorkArea* area = nullptr;
    int field = -1;
    std::string global;
};

Target targetOf(std::string_view sourceIn)
{
    const std::string source = core::trimmed(sourceIn);
    if (source.empty())
        throw rt::RuntimeError(rt::err::VariableNotFound, "The control has no source.");
    const std::string upper = rt::upperAscii(source);
    if (upper.rfind("M.", 0) == 0)
        return {nullptr, -1, source.substr(2)};
    if (upper.rfind("M->", 0) == 0)
        return {nullptr, -1, source.substr(3)};
    rt::WorkAreas& areas = rt::workAreas();
    const size_t dot = source.find('.');
    if (dot != std::string::npos) {
        const int n = areas.areaOf(source.substr(0, dot));
        if (n == 0)
            throw rt::RuntimeError(rt::err::AliasNotFound, "Alias '" + source.substr(0, dot) + "' is not found.");
        rt::WorkArea& a = areas.at(n);
        return {&a, a.fieldIndex(source.substr(dot + 1)), {}};
    }
    if (rt::WorkArea* a = areas.find(areas.selected())) {
        for (const rt::FieldDef& f : a->table().structure())
            if (rt::upperAscii(f.name) == upper)
                return {a, a->fieldIndex(f.name), {}};
    }
    return {nullptr, -1, source};
}

} // namespace

Value readControlSource(std::string_view source)
{
    const Target t = targetOf(source);
    if (t.area)
        return t.area->value(t.field);
    return core::programRuntime().globals.get(t.global);
}

void writeControlSource(std::string_view source, const Value& v)
{
    const Target t = targetOf(source);
    if (t.area) {
        t.area->replace(t.field, v);
        return;
    }
    core::programRuntime().globals.assign(t.global, v);
}

bool isEmptyValue(const Value& v)
{
    switch (v.kind()) {
    case rt::ValueKind::Character: return v.text().find_first_not_of(" \t\r\n") == std::string::npos;
    case rt::ValueKind::Logical: return !v.logical();
    case rt::ValueKind::Date: return v.julianDay() == 0;
    case rt::ValueKind::DateTime: return v.dateTimeMs() == 0;
    case rt::ValueKind::Null: return true;
    default: return v.isNumber() ? v.number() == 0 : false;
    }
}

bool sameValue(const Value& a, const Value& b)
{
    try {
        return rt::equalValues(a, b, rt::TextMatch::Padded);
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

} // namespace kw::classes
