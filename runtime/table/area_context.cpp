/*
 * Answers questions about the tables in the work areas and carries out seeks, locks and lookups on
 * them. Most calls turn an AreaArg into an area number with resolve() and ask the WorkArea found
 * there; the plain queries answer 0, false or empty text if there is none. Field access has two
 * steps: findField() looks a name up once, and the FieldRef it returns lets the value be read by
 * area and index afterwards. Seeks and lookups move the record position of the area they search.
 */
#include "runtime/table/area_context.h"

#include "runtime/expr/settings.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/compare.h"
#include "runtime/value/error.h"

namespace kw::rt {

uint64_t AreaContext::layoutStamp() const { return owner_.layoutStamp(); }

// A fixed_ other than 0 ties this context to one area; with 0 it follows the owner's current
// selection.
int AreaContext::selectedArea() const { return fixed_ ? fixed_ : owner_.selected(); }

int AreaContext::areaOf(std::string_view alias) const { return owner_.areaOf(alias); }

std::optional<FieldRef> AreaContext::findField(int area, std::string_view upperName) const
{
    // An area without a table and an unknown field both end in an empty result, so the caller
    // cannot tell them apart.
    const WorkArea* w = owner_.find(area);
    if (!w)
        return std::nullopt;
    const int i = w->table().fieldIndex(upperName);
    if (i < 0)
        return std::nullopt;
    const FieldDef& f = w->table().fieldDef(i);
    // A plain text is its bytes in the record, as fieldText() reads it.
    const int offset = f.type == 'C' && !f.nullable ? static_cast<int>(f.offset) : -1;
    // The offset is -1 for a nullable field or one not of type 'C', the same cases that
    // fieldText() turns down.
    return FieldRef{area, i, f.type, f.width, f.decimals, offset};
}

// Stamp and area are filled in on each call. Row and size are left as the caller passed them when
// there is no current row: no table, end of file or record number 0.
void AreaContext::state(ContextState& s) const
{
    s.stamp = owner_.layoutStamp();
    s.selected = selectedArea();
    const WorkArea* w = owner_.find(s.selected);
    if (!w || w->eof())
        return;
    // Has to come before the buffer is taken below. Only a pointer to the row is stored, not a
    // copy of its bytes.
    w->ensureLoaded();
    const TableFile& t = w->table();
    if (t.recno() == 0)
        return;
    s.row = reinterpret_cast<const char*>(t.recordBuffer());
    s.rowSize = static_cast<size_t>(t.recordLength());
}

Value AreaContext::fieldValue(const FieldRef& f) const
{
    const WorkArea* w = owner_.find(f.area);
    // Unlike the queries below, a field read has no neutral answer for an empty area, so it throws
    // and names the area in the error context.
    if (!w)
        throw RuntimeError(err::NoTableOpen, "No table is open in the work area", ErrorContext{{}, 0, f.area, {}});
    return w->value(f.index);
}

Value AreaContext::fieldView(const FieldRef& f) const
{
    const WorkArea* w = owner_.find(f.area);
    if (!w)
        throw RuntimeError(err::NoTableOpen, "No table is open in the work area", ErrorContext{{}, 0, f.area, {}});
    return w->view(f.index);
}

// Sets `out` only when it returns true; on false the caller has to get the value another way.
bool AreaContext::fieldText(const FieldRef& f, std::string_view& out) const
{
    if (f.type != 'C')
        return false;
    const WorkArea* w = owner_.find(f.area);
    if (!w || w->eof())
        return false;
    // FieldRef was not given the nullable flag as such, so it is read again from the field
    // definition.
    const FieldDef& d = w->table().fieldDef(f.index);
    if (d.nullable)
        return false;
    w->ensureLoaded();
    out = w->table().rawField(f.index);
    return true;
}

// Numbers are passed on unchecked, while an unknown alias throws. select() and used() ask areaOf()
// themselves, because for them an unknown alias is an ordinary answer.
int AreaContext::resolve(const AreaArg& a) const
{
    switch (a.kind) {
    case AreaArg::Kind::Selected: return selectedArea();
    case AreaArg::Kind::Number: return a.number;
    case AreaArg::Kind::Alias: {
        const int n = owner_.areaOf(a.alias);
        if (n == 0)
            throw RuntimeError(err::AliasNotFound, "Alias '" + a.alias + "' is not found");
        return n;
    }
    }
    return 0;
}

namespace {
const WorkArea* areaFor(const WorkAreas& w, int n) { return w.find(n); }
} // namespace

int AreaContext::recno(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w ? static_cast<int>(w->recno()) : 0;
}

int AreaContext::reccount(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w ? static_cast<int>(w->reccount()) : 0;
}

bool AreaContext::eof(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    // False for an empty area as well, so this alone does not show that a table is open; used()
    // does.
    return w && w->eof();
}

bool AreaContext::bof(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w && w->bof();
}

bool AreaContext::found(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w && w->found();
}

bool AreaContext::deleted(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w && w->deleted();
}

std::string AreaContext::alias(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w ? w->alias() : std::string();
}

// Only works out a number and switches nothing.
int AreaContext::select(const AreaArg& a) const
{
    switch (a.kind) {
    case AreaArg::Kind::Selected: return selectedArea();
    case AreaArg::Kind::Number:
        // 0 and 1 are requests here, not areas: 0 asks for the lowest free one, 1 for the highest.
        // Other numbers come back as they are, in use or not.
        if (a.number == 0)
            return owner_.lowestFree();
        if (a.number == 1)
            return owner_.highestFree();
        return a.number;
    case AreaArg::Kind::Alias: return owner_.areaOf(a.alias);
    }
    return 0;
}

bool AreaContext::used(const AreaArg& a) const
{
    // Handled before resolve(), which would throw for an unknown alias where the answer should be
    // false.
    if (a.kind == AreaArg::Kind::Alias)
        return owner_.areaOf(a.alias) != 0;
    return owner_.used(resolve(a));
}

std::string AreaContext::dbf(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w ? w->table().path() : std::string();
}

std::string AreaContext::field(int position, const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    // Positions count from 1 and the field definitions from 0, so position 1 reads fieldDef(0). A
    // position outside the table gives an empty name.
    if (!w || position < 1 || position > w->table().fieldCount())
        return {};
    return w->table().fieldDef(position - 1).name;
}

int AreaContext::fcount(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w ? w->table().fieldCount() : 0;
}

int AreaContext::fsize(std::string_view fieldName, const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    if (!w)
        return 0;
    const int i = w->table().fieldIndex(fieldName);
    // 0 stands for an unknown field as well as for an empty area.
    return i < 0 ? 0 : w->table().fieldDef(i).width;
}

std::string AreaContext::order(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w ? w->order() : std::string();
}

std::string AreaContext::tag(int position, const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    // Only the area is checked here; the position goes to the work area as it came. relation() and
    // target() do the same.
    return w ? w->tagName(position) : std::string();
}

std::string AreaContext::filter(const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w ? w->filterText() : std::string();
}

std::string AreaContext::relation(int position, const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w ? w->relationExpression(position) : std::string();
}

std::string AreaContext::target(int position, const AreaArg& a) const
{
    const WorkArea* w = areaFor(owner_, resolve(a));
    return w ? w->relationTarget(position) : std::string();
}

bool AreaContext::seek(const Value& key, const AreaArg& a, std::string_view tagName)
{
    return owner_.at(resolve(a)).seek(key, tagName);
}

bool AreaContext::lock(uint32_t record, bool wholeTable, const AreaArg& a)
{
    WorkArea& w = owner_.at(resolve(a));
    // The table lock takes precedence, and `record` is then ignored.
    if (wholeTable)
        return w.lockTable();
    // Record 0 means the current one, which does not exist at the end of the file.
    if (record == 0) {
        if (w.eof())
            return false; // no row to lock
        record = w.recno();
    }
    return w.lockRecord(record);
}

namespace {
// "alias.field" or "field": the area (the given one when no alias) and the field.
void splitField(const WorkAreas& w, std::string_view path, int selected, int& area, std::string& field)
{
    // Splits at the first dot: "customer.name" gives the area of "customer" and the field "name".
    // Without a dot the whole text is the field and the given area stays.
    const size_t dot = path.find('.');
    area = selected;
    field = std::string(path);
    if (dot != std::string_view::npos) {
        const std::string alias(path.substr(0, dot));
        area = w.areaOf(alias);
        if (area == 0)
            throw RuntimeError(err::AliasNotFound, "Alias '" + alias + "' is not found");
        field = std::string(path.substr(dot + 1));
    }
}
} // namespace

// Finds the first row whose searched field equals the value and returns a field from it. The
// searched area stays on the row where the search ended; the old position is not restored.
Value AreaContext::lookup(std::string_view returnField, const Value& value, std::string_view searchedField,
                          std::string_view tagName)
{
    int area = 0, retArea = 0;
    std::string field, retField;
    // The searched field goes first, because its area is the default for a return field without an
    // alias.
    splitField(owner_, searchedField, selectedArea(), area, field);
    splitField(owner_, returnField, area, retArea, retField);
    WorkArea& w = owner_.at(area);
    const int searched = w.fieldIndex(field);
    const IndexTag* byKey = nullptr;
    if (!tagName.empty()) {
        // A tag asked for by name has to exist; there is no falling back to the scan.
        byKey = w.findTag(tagName);
        if (!byKey)
            throw RuntimeError(err::TagNotFound, "Index tag '" + std::string(tagName) + "' is not found");
    } else {
        for (int i = 1; i <= w.tagCount() && !byKey; ++i) {
            const IndexTag* t = w.findTag(w.tagName(i));
            // A tag with a FOR expression may leave rows out, so a miss in it would prove nothing.
            // The key must be the bare field, compared without regard to case; a key that wraps
            // the field in a function does not qualify.
            if (t->forExpression().empty() && upperName(t->keyExpression()) == upperName(field))
                byKey = t;
        }
    }
    if (byKey) {
        w.seek(value, byKey->name());
    } else {
        // The exact setting governs the comparison in this scan only; the seek above is not given
        // it.
        const TextMatch m = settings().exact ? TextMatch::Padded : TextMatch::Prefix;
        bool hit = false;
        // Without a match the loop runs to the end of the file, and the return field is then read
        // from there.
        for (w.goTop(); !w.eof(); w.skip(1))
            if (equalValues(w.value(searched), value, m)) {
                hit = true;
                break;
            }
        (void)hit;
    }
    // Read after the search, so a return field in another area comes from that area's current
    // record at this point.
    return owner_.at(retArea).value(retField);
}

} // namespace kw::rt
