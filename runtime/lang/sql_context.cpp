/*
 * Resolves names and table functions while a query runs, looking at the query's own sources before
 * the data context around it. areaOf turns an alias into an area number, findField turns area and
 * name into a FieldRef, and the field readers use its area to choose between a source's current
 * record, the output row and the aggregates. What they return depends on state set between reads:
 * each source's rec and nullRow, the blank flag, and the output and aggregate rows. Table
 * functions go through sourceArg and pass to the next context when it finds no source.
 */
#include "runtime/lang/sql_context.h"

#include "runtime/value/error_helpers.h"
#include "runtime/lang/sql_ast.h"
#include "runtime/store/globals.h"

#include <atomic>
#include <charconv>

namespace kw::rt {

namespace {
// Each context takes the next number, shifted into the upper 32 bits, so the first gets
// 4294967296. The outer context's stamp is added to it, so a change there shows in this stamp too.
std::atomic<uint64_t> nextId{1};

bool sameName(std::string_view a, std::string_view b)
{
    // Both sides are folded, because aliases are kept as written and not in upper case.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

SqlDataContext::SqlDataContext(DataContext* outer, std::vector<SqlBoundSource>& sources)
    : DataContextBase(outer), sources_(sources), id_(nextId.fetch_add(1) << 32)
{
}

uint64_t SqlDataContext::layoutStamp() const { return id_ + (behind() ? behind()->layoutStamp() : 0); }

int SqlDataContext::sourceOf(std::string_view alias) const
{
    for (size_t i = 0; i < sources_.size(); ++i)
        if (sameName(sources_[i].alias, alias))
            return static_cast<int>(i);
    return -1;
}

int SqlDataContext::areaOf(std::string_view alias) const
{
    // A source of the query hides an outer table with the same alias. With no outer context an
    // unknown alias gives 0.
    if (const int i = sourceOf(alias); i >= 0)
        return sourceArea(static_cast<size_t>(i));
    if (sameName(alias, kSqlAggAlias))
        return kAggArea;
    return behind() ? behind()->areaOf(alias) : 0;
}

std::optional<FieldRef> SqlDataContext::findField(int area, std::string_view upperName) const
{
    auto inSource = [&](size_t i) -> std::optional<FieldRef> {
        const auto& fields = sources_[i].table->fields();
        for (size_t j = 0; j < fields.size(); ++j)
            if (fields[j].name == upperName)
                return FieldRef{sourceArea(i), static_cast<int>(j), fields[j].type, fields[j].width,
                                fields[j].decimals};
        return std::nullopt;
    };
    // A name without an alias tries the output columns first, then the sources in FROM order, and
    // the first match wins even if a later source has the same field.
    if (area == kQueryArea) {
        if (outputNames)
            for (size_t j = 0; j < outputNames->size(); ++j)
                if ((*outputNames)[j] == upperName)
                    return FieldRef{kOutputArea, static_cast<int>(j), 'C', 0, 0};
        for (size_t i = 0; i < sources_.size(); ++i)
            if (auto f = inSource(i))
                return f;
        return std::nullopt;
    }
    if (area > kQueryArea && static_cast<size_t>(area - kQueryArea - 1) < sources_.size())
        return inSource(static_cast<size_t>(area - kQueryArea - 1));
    if (area == kAggArea) {
        int n = 0;
        if (upperName.size() < 2 || upperName[0] != 'A')
            return std::nullopt;
        // The whole rest of the name must be a number from 1 up: A3 gives index 2, while A0 and
        // A3X are not found.
        const auto r = std::from_chars(upperName.data() + 1, upperName.data() + upperName.size(), n);
        if (r.ec != std::errc{} || r.ptr != upperName.data() + upperName.size() || n < 1)
            return std::nullopt;
        return FieldRef{kAggArea, n - 1, 'N', 0, 0};
    }
    return behind() ? behind()->findField(area, upperName) : std::nullopt;
}

Value SqlDataContext::fieldValue(const FieldRef& f) const
{
    // Source i has the area kQueryArea + 1 + i, so the output and aggregate areas must not lie
    // above kQueryArea, or they would be taken for a source index here.
    if (f.area > kQueryArea) {
        const SqlBoundSource& s = sources_[static_cast<size_t>(f.area - kQueryArea - 1)];
        // blank is tested before nullRow, so it gives typed blank values without touching any
        // record, even for a source that has no matching row.
        if (blank)
            return blankValue(f.type, f.width, f.decimals);
        if (s.nullRow)
            return Value::null();
        return s.table->value(s.rec, f.index);
    }
    if (f.area == kOutputArea) {
        if (!outputRow || static_cast<size_t>(f.index) >= outputRow->size())
            throwVariableNotFound("column " + std::to_string(f.index + 1));
        return (*outputRow)[static_cast<size_t>(f.index)];
    }
    if (f.area == kAggArea) {
        if (blank)
            return Value::numeric(0, 0);
        if (!aggregates || static_cast<size_t>(f.index) >= aggregates->size())
            throwVariableNotFound("_SQLAGG_.A" + std::to_string(f.index + 1));
        return (*aggregates)[static_cast<size_t>(f.index)];
    }
    return next().fieldValue(f);
}

Value SqlDataContext::fieldView(const FieldRef& f) const
{
    if (f.area > kQueryArea) {
        const SqlBoundSource& s = sources_[static_cast<size_t>(f.area - kQueryArea - 1)];
        // A view is taken only from a real record of a source without shared storage. Every other
        // case falls back to fieldValue.
        if (!blank && !s.nullRow && !s.sharedStorage)
            return s.table->view(s.rec, f.index);
    }
    return fieldValue(f);
}

bool SqlDataContext::fieldText(const FieldRef& f, std::string_view& out) const
{
    if (f.area > kQueryArea) {
        const SqlBoundSource& s = sources_[static_cast<size_t>(f.area - kQueryArea - 1)];
        // False means that no text was delivered and out was not set here, so the caller has to
        // read the field another way, such as fieldValue.
        if (blank || s.nullRow || s.sharedStorage)
            return false;
        return s.table->text(s.rec, f.index, out);
    }
    if (f.area == kAggArea || f.area == kOutputArea)
        return false;
    return next().fieldText(f, out);
}

// Inside a query the selected table is the first one of FROM, so RECNO()
// numbers the rows a list is built from.
const SqlBoundSource* SqlDataContext::sourceArg(const AreaArg& a) const
{
    // An area given neither as the selected one nor by alias yields nullptr, which sends the
    // caller to the next context.
    if (a.kind == AreaArg::Kind::Selected)
        return sources_.empty() ? nullptr : &sources_[0];
    if (a.kind != AreaArg::Kind::Alias)
        return nullptr;
    const int i = sourceOf(a.alias);
    return i < 0 ? nullptr : &sources_[static_cast<size_t>(i)];
}

int SqlDataContext::recno(const AreaArg& a) const
{
    if (const SqlBoundSource* s = sourceArg(a))
        return s->nullRow ? static_cast<int>(s->table->recordCount()) + 1 : static_cast<int>(s->rec);
    return next().recno(a);
}
int SqlDataContext::reccount(const AreaArg& a) const
{
    if (const SqlBoundSource* s = sourceArg(a))
        return static_cast<int>(s->table->recordCount());
    return next().reccount(a);
}
bool SqlDataContext::eof(const AreaArg& a) const
{
    if (const SqlBoundSource* s = sourceArg(a))
        return s->nullRow;
    return next().eof(a);
}
bool SqlDataContext::bof(const AreaArg& a) const
{
    if (sourceArg(a))
        return false;
    return next().bof(a);
}
bool SqlDataContext::deleted(const AreaArg& a) const
{
    if (const SqlBoundSource* s = sourceArg(a))
        return !s->nullRow && s->table->deleted(s->rec);
    return next().deleted(a);
}
std::string SqlDataContext::alias(const AreaArg& a) const
{
    if (const SqlBoundSource* s = sourceArg(a))
        return s->alias;
    return next().alias(a);
}
bool SqlDataContext::used(const AreaArg& a) const
{
    if (sourceArg(a))
        return true;
    return DataContextBase::used(a);
}
std::string SqlDataContext::field(int position, const AreaArg& a) const
{
    if (const SqlBoundSource* s = sourceArg(a)) {
        const auto& f = s->table->fields();
        // Positions count from 1, and one outside the list gives an empty name. The lower bound is
        // tested before the cast, which would turn a negative position into a huge one.
        return position >= 1 && static_cast<size_t>(position) <= f.size() ? f[static_cast<size_t>(position - 1)].name
                                                                          : std::string();
    }
    return next().field(position, a);
}
int SqlDataContext::fcount(const AreaArg& a) const
{
    if (const SqlBoundSource* s = sourceArg(a))
        return static_cast<int>(s->table->fields().size());
    return next().fcount(a);
}
int SqlDataContext::fsize(std::string_view fieldName, const AreaArg& a) const
{
    if (const SqlBoundSource* s = sourceArg(a)) {
        const std::string up = upperName(fieldName);
        for (const SqlField& f : s->table->fields())
            if (f.name == up)
                return f.width;
        // Once the alias belongs to this query an unknown field is an error; the outer context is
        // not asked.
        throwVariableNotFound(fieldName);
    }
    return next().fsize(fieldName, a);
}

} // namespace kw::rt
