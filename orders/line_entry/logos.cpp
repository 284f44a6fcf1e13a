/*
 * Works out logo texts, the made-to-order flag and list headings from the current working line,
 * the xxlogos array and the option tables. Missing fields and arrays read as blank or as no match,
 * so editions with fewer fields can use the same functions. made2order writes to the working line
 * and moves the record position in opt; the others return or fill in text.
 */
#include "orders/line_entry/logos.h"

#include "core/startup/startup_runtime.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

#include <algorithm>
#include <cctype>

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kOptionsArea = 51; // opt: option names by matrix field

std::string lineText(rt::WorkArea& itt, const std::string& field)
{
    if (itt.eof() || itt.table().fieldIndex(field) < 0)
        return {};
    return textOf(itt.value(field));
}

// Is the name one of the option-matrix fields the edition listed?
bool listedOptionField(const std::string& name)
{
    // The name must come in upper case, since the list entries are raised to upper case before
    // comparing. Without the array no option is listed, and made2order is left with the ccopt2
    // test alone.
    const Value list = core::globalValue("xxoptfield");
    if (!list.isArray())
        return false;
    const rt::ArrayValue& a = *list.arrayRef();
    for (int i = 1; i <= a.size(); ++i) {
        const Value& v = a.element(i);
        if (v.isCharacter() && rt::upperAscii(textOf(v)) == name)
            return true;
    }
    return false;
}

} // namespace

std::string logoletter(int logo) { return std::string(1, static_cast<char>(64 + logo)); }

std::string logostring()
{
    rt::WorkArea& itt = workingLines();
    std::string out;
    for (int i = 1; i <= 5; ++i) {
        // Cells a to e stand for logos 1 to 5: with b and e filled, the result is "B,E".
        const std::string cell(1, static_cast<char>('a' + i - 1));
        if (lineText(itt, cell).empty())
            continue;
        if (!out.empty())
            out += ",";
        out += logoletter(i);
    }
    return out;
}

std::string logobox(int logoRow)
{
    const Value logos = core::globalValue("xxlogos");
    if (!logos.isArray() || logoRow < 1 || logoRow > logos.arrayRef()->rows() || logos.arrayRef()->cols() < 5)
        return {};
    std::string out;
    for (int c = 2; c <= 5; ++c) {
        const std::string text = textOf(logos.arrayRef()->at(logoRow, c));
        if (text.empty())
            continue;
        if (!out.empty())
            out += ", ";
        out += text;
    }
    // The limit applies to the joined text, separators included: four texts of 15 characters make
    // 66 and are cut to 50, in the middle of the last one.
    return out.substr(0, std::min<size_t>(out.size(), 50));
}

void made2order()
{
    rt::WorkArea& itt = workingLines();
    if (itt.eof() || itt.table().fieldIndex("mtoflag") < 0)
        return;
    const std::string second = rt::upperAscii(lineText(itt, "ccopt2"));
    // A true here skips the matrix search, because both loops stop as soon as made is set.
    bool made = second == "X" || second == "A";
    rt::WorkAreas& areas = rt::workAreas();
    const int matrixArea = areas.areaOf("opm");
    rt::WorkArea* opm = matrixArea ? &areas.at(matrixArea) : nullptr;
    rt::WorkArea* opt = areas.used(kOptionsArea) ? &areas.at(kOptionsArea) : nullptr;
    if (opt && (opt->table().fieldIndex("optfield") < 0 || opt->table().fieldIndex("optname") < 0))
        opt = nullptr;
    for (int column = 3; !made && opm && opt && column <= 5; ++column) {
        for (char letter = 'A'; !made && letter <= 'Z'; ++letter) {
            const std::string name = "OG" + std::to_string(column) + letter;
            // The first unlisted letter ends the column, so the listed names must run without a
            // gap: with OG3A, OG3B and OG3D listed, OG3D is not reached.
            if (!listedOptionField(name))
                break;
            if (opm->eof() || opm->table().fieldIndex(name) < 0)
                continue;
            const std::string standard = textOf(opm->value(name));
            if (standard != "S" && standard != ".")
                continue;
            const std::string code = lineText(itt, "ccopt" + std::to_string(column));
            // The first undeleted opt row for this field decides, and without one made stays
            // false. If OG3B holds "S", its optname is "BLK" and the line's ccopt3 is "RED", the
            // line is made to order.
            for (uint32_t r = 1; r <= opt->reccount(); ++r) {
                opt->go(r);
                if (opt->deleted() || rt::upperAscii(textOf(opt->value("optfield"))) != name)
                    continue;
                made = textOf(opt->value("optname")) != code;
                break;
            }
        }
    }
    // Written when false too, so a line changed back to its standard options loses the flag.
    itt.replace("mtoflag", Value::logical(made));
}

void jacqlabels(int kind, std::string& shortHeading, std::string& longHeading)
{
    if (kind == 4) {
        shortHeading = "Number";
        longHeading = "Description";
    } else if (kind == 5) {
        shortHeading = "Abbreviation";
        longHeading = "Location";
    } else {
        shortHeading = "Abbreviation";
        longHeading = "Color";
    }
}

} // namespace kw::orders
