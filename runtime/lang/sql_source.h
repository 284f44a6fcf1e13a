#pragma once
// What a query reads and where its result goes, kept apart from the work
// areas so that the engine can be run and tested over any rows.
#include "runtime/table/field.h"
#include "runtime/value/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class TableFile;

struct SqlField {
    std::string name; // upper case
    char type = 'C';
    int width = 0;
    int decimals = 0;
    bool nullable = false;
};

// An index tag of a table that a query may use for an equality.
struct SqlTag {
    std::string name;
    std::string keyExpr;   // as normalizeSqlExpr() writes it, without alias
    char keyType = 'C';    // C N D T L: the kind of value the key holds
    bool filtered = false; // a FOR condition: the tag does not hold every row
};

// One table named in FROM. Rows are addressed by record number; reading a
// row never depends on where the table's own record pointer was left, so a
// table may appear twice in one query.
class SqlTable {
public:
    virtual ~SqlTable() = default;
    virtual const std::vector<SqlField>& fields() const = 0;
    virtual uint32_t recordCount() const = 0;
    virtual bool deleted(uint32_t rec) = 0;
    virtual Value value(uint32_t rec, int field) = 0;
    // The same, but a text may lend the row's bytes until the next read.
    virtual Value view(uint32_t rec, int field) { return value(rec, field); }
    // The bytes of a character field, when the table can give them without
    // building a value.
    virtual bool text(uint32_t, int, std::string_view&) { return false; }
    virtual std::vector<SqlTag> tags() const { return {}; }
    // The rows' storage: two query tables with one storage (a table named
    // twice in FROM) move one record buffer.
    virtual const void* storage() const { return this; }
    // Every record whose key in the tag starts with the key (texts) or equals
    // it (other kinds): at least the rows that `=` can accept. The query
    // tests its conditions on each row again. Nothing when the tag cannot
    // take the key; the query then reads every row.
    virtual std::optional<std::vector<uint32_t>> seek(const SqlTag&, const Value&) { return std::nullopt; }
    // The table file behind the rows and a row's record bytes (valid until
    // the next read), when the rows may be copied as they lie.
    virtual const TableFile* file() const { return nullptr; }
    virtual const uint8_t* record(uint32_t) { return nullptr; }
};

// A TableFile read as a query table. Moves the table's current record; the
// caller puts it back when the table belongs to a work area.
class SqlTableFile final : public SqlTable {
public:
    explicit SqlTableFile(TableFile& t);
    const std::vector<SqlField>& fields() const override { return fields_; }
    uint32_t recordCount() const override;
    bool deleted(uint32_t rec) override;
    Value value(uint32_t rec, int field) override;
    Value view(uint32_t rec, int field) override;
    bool text(uint32_t rec, int field, std::string_view& out) override;
    const void* storage() const override { return &t_; }
    const TableFile* file() const override { return &t_; }
    const uint8_t* record(uint32_t rec) override;

private:
    void go(uint32_t rec);
    TableFile& t_;
    std::vector<SqlField> fields_;
    std::vector<bool> plainText_; // C fields that are not nullable
};

// A finished result: column definitions and rows of values already fitted
// to them (texts padded to the width).
struct SqlResult {
    std::vector<SqlField> columns;
    std::vector<std::vector<Value>> rows;
    // A query of every field of one table into a cursor or a table: its rows
    // copied as records into a table in memory laid out as the columns, and
    // `rows` left empty. Taken by the first sqlResultTable().
    mutable std::unique_ptr<TableFile> records;

    size_t size() const;
};

// FROM names and INTO destinations.
class SqlCatalog {
public:
    virtual ~SqlCatalog() = default;
    // An open alias first, else a table file opened for the query (closed
    // when the returned table goes). Error 1 when there is neither.
    virtual std::unique_ptr<SqlTable> openSource(std::string_view name) = 0;
    // The default alias of a FROM name: an alias as it stands, a file's base
    // name.
    virtual std::string aliasOf(std::string_view name) const;
    // INTO CURSOR: replaces a table open under the alias and selects it.
    virtual void storeCursor(std::string_view alias, const SqlResult& r) = 0;
    // INTO TABLE: writes a table file, opens it and selects it.
    virtual void storeTable(std::string_view path, const SqlResult& r) = 0;
};

// The definitions of a result's columns as table fields.
std::vector<FieldDef> sqlFieldDefs(const SqlResult& r);
// A table in memory holding the result, positioned on its first row.
std::unique_ptr<TableFile> sqlResultTable(const SqlResult& r);
// Fills an open, empty table with the result's rows.
void sqlFillTable(TableFile& t, const SqlResult& r);

// A table lays its records out as the fields (user fields and `_NullFlags`
// as a header holds them) in records of that length: the fields' types,
// widths, offsets, null and length flags alike.
bool sqlSameLayout(const TableFile& t, const std::vector<FieldDef>& fields, size_t recordLength);
// Appends the bytes of a record laid out as `to`'s records, not deleted,
// memo fields empty (the caller writes them into `to`'s memo file).
void sqlAppendRecord(TableFile& to, const uint8_t* rec, std::vector<uint8_t>& buf);
// The memo fields of a table (their values are not in the record bytes).
std::vector<int> sqlMemoFields(const TableFile& t);

} // namespace kw::rt
