#pragma once
// The saved window geometry of the forms of xxbase, per user and form, in
// the form-geometry table fpm (CONTROL\xxformpropsmodified, work area 725).
//
// A row: fpm_user (the user key, as much as the field holds), fpm_form (the
// form's name, compared exactly), fpm_method (the group, "Init" for the
// geometry, compared without regard to case), fpm_prop ("Top=120": one
// property and a literal), fpm_date, fpm_time (hh:mm:ss).
//
// Rows are read as data, never run: a row names one of the geometry
// properties (Top, Left, Width, Height, WindowState) and a whole number;
// any other row is passed over, so a damaged or foreign row cannot make the
// form do anything else.
#include "runtime/value/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::classes::xxbase {

struct Geometry {
    std::optional<int> top, left, width, height;
    std::optional<int> windowState; // 0 normal, 1 minimised, 2 maximised
};

// One fpm_prop text read as a geometry assignment; false when it is none
// (unknown property, a value that is not a whole number).
bool readGeometryRow(std::string_view prop, Geometry& into);

// The user's saved geometry of the form for the group ("Init").
Geometry loadGeometry(const std::string& form, std::string_view group);

// Replaces the user's rows of the form by these, and drops rows with an
// empty user, form or property of anyone; the table is packed.
struct GeometryRow {
    std::string property;
    int value = 0;
};
void saveGeometry(const std::string& form, const std::vector<GeometryRow>& rows);

// A value as fpm_prop writes it: text in single quotes, numbers and
// logicals plainly (.T./.F.), dates as {^yyyy-mm-dd}; a date-time as
// {^yyyy-mm-dd hh:mm:ss}.
std::string propertyLiteral(const rt::Value& v);

// Appends one row of this user for the form to the selected table, which
// must be fpm: any other table is refused (invalid argument), so a row
// never lands in the wrong table.
void appendPropertyRow(const std::string& form, const std::string& method, const std::string& prop);

} // namespace kw::classes::xxbase
