#include "runtime/lang/sql_source.h"
#include "runtime/value/text_case.h"

#include "runtime/table/table_file.h"

#include <cctype>

namespace kw::rt {

SqlTableFile::SqlTableFile(TableFile& t) : t_(t)
{
    for (const FieldDef& f : t.structure()) {
        fields_.push_back(SqlField{f.name, f.type, f.width, f.decimals, f.nullable});
        plainText_.push_back(f.type == 'C' && !f.nullable);
    }
}

uint32_t SqlTableFile::recordCount() const { return t_.recordCount(); }

void SqlTableFile::go(uint32_t rec)
{
    if (t_.recno() != rec)
        t_.go(rec);
}

bool SqlTableFile::deleted(uint32_t rec)
{
    go(rec);
    return t_.deleted();
}

Value SqlTableFile::value(uint32_t rec, int field)
{
    go(rec);
    return t_.value(field);
}

Value SqlTableFile::view(uint32_t rec, int field)
{
    go(rec);
    return t_.fieldView(field);
}

bool SqlTableFile::text(uint32_t rec, int field, std::string_view& out)
{
    if (!plainText_[static_cast<size_t>(field)])
        return false;
    go(rec);
    out = t_.rawField(field);
    return true;
}

std::string SqlCatalog::aliasOf(std::string_view name) const
{
    const size_t slash = name.find_last_of("\\/:");
    std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string_view::npos && dot > 0)
        base = base.substr(0, dot);
    return upperAscii(base);
}

std::vector<FieldDef> sqlFieldDefs(const SqlResult& r)
{
    std::vector<FieldDef> defs;
    for (const SqlField& c : r.columns) {
        FieldDef d;
        d.name = c.name;
        d.type = c.type;
        d.width = c.width;
        d.decimals = c.decimals;
        d.nullable = c.nullable;
        defs.push_back(std::move(d));
    }
    return defs;
}

void sqlFillTable(TableFile& t, const SqlResult& r)
{
    for (const auto& row : r.rows) {
        t.appendBlank();
        for (size_t i = 0; i < row.size(); ++i)
            t.setValue(static_cast<int>(i), row[i]);
    }
    t.commit();
    if (t.recordCount() > 0)
        t.go(1);
}

std::unique_ptr<TableFile> sqlResultTable(const SqlResult& r)
{
    auto t = TableFile::createInMemory(sqlFieldDefs(r));
    sqlFillTable(*t, r);
    return t;
}

} // namespace kw::rt
