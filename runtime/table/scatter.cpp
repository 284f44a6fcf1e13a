/*
 * Carries values by name between the current row of a work area and the global values. Scatter and
 * gather pair each field with the global value of its name, while save and restore put many named
 * values into the text of one memo field. An array and a plain value never overwrite each other
 * directly: gather passes arrays over, and scatter and restore release the old value before
 * assigning.
 */
#include "runtime/table/scatter.h"

#include "runtime/store/memory_file.h"
#include "runtime/value/error.h"

namespace kw::rt {

void scatterMemvar(WorkArea& area, Globals& globals, bool memo, bool blank)
{
    const TableFile& t = area.table();
    for (int i = 0; i < t.fieldCount(); ++i) {
        const FieldDef& f = t.fieldDef(i);
        if (isMemoType(f.type) && !memo)
            continue;
        const Value v = blank ? blankValue(f.type, f.width, f.decimals) : area.value(i);
        if (Globals::Cell* c = globals.find(f.name); c && c->value.isArray())
            globals.release(f.name); // a field value replaces an array of that name
        globals.assign(f.name, v);
    }
}

void gatherMemvar(WorkArea& area, Globals& globals, bool memo)
{
    const TableFile& t = area.table();
    std::vector<std::pair<int, Value>> values;
    for (int i = 0; i < t.fieldCount(); ++i) {
        const FieldDef& f = t.fieldDef(i);
        if (isMemoType(f.type) && !memo)
            continue;
        // A field keeps its content when its name has no global value, an undefined one or an
        // array.
        if (const Globals::Cell* c = globals.find(f.name); c && c->defined && !c->value.isArray())
            values.emplace_back(i, c->value);
    }
    // The fields found go to the area in one replace call; with none found the row is not written.
    if (!values.empty())
        area.replace(values);
}

namespace {
int memoIndex(WorkArea& area, std::string_view memoField)
{
    const int i = area.fieldIndex(memoField);
    if (!isMemoType(area.table().fieldDef(i).type))
        throw RuntimeError(err::DataTypeMismatch, "Field '" + std::string(memoField) + "' is not a memo field");
    return i;
}
} // namespace

void saveToMemo(WorkArea& area, Globals& globals, std::string_view memoField, std::string_view pattern, bool except)
{
    const int i = memoIndex(area, memoField);
    NamedValues values;
    // The != turns the match around for except: with except true, a name that matches gives true
    // != true and is left out.
    for (const std::string& name : globals.visibleNames())
        if (memoryNameMatches(name, pattern) != except)
            values.emplace_back(name, globals.get(name));
    area.replace(i, Value::character(memoryFileText(values)));
}

void restoreFromMemo(WorkArea& area, Globals& globals, std::string_view memoField, bool additive)
{
    const int i = memoIndex(area, memoField);
    const Value text = area.value(i);
    // Parsed whole before anything changes: a damaged memo leaves the values alone.
    const NamedValues values = text.text().empty() ? NamedValues{} : parseMemoryFile(text.text());
    // An empty memo gives no values, so without additive this release is all that happens.
    if (!additive)
        globals.releaseAll(Globals::ReleaseRange::CurrentFrame);
    for (const auto& [name, v] : values) {
        // Only a change between array and plain value needs the release; like over like is
        // assigned straight.
        if (const Globals::Cell* c = globals.find(name); c && c->value.isArray() != v.isArray())
            globals.release(name);
        globals.assign(name, v);
    }
}

} // namespace kw::rt
