#include "orders/catalog_lookups/catalog_lookups.h"

#include "core/startup/startup_tables.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/tagging/current_list.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kCatalog = 4;
constexpr int kGroups = 16;
constexpr int kPrices = 18;

rt::WorkArea& openedArea(int area)
{
    if (!rt::workAreas().used(area))
        core::openArea(area);
    return rt::workAreas().at(area);
}

std::string keyText(const Value& v) { return v.isCharacter() ? rt::trimmed(v.text()) : std::string{}; }

} // namespace

std::string barzip(std::string_view zip)
{
    const std::string code = rt::trimmed(zip);
    int sum = 0;
    for (const char ch : code)
        if (ch >= '0' && ch <= '9')
            sum += ch - '0';
    const int check = 10 * (1 + sum / 10) - sum;
    return "." + code + std::to_string(check == 10 ? 0 : check) + ".";
}

int findgtypes(double number)
{
    const rt::Globals::Cell* cell = lists::listGlobals().find("xxgtypes");
    if (!cell || !cell->value.isArray())
        return 1;
    // Storage order, as a scan of the array meets the elements.
    const rt::ArrayValue& a = *cell->value.arrayRef();
    const int perRow = a.twoDimensional() ? a.cols() : 1;
    for (int i = 1; i <= a.size(); ++i) {
        const Value& v = a.element(i);
        if (v.isNumber() && v.number() == number)
            return (i - 1) / perRow + 1;
    }
    return 1;
}

std::string getgroup(const std::vector<int>& positions, bool longNames)
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& groups = openedArea(kGroups);
    rt::WorkArea& line = areas.at(kCatalog);
    const uint32_t at = groups.recno();
    std::string names;
    for (const int p : positions) {
        const int field = line.fieldIndex("g" + std::to_string(p) + "_id");
        const std::string id = keyText(line.value(field));
        if (id.empty())
            continue;
        bool found = false;
        for (groups.goTop(); !groups.eof(); groups.skip(1))
            if (keyText(groups.value("g_id")) == id) {
                found = true;
                break;
            }
        if (!found)
            continue;
        const std::string name = keyText(groups.value(longNames ? "gnamel" : "gnames"));
        if (!names.empty())
            names += " - ";
        names += name;
    }
    if (at >= 1 && at <= groups.reccount())
        groups.go(at);
    areas.select(kCatalog);
    return names;
}

double findbprice(const std::string& a, const std::string& b, const std::string& c)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int noted = areas.selected();
    lists::setGlobalValue("baseprice", Value::numeric(0, 2));
    openedArea(kPrices);
    areas.select(kPrices);
    std::vector<Value> args{Value::character(a), Value::character(b), Value::character(c),
                            Value::numeric(0, 2)};
    double price = 0;
    if (core::runVendorHook("find_bp", args) && args[3].isNumber())
        price = args[3].number();
    lists::setGlobalValue("baseprice", Value::numeric(price, 2));
    areas.select(noted);
    return price;
}

} // namespace kw::orders
