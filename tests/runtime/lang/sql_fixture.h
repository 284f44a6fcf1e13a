/*
 * Lets a test run SELECT statements against tables built in memory and look at what was stored and
 * which rows were read. SqlFixture passes the statement to the executor with its evaluator and a
 * MemoryCatalog; the catalog looks up FROM names in a map and puts stored cursors and tables into
 * the same map, where dump and structure find them. A table with an entry in tagsOf is opened
 * through TaggedTable, which reports its reads and seeks to the catalog's stats. Tables and tags
 * must therefore be in place before the query, and the stats be read before another query opens a
 * tagged table.
 */
#pragma once
// Query tests: tables in memory under aliases, a catalog that keeps the
// cursors and tables a query stores, and an evaluator with the built-ins.
#include "runtime/expr/evaluator.h"
#include "runtime/lang/sql_exec.h"
#include "runtime/lang/sql_parser.h"
#include "runtime/lang/sql_source.h"
#include "runtime/table/table_file.h"
#include "runtime/value/error.h"
#include "tests/runtime/expr/lang_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kwtest {

using namespace kw::rt;

inline FieldDef fld(const char* name, char type, int width = 0, int decimals = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// What a tagged table saw during one query.
struct SeekStats {
    // Counts calls, including those that find no row.
    int seeks = 0;
    int reads = 0; // fields and deleted marks read
    // Each row is kept once and in ascending order, however often it was read, so tests can
    // compare it with a sorted list.
    std::set<uint32_t> touched;
};

// A table whose tags are fields, seeking by prefix as an index does; it
// counts its seeks and remembers which rows were read.
class TaggedTable final : public SqlTable {
public:
    // The int beside each tag is the index, from 0, of the field that serves as its key. The table
    // and the stats are held by reference and must outlive this object.
    TaggedTable(TableFile& t, std::vector<std::pair<SqlTag, int>> tags, SeekStats& stats)
        : inner_(t), t_(t), tags_(std::move(tags)), stats_(stats)
    {
    }

    const std::vector<SqlField>& fields() const override { return inner_.fields(); }
    uint32_t recordCount() const override { return inner_.recordCount(); }
    bool deleted(uint32_t rec) override
    {
        // Looking at the deleted mark counts as a read and touches the row, just as reading a
        // field does.
        ++stats_.reads;
        stats_.touched.insert(rec);
        return inner_.deleted(rec);
    }
    Value value(uint32_t rec, int field) override
    {
        ++stats_.reads;
        stats_.touched.insert(rec);
        return inner_.value(rec, field);
    }
    const void* storage() const override { return inner_.storage(); }
    std::vector<SqlTag> tags() const override
    {
        // With an empty list the query has nothing to seek with, but its reads are still counted.
        // The join tests use this to measure work done without a tag.
        std::vector<SqlTag> r;
        for (const auto& [tag, field] : tags_)
            r.push_back(tag);
        return r;
    }
    // Offers the record numbers, from 1 and ascending, whose key field matches; deleted rows are
    // offered too. The tag must be one that tags() returned, since its field is looked up by name.
    std::optional<std::vector<uint32_t>> seek(const SqlTag& tag, const Value& key) override
    {
        ++stats_.seeks;
        int field = -1;
        for (const auto& [t, f] : tags_)
            if (t.name == tag.name)
                field = f;
        std::vector<uint32_t> out;
        for (uint32_t r = 1; r <= t_.recordCount(); ++r) {
            // The scan reads t_ directly and not through value(), so it adds nothing to reads or
            // touched: these show only what the query itself read. It does move the table's
            // current record.
            t_.go(r);
            const Value v = t_.value(field);
            // A text key matches as a prefix: "AB" finds "AB  " and "ABX ", an empty key finds
            // every row, and a key longer than the field finds none. Other kinds must be the same
            // value.
            if (key.isCharacter() ? v.text().compare(0, key.text().size(), key.text()) == 0 : v.sameAs(key))
                out.push_back(r);
        }
        return out;
    }

private:
    SqlTableFile inner_;
    TableFile& t_;
    std::vector<std::pair<SqlTag, int>> tags_;
    SeekStats& stats_;
};

class MemoryCatalog : public SqlCatalog {
public:
    std::map<std::string, std::unique_ptr<TableFile>> tables; // upper-case alias
    // Keys must be upper-case here, as no function converts them. An entry with an empty list
    // still makes the table a counted one.
    std::map<std::string, std::vector<std::pair<SqlTag, int>>> tagsOf;
    std::vector<std::string> opened; // FROM names asked for
    SeekStats stats;                 // of the tagged table last opened
    std::string storedPath;

    // A row may have fewer values than there are fields; the rest stay as appendBlank left them.
    // deletedRows holds record numbers from 1, so {6} marks the sixth row.
    TableFile& add(const std::string& alias, const std::vector<FieldDef>& fields,
                   const std::vector<std::vector<Value>>& rows, const std::vector<int>& deletedRows = {})
    {
        auto t = TableFile::createInMemory(fields);
        for (const auto& row : rows) {
            t->appendBlank();
            for (size_t i = 0; i < row.size(); ++i)
                t->setValue(static_cast<int>(i), row[i]);
        }
        for (int d : deletedRows) {
            t->go(static_cast<uint32_t>(d));
            t->setDeleted(true);
        }
        t->commit();
        // Taken before the move, which leaves t empty; the table itself stays at the same address.
        TableFile& ref = *t;
        tables[upper(alias)] = std::move(t);
        return ref;
    }

    std::unique_ptr<SqlTable> openSource(std::string_view name) override
    {
        // Noted before the lookup, so names that are not found are listed as well.
        opened.emplace_back(name);
        const std::string key = aliasOf(name);
        auto it = tables.find(key);
        if (it == tables.end())
            throw RuntimeError(err::FileNotFound, "File '" + std::string(name) + ".dbf' does not exist.");
        if (auto tg = tagsOf.find(key); tg != tagsOf.end()) {
            // Reset in place, because the new TaggedTable keeps a reference to this member. If a
            // query opens two tagged tables, the second opening clears the counts and both add to
            // them from then on. Opening an untagged table leaves old counts standing.
            stats = SeekStats{};
            return std::make_unique<TaggedTable>(*it->second, tg->second, stats);
        }
        return std::make_unique<SqlTableFile>(*it->second);
    }
    void storeCursor(std::string_view alias, const SqlResult& r) override
    {
        // A result stored under an alias already in use destroys the earlier table, and references
        // to it obtained from add() or table() end with it.
        tables[upper(std::string(alias))] = sqlResultTable(r);
    }
    void storeTable(std::string_view path, const SqlResult& r) override
    {
        // Keeps the path as the query gave it, while the table is filed under the alias derived
        // from it.
        storedPath = std::string(path);
        tables[aliasOf(path)] = sqlResultTable(r);
    }

    // at() throws for an unknown alias, where operator[] would insert a null pointer and
    // dereference it.
    TableFile& table(const std::string& alias) { return *tables.at(upper(alias)); }

    // Every row of a table as rendered texts joined by "|".
    std::vector<std::string> dump(const std::string& alias)
    {
        // Rows marked as deleted are included, and the table's current record is moved.
        TableFile& t = table(alias);
        std::vector<std::string> out;
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            t.go(r);
            std::string line;
            for (int i = 0; i < t.fieldCount(); ++i)
                line += (i ? "|" : "") + render(t.value(i));
            out.push_back(line);
        }
        return out;
    }
    std::string structure(const std::string& alias)
    {
        // Gives for example "CAT_DIV C(4) QTY N(4)"; decimals are added after a comma only when
        // there are some.
        std::string s;
        for (const FieldDef& f : table(alias).structure())
            s += (s.empty() ? "" : " ") + f.name + " " + f.type + "(" + std::to_string(f.width) +
                 (f.decimals ? "," + std::to_string(f.decimals) : "") + ")";
        return s;
    }

    static std::string upper(std::string s)
    {
        // toupper is undefined for negative values, which a plain char above 127 can have; hence
        // the cast to unsigned char.
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
};

struct SqlFixture : ::testing::Test {
    Globals g;
    FakeData data; // work areas outside the query
    LangSettings s;
    // Declared after the three objects it refers to, so it is built after them and destroyed
    // before them. As it points to s, a test can switch s.ansi or s.exact between two queries.
    Evaluator ev{g, &data, &s};
    MemoryCatalog cat;

    int run(const std::string& statement) { return runSelect(statement, ev, cat); }
    SqlResult query(const std::string& statement) { return executeSelect(parseSelect(statement), ev, cat); }
    // Returns 0 when the statement succeeds; exceptions other than RuntimeError pass through to
    // the test.
    int errorOf(const std::string& statement)
    {
        try {
            run(statement);
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    }
    double tally() const { return g.get("_TALLY").number(); }
    std::vector<std::string> arrayRows(const std::string& name)
    {
        const ArrayValue& a = g.array(name);
        std::vector<std::string> out;
        for (int r = 1; r <= a.rows(); ++r) {
            std::string line;
            // An array without a second dimension reports 0 columns: the loop still runs once, and
            // the element is then read with column 0.
            for (int c = 1; c <= std::max(a.cols(), 1); ++c)
                line += (c > 1 ? "|" : "") + render(a.at(r, a.cols() ? c : 0));
            out.push_back(line);
        }
        return out;
    }
};

} // namespace kwtest
