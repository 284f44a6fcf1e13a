/*
 * Reads one row of the pick-list dictionary and publishes it as the current definition. openarray
 * finds the row, copies each field into the global of its name, evaluates the caption if it is
 * marked as an expression, and then has currentDefinition gather the globals into a
 * ListDefinition. That struct is a snapshot: later changes to the globals do not reach it, and the
 * globals stay current until another row overwrites them.
 */
#include "lists/built/list_definition.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "lists/built/list_errors.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

namespace kw::lists {

using rt::Value;

namespace {

std::string rightTrimmed(std::string s)
{
    // For a text of blanks only the search returns npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// These three turn a value of another type into empty text, 0 or false instead of raising an
// error; numberOf also drops decimals.
std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string{}; }
int numberOf(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }
bool flagOf(const Value& v) { return v.isLogical() && v.logical(); }

// The first row of the id in that language; any language when it is empty.
bool findRow(rt::WorkArea& w, const std::string& id, const std::string& language)
{
    const int idField = w.fieldIndex("A_ID");
    const int languageField = w.fieldIndex("ARR_LANGCD");
    // Reads from the top and stops on the match, leaving the table on the row that openarray then
    // copies. The id must match in case; the row's language code is upper-cased, so the language
    // passed in has to be in capitals.
    for (w.goTop(); !w.eof(); w.skip(1)) {
        if (core::trimmed(textOf(w.value(idField))) != id)
            continue;
        if (language.empty() || rt::upperAscii(core::trimmed(textOf(w.value(languageField)))) == language)
            return true;
    }
    return false;
}

// A caption written as an expression, over several lines if need be.
Value captionValue(const std::string& id, const std::string& text)
{
    std::string code;
    // Joins the lines into one expression by dropping line ends and the semicolons that continue a
    // line: "Pick " + ; followed by nxname on the next line becomes "Pick " + nxname.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            ++i;
            continue;
        }
        if (text[i] != ';')
            code += text[i];
    }
    return inDefinitionField(id, "formcap",
                             [&] { return core::programRuntime().interpreter.evaluator().evaluate(code); });
}

} // namespace

std::string bareName(std::string_view name)
{
    std::string s = core::trimmed(name);
    // Both "m.xxcm" and "M->xxcm" give "xxcm". A prefix with nothing after it, such as "m.", is
    // kept as it stands.
    if (s.size() > 2 && (s[0] == 'm' || s[0] == 'M') && s[1] == '.')
        s.erase(0, 2);
    else if (s.size() > 3 && (s[0] == 'm' || s[0] == 'M') && s[1] == '-' && s[2] == '>')
        s.erase(0, 3);
    return core::trimmed(s);
}

ListDefinition openarray(std::string_view idText, bool release)
{
    rt::WorkAreas& areas = rt::workAreas();
    const std::string id = core::trimmed(idText);
    core::xxopen(core::kArrayArea);
    if (!areas.used(core::kArrayArea))
        throw rt::RuntimeError(rt::err::FileNotFound, "The pick-list dictionary (work area 23) cannot be opened.");
    rt::WorkArea& w = areas.at(core::kArrayArea);
    const std::string language = core::languageCode();
    bool found = !language.empty() && findRow(w, id, language);
    // An empty language makes findRow accept the first row of the id.
    if (!found)
        found = findRow(w, id, {});

    const rt::TableFile& t = w.table();
    for (int i = 0; i < t.fieldCount(); ++i) {
        const rt::FieldDef& f = t.fieldDef(i);
        // Without a row each field still gets a blank of its own type, so nothing of the previous
        // definition remains in the globals.
        Value v = found ? w.value(i) : rt::blankValue(f.type, f.width, f.decimals);
        const std::string name = rt::upperAscii(f.name);
        if (name == "ARR" && v.isCharacter())
            v = Value::character(core::trimmed(v.text()));
        else if (name == "FORMCAP" && found && v.isCharacter())
            v = Value::character(core::trimmed(v.text()));
        core::setGlobal(name, v);
    }
    // Evaluated after the loop, so the caption expression can use every field of the new
    // definition. An empty caption is not evaluated.
    if (found && flagOf(core::globalValue("arr_macro"))) {
        const std::string caption = textOf(core::globalValue("formcap"));
        if (!caption.empty())
            core::setGlobal("formcap", captionValue(id, caption));
    }
    ListDefinition d = currentDefinition();
    // currentDefinition judges by a_id alone; the result of the search is what counts here.
    d.found = found;
    // The names come from the snapshot, and empty ones are skipped. Only the list's own variables
    // go; the definition's globals stay.
    if (release) {
        rt::Globals& g = core::programRuntime().globals;
        for (const std::string& name : {d.name, d.pointer, d.count})
            if (!name.empty())
                g.release(name);
    }
    areas.select(core::kArrayArea);
    return d;
}

ListDefinition currentDefinition()
{
    ListDefinition d;
    d.id = core::trimmed(textOf(core::globalValue("a_id")));
    d.found = !d.id.empty();
    d.name = core::trimmed(textOf(core::globalValue("arr")));
    d.pointer = bareName(textOf(core::globalValue("xx")));
    d.count = bareName(textOf(core::globalValue("nv")));
    d.columns = numberOf(core::globalValue("nc"));
    d.workArea = numberOf(core::globalValue("wa"));
    d.query = flagOf(core::globalValue("sql"));
    d.statement = textOf(core::globalValue("qs"));
    d.intoCursor = flagOf(core::globalValue("intocursor"));
    d.intoBoth = flagOf(core::globalValue("intoboth"));
    d.standardFields = flagOf(core::globalValue("standflds"));
    // Only trailing blanks go, so an indent in the "none" text survives.
    d.noneText = rightTrimmed(textOf(core::globalValue("nomess")));
    d.select = textOf(core::globalValue("select"));
    d.relate = textOf(core::globalValue("relate"));
    d.where = core::trimmed(textOf(core::globalValue("where")));
    d.fc = core::trimmed(textOf(core::globalValue("fc")));
    return d;
}

} // namespace kw::lists
