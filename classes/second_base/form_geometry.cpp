/*
 * Stores window geometry as rows of "Name=number" text and reads it back. Loading scans the whole
 * table and folds the matching rows into one Geometry; saving deletes the old rows, packs the
 * table and appends new ones. Both open the table themselves and do nothing when it cannot be had,
 * whereas appendPropertyRow writes to the area its caller has selected. Rows are matched on a user
 * key cut to the field's width, the same form in which it is written.
 */
#include "classes/second_base/form_geometry.h"

#include "core/tables/table_open.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/settings.h"
#include "runtime/os/desktop.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <cctype>
#include <cstdio>

namespace kw::classes::xxbase {

using rt::Value;

namespace {

constexpr int64_t kDayMs = 86400000;

std::string fieldText(const rt::WorkArea& w, int field)
{
    // A missing field and a value that is not text both read as empty.
    if (field < 0)
        return {};
    const Value v = w.value(field);
    return v.isCharacter() ? std::string(rt::trimmedSpacesAndTabs(v.text())) : std::string();
}

// The user key as the field holds it.
std::string userIn(const rt::WorkArea& w)
{
    const std::string key = rt::userKey();
    const int f = w.fieldIndex("fpm_user");
    if (f < 0)
        return key;
    const int width = w.table().fieldDef(f).width;
    // A key longer than the field would never equal its stored copy: with a width of 10, a key of
    // 12 characters is compared and written as its first 10.
    return std::string(rt::trimmedSpacesAndTabs(key.substr(0, static_cast<size_t>(width))));
}

void appendRow(rt::WorkArea& w, const std::string& user, const std::string& form, const std::string& method,
               const std::string& prop)
{
    // Date and time come from one clock reading, so a row written at midnight cannot pair the old
    // day with the new time. 47105000 ms into the day is 47105 s, written 13:05:05.
    const int64_t now = rt::localNowMs();
    const int64_t secs = (now % kDayMs) / 1000;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60));
    w.go(w.appendBlank());
    w.replace({{w.fieldIndex("fpm_user"), Value::character(user)},
               {w.fieldIndex("fpm_form"), Value::character(form)},
               {w.fieldIndex("fpm_method"), Value::character(method)},
               {w.fieldIndex("fpm_prop"), Value::character(prop)},
               {w.fieldIndex("fpm_date"), Value::date(static_cast<int32_t>(now / kDayMs))},
               {w.fieldIndex("fpm_time"), Value::character(time)}});
}

} // namespace

bool readGeometryRow(std::string_view prop, Geometry& into)
{
    const size_t eq = prop.find('=');
    if (eq == std::string_view::npos)
        return false;
    const std::string name = rt::upperAscii(rt::trimmedSpacesAndTabs(prop.substr(0, eq)));
    const std::string literal(rt::trimmedSpacesAndTabs(prop.substr(eq + 1)));
    // Nine characters at most keep std::stoi within int, since 999999999 still fits; longer text
    // is refused before it could throw.
    if (literal.empty() || literal.size() > 9)
        return false;
    size_t i = literal[0] == '-' ? 1 : 0;
    if (i == literal.size())
        return false;
    for (; i < literal.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(literal[i])))
            return false;
    const int v = std::stoi(literal);
    // Top and Left may be negative, sizes must be above 0. " Left = -8 " sets left to -8;
    // "Width=0" returns false and leaves the width already in the result.
    if (name == "TOP")
        into.top = v;
    else if (name == "LEFT")
        into.left = v;
    else if (name == "WIDTH" && v > 0)
        into.width = v;
    else if (name == "HEIGHT" && v > 0)
        into.height = v;
    else if (name == "WINDOWSTATE" && v >= 0 && v <= 2)
        into.windowState = v;
    else
        return false;
    return true;
}

Geometry loadGeometry(const std::string& form, std::string_view group)
{
    Geometry g;
    core::TableUse table(core::kFormGeometryArea);
    rt::WorkArea* w = table.area();
    if (!w)
        return g;
    const std::string user = userIn(*w);
    const int fForm = w->fieldIndex("fpm_form"), fUser = w->fieldIndex("fpm_user"),
              fMethod = w->fieldIndex("fpm_method"), fProp = w->fieldIndex("fpm_prop");
    const std::string wanted = rt::upperAscii(rt::trimmedSpacesAndTabs(group));
    // Record numbers start at 1. When a property occurs twice the later row wins: "Top=40"
    // followed by "Top=90" loads as 90.
    for (uint32_t r = 1; r <= w->reccount(); ++r) {
        w->go(r);
        if (w->deleted() || fieldText(*w, fUser) != user || fieldText(*w, fForm) != form ||
            rt::upperAscii(fieldText(*w, fMethod)) != wanted)
            continue;
        readGeometryRow(fieldText(*w, fProp), g); // a row that is no geometry is passed over
    }
    return g;
}

void saveGeometry(const std::string& form, const std::vector<GeometryRow>& rows)
{
    core::TableUse table(core::kFormGeometryArea);
    rt::WorkArea* w = table.area();
    if (!w)
        return;
    const std::string user = userIn(*w);
    const int fForm = w->fieldIndex("fpm_form"), fUser = w->fieldIndex("fpm_user"), fProp = w->fieldIndex("fpm_prop");
    bool dropped = false;
    for (uint32_t r = 1; r <= w->reccount(); ++r) {
        w->go(r);
        if (w->deleted())
            continue;
        const std::string u = fieldText(*w, fUser), f = fieldText(*w, fForm), p = fieldText(*w, fProp);
        // The group is not tested, so rows that appendPropertyRow added for this user and form
        // under other methods go too.
        if ((u == user && f == form) || u.empty() || f.empty() || p.empty()) {
            w->setDeleted(true);
            dropped = true;
        }
    }
    // Packing waits until the scan is over because it renumbers the records the loop is walking
    // through.
    if (dropped)
        w->pack();
    for (const GeometryRow& row : rows)
        appendRow(*w, user, form, "Init", row.property + "=" + std::to_string(row.value));
    w->flush();
}

std::string propertyLiteral(const Value& v)
{
    char buf[48];
    switch (v.kind()) {
    case rt::ValueKind::Character: return "'" + v.text() + "'";
    case rt::ValueKind::Logical: return v.logical() ? ".T." : ".F.";
    case rt::ValueKind::Date:
    case rt::ValueKind::DateTime: {
        if (v.isDate() ? v.julianDay() == 0 : v.dateTimeMs() == 0)
            return "{}";
        // Dates and date-times share one path as milliseconds; the product needs 64 bits, as a day
        // number in the millions times 86400000 overflows 32.
        const int64_t ms = v.isDate() ? int64_t(v.julianDay()) * kDayMs : v.dateTimeMs();
        const rt::Ymd d = rt::ymdFromJulian(static_cast<int32_t>(ms / kDayMs));
        std::snprintf(buf, sizeof buf, "{^%04d-%02d-%02d", d.year, d.month, d.day);
        std::string out = buf;
        if (v.isDateTime()) {
            const int64_t secs = (ms % kDayMs) / 1000;
            std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", static_cast<int>(secs / 3600),
                          static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
            out += buf;
        }
        return out + "}";
    }
    case rt::ValueKind::Null: return ".NULL.";
    default: return rt::numberText(v, rt::settings());
    }
}

void appendPropertyRow(const std::string& form, const std::string& method, const std::string& prop)
{
    rt::WorkAreas& areas = rt::workAreas();
    // The selected area must be open as well as the right one. The check comes before the write,
    // so a refused call leaves the table untouched.
    rt::WorkArea* w = areas.find(areas.selected());
    if (!w || areas.selected() != core::kFormGeometryArea)
        throw rt::RuntimeError(rt::err::InvalidArgument, "saveprop writes to the form-geometry table only.");
    appendRow(*w, userIn(*w), form, method, prop);
    w->flush();
}

} // namespace kw::classes::xxbase
