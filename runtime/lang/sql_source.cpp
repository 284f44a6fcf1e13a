/*
 * Lets a query read a TableFile by record number and turns a finished result back into a table.
 * Each read first moves the table's single current record, so bytes lent by view(), text() or
 * record() hold only until the next read. On the way out, sqlResultTable() hands over the records
 * a result already carries, or creates a table in memory and lets sqlFillTable() write the rows
 * into it.
 */
#include "runtime/lang/sql_source.h"
#include "runtime/value/text_case.h"

#include "runtime/table/dbf_format.h"
#include "runtime/table/table_file.h"

#include <cctype>

namespace kw::rt {

SqlTableFile::SqlTableFile(TableFile& t) : t_(t)
{
    // Both lists are indexed by field number, so they must grow together; text() looks a field up
    // in plainText_ without a bounds check.
    fields_.reserve(t.structure().size());
    plainText_.reserve(t.structure().size());
    for (const FieldDef& f : t.structure()) {
        fields_.push_back(SqlField{f.name, f.type, f.width, f.decimals, f.nullable});
        plainText_.push_back(f.type == 'C' && !f.nullable);
    }
}

uint32_t SqlTableFile::recordCount() const { return t_.recordCount(); }

void SqlTableFile::go(uint32_t rec)
{
    // Reading several fields of one row positions the table once.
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

const uint8_t* SqlTableFile::record(uint32_t rec)
{
    go(rec);
    return t_.recordBuffer();
}

bool SqlTableFile::text(uint32_t rec, int field, std::string_view& out)
{
    // False tells the caller to build a Value instead, which is how a null in a nullable field
    // stays visible.
    if (!plainText_[static_cast<size_t>(field)])
        return false;
    go(rec);
    out = t_.rawField(field);
    return true;
}

std::string SqlCatalog::aliasOf(std::string_view name) const
{
    // "C:\data\orders.dbf" gives ORDERS. A leading dot is not taken for an extension, so ".dbf"
    // gives ".DBF" and not an empty alias.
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
    defs.reserve(r.columns.size());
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

size_t SqlResult::size() const { return records ? records->recordCount() : rows.size(); }

// The user fields alike and the records as long: `_NullFlags` takes the
// bytes left over in both.
bool sqlSameLayout(const TableFile& t, const std::vector<FieldDef>& fields, size_t recordLength)
{
    if (static_cast<size_t>(t.recordLength()) != recordLength)
        return false;
    size_t i = 0;
    for (const FieldDef& y : fields) {
        // System fields are passed over here, so i counts user fields only and stays in step with
        // t.structure().
        if (y.system)
            continue;
        if (i >= t.structure().size())
            return false;
        const FieldDef& x = t.structure()[i++];
        if (x.type != y.type || x.width != y.width || x.decimals != y.decimals || x.offset != y.offset ||
            x.nullable != y.nullable || x.nullBit != y.nullBit || x.varLengthBit != y.varLengthBit)
            return false;
    }
    // Catches a table that has more user fields than the list.
    return i == t.structure().size();
}

std::vector<int> sqlMemoFields(const TableFile& t)
{
    std::vector<int> out;
    for (int i = 0; i < t.fieldCount(); ++i)
        if (isMemoType(t.fieldDef(i).type))
            out.push_back(i);
    return out;
}

void sqlAppendRecord(TableFile& to, const uint8_t* rec, std::vector<uint8_t>& buf)
{
    buf.assign(rec, rec + to.recordLength());
    buf[0] = ' ';
    // Block numbers in the copied bytes point into the source's memo file and mean nothing in this
    // one, so they are zeroed until the caller sets the values.
    for (const FieldDef& f : to.structure())
        if (isMemoType(f.type))
            setMemoBlock(f, buf.data(), 0);
    to.appendRaw(buf.data());
}

void sqlFillTable(TableFile& t, const SqlResult& r)
{
    if (r.records) {
        TableFile& from = *r.records;
        // Checked once for the whole table: equal layouts allow byte copies, with only the memos
        // set by value; otherwise each field is converted through setValue().
        const bool raw = sqlSameLayout(from, t.structure(), static_cast<size_t>(t.recordLength()));
        const std::vector<int> memos = sqlMemoFields(t);
        std::vector<uint8_t> buf;
        for (uint32_t n = 1; n <= from.recordCount(); ++n) {
            from.go(n);
            if (raw) {
                sqlAppendRecord(t, from.recordBuffer(), buf);
                for (int i : memos)
                    t.setValue(i, from.value(i));
                continue;
            }
            t.appendBlank();
            for (int i = 0; i < t.fieldCount() && i < from.fieldCount(); ++i)
                t.setValue(i, from.value(i));
        }
    }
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
    if (r.records) {
        // Ownership leaves the result here, which `mutable` permits through the const reference.
        // Afterwards size() counts `rows`.
        std::unique_ptr<TableFile> t = std::move(r.records);
        t->commit();
        if (t->recordCount() > 0)
            t->go(1);
        return t;
    }
    auto t = TableFile::createInMemory(sqlFieldDefs(r));
    sqlFillTable(*t, r);
    return t;
}

} // namespace kw::rt
