#include "orders/catalog_lookups/distinct_list.h"

#include "core/startup/startup_runtime.h"
#include "runtime/lang/sql_work_areas.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"
#include "runtime/value/text_trim.h"

#include <algorithm>
#include <cctype>

namespace kw::orders {

namespace {

std::string part(const char* name) { return rt::trimmed(core::globalText(name)); }

bool plainName(const std::string& s)
{
    return !s.empty() && !std::isdigit(static_cast<unsigned char>(s.front())) &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

} // namespace

int makearrayb()
{
    const std::string into = part("arr");
    // The array's name ends the statement: nothing else may ride on it.
    if (!plainName(into))
        throw rt::RuntimeError(rt::err::InvalidArgument, "makearrayb: \"" + into + "\" is not an array name.");
    std::string statement = "SELECT DISTINCT " + part("select") + " FROM " + part("from");
    if (const std::string where = part("where"); !where.empty())
        statement += " WHERE " + where;
    if (const std::string order = part("orderby"); !order.empty())
        statement += " ORDER BY " + order;
    statement += " INTO ARRAY " + into;
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    const int rows = rt::runSelect(statement, core::programRuntime().interpreter.evaluator(), areas,
                                   rt::Containment::Required);
    areas.select(was);
    return rows;
}

} // namespace kw::orders
