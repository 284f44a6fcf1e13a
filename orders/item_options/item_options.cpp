/*
 * Helpers for the options of an order line, with some small order checks beside them. makeccopts
 * crosses the option definitions with the current product's option matrix and publishes the list,
 * its count and the picked row as global values. mnfswap uses the picked row, xxcc, to choose a
 * part number for the working line, so xxcc has to be set before it runs. The remaining functions
 * do not depend on each other.
 */
#include "orders/item_options/item_options.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <utility>
#include <vector>

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kCatalogArea = 4;

// The matrix column may be text, logical or number: non-empty text, true or a value other than 0
// means offered. Any other kind means not offered.
bool offered(const Value& v)
{
    if (v.isCharacter())
        return !textOf(v).empty();
    if (v.isLogical())
        return v.logical();
    if (v.isNumber())
        return v.number() != 0;
    return false;
}

rt::WorkArea* optionMatrix()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int n = areas.areaOf("opm");
    return n ? areas.find(n) : nullptr;
}

// The old array is released first, so no rows of a longer earlier list remain. Array elements
// count from 1, hence i + 1.
void setList(const std::vector<std::pair<std::string, std::string>>& rows)
{
    rt::Globals& g = core::programRuntime().globals;
    g.release(kOptionListName);
    g.dimension(kOptionListName, static_cast<int>(rows.size()), 2, rt::VarScope::Public);
    for (size_t i = 0; i < rows.size(); ++i) {
        g.setElement(kOptionListName, static_cast<int>(i + 1), 1, Value::character(rows[i].first));
        g.setElement(kOptionListName, static_cast<int>(i + 1), 2, Value::character(rows[i].second));
    }
}

} // namespace

void makeccopts(const std::string& preselect)
{
    std::vector<std::pair<std::string, std::string>> rows;
    int picked = 0;
    const Value kind = core::globalValue("ccj");
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea* opt = areas.find(kOptionDefinitionsArea);
    rt::WorkArea* matrix = optionMatrix();
    // Without the definitions table or a numeric ccj the loop is skipped, and the list ends up
    // with the placeholder row.
    if (opt && kind.isNumber()) {
        const int was = areas.selected();
        for (opt->goTop(); !opt->eof(); opt->skip(1)) {
            const Value type = opt->value("opttype");
            if (!type.isNumber() || type.number() != kind.number())
                continue;
            const std::string field = textOf(opt->value("optfield"));
            // An option whose optfield is blank or names no column of the matrix counts as not
            // offered. The column is checked before its value is read.
            if (!matrix || field.empty() || matrix->table().fieldIndex(field) < 0 || !offered(matrix->value(field)))
                continue;
            const Value code = opt->value("optname");
            const Value upcharge = opt->value("optupcharg");
            // The upcharge is written 5 wide with 2 decimals: 12.5 becomes "12.50" and 2.5 becomes
            // " 2.50". One that is no number shows as 0.
            rows.emplace_back(code.text() + " - " + opt->value("optnamel").text() + "  " +
                                  rt::strText(upcharge.isNumber() ? upcharge.number() : 0, 5, 2),
                              code.text());
            // The picked row counts from 1, and if two options share the code the later one wins.
            if (textOf(code) == textOf(Value::character(preselect)))
                picked = static_cast<int>(rows.size());
        }
        areas.select(was);
    }
    // Taken before the placeholder is added, so noccopts is 0 although the array then holds one
    // row.
    const int count = static_cast<int>(rows.size());
    if (rows.empty())
        rows.emplace_back("No Options...", "");
    setList(rows);
    core::setPublic("noccopts", Value::numeric(count, 0));
    core::setPublic("xxcc", Value::numeric(picked, 0));
}

void mnfswap()
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea* lin = areas.find(kCatalogArea);
    if (!lin)
        return;
    const Value row = core::globalValue("xxcc");
    const int n = row.isNumber() ? static_cast<int>(row.number()) : 0;
    const std::string field = "partnum" + std::to_string(n);
    // With xxcc 3 this reads partnum3. Row 0, or a row without a column of its own, gives blank
    // and so falls through to partnum1.
    Value part = n >= 1 && lin->table().fieldIndex(field) >= 0 ? lin->value(field) : Value::character("");
    if (textOf(part).empty())
        part = lin->value("partnum1");
    workingLines().replace("mnfcode", part);
}

bool multipleof(double number, double divisor)
{
    // The divisor is tested first because a remainder by 0 is not a number. 24 by 12 leaves 0 and
    // passes; 30 by 12 leaves 6 and brings the box.
    if (divisor != 0 && std::fmod(number, divisor) == 0)
        return true;
    core::messbox("_SAP0Z9DTN");
    return false;
}

void model_mess()
{
    if (core::globalFlag("o_model"))
        core::messbox("_SAP0Z9DTM");
}

void noembro()
{
    const std::vector<std::string> names{"xxlogos[1,3]", "xxlogos[1,5]", "xxlogos[1,6]", "xxlogos[1,7]", "xxnjl",
                                         "xxnjc",        "edit2",        "edit3",        "edit5",        "da"};
    // A control matches by its controlsource property or by its object name, in any case. A source
    // of "m.xxnjl" loses its prefix and matches xxnjl.
    const auto bound = [&](const QWidget* w) {
        std::string source = rt::upperAscii(w->property("controlsource").toString().toStdString());
        if (source.rfind("M.", 0) == 0)
            source.erase(0, 2);
        std::string own = rt::upperAscii(w->objectName().toStdString());
        for (const std::string& n : names) {
            const std::string u = rt::upperAscii(n);
            if (source == u || own == u)
                return true;
        }
        return false;
    };
    // An open modal dialog comes before the active window, and with neither there is nothing to
    // disable.
    QWidget* screen = QApplication::activeModalWidget();
    if (!screen)
        screen = QApplication::activeWindow();
    if (!screen)
        return;
    // findChildren also reaches controls nested in containers.
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (bound(w))
            w->setEnabled(false);
}

std::string otp_str()
{
    const std::string type = textOf(core::globalValue("oxordtyp"));
    if (type == "S")
        return "SPECL";
    if (type == "P")
        return "PROMO";
    if (type == "C")
        return "SPINV";
    if (type == "L")
        return "LOTCL";
    return "REGLR";
}

} // namespace kw::orders
