/*
 * Copies rows from one open table to another, field by field through Value objects. A list of
 * field names is first resolved to indexes, then eachRow walks the source, leaves out deleted or
 * unwanted rows and calls back for the rest. The callback appends a blank row to the destination
 * and fills it; that row reaches the file when the next one is appended or at the closing commit.
 */
#include "runtime/table/table_copy.h"

#include "runtime/table/field_convert.h"
#include "runtime/value/error.h"

namespace kw::rt {

namespace {

// The result follows the order of the names, not of the table: for fields A, B, C the list {C, A}
// gives {2, 0}. An unknown name throws before a destination file is created.
std::vector<int> selectFields(const TableFile& src, const std::vector<std::string>& names)
{
    std::vector<int> out;
    if (names.empty()) {
        for (int i = 0; i < src.fieldCount(); ++i)
            out.push_back(i);
        return out;
    }
    for (const auto& n : names) {
        const int i = src.fieldIndex(n);
        if (i < 0)
            throw RuntimeError(err::FieldNotFound, "Field '" + n + "' is not found in '" + src.path() + "'");
        out.push_back(i);
    }
    return out;
}

std::vector<FieldDef> definitions(const TableFile& src, const std::vector<int>& which)
{
    std::vector<FieldDef> defs;
    for (int i : which) {
        FieldDef f = src.fieldDef(i);
        if (f.type == 'P')
            f.type = 'G'; // pictures have no type of their own in new tables
        defs.push_back(f);
    }
    return defs;
}

// Visits the source rows that take part, restoring its record pointer after.
template <typename Fn>
void eachRow(TableFile& src, bool skipDeleted, const RowPredicate& predicate, Fn fn)
{
    // Writes a pending edit of the current row before the walk moves away from it.
    src.commit();
    const uint32_t keep = src.recno();
    // Rows appended meanwhile (a table appended to itself) are not visited.
    const uint32_t total = src.recordCount();
    for (uint32_t n = 1; n <= total; ++n) {
        src.go(n);
        if (skipDeleted && src.deleted())
            continue;
        if (predicate && !predicate(src))
            continue;
        fn(n);
    }
    // 0 means that no row was current before, and it is not a record number one can go to.
    if (keep != 0 && keep <= src.recordCount())
        src.go(keep);
}

} // namespace

std::unique_ptr<TableFile> copyStructure(const TableFile& src, const std::string& destPath,
                                         const std::vector<std::string>& fields, TableLayout layout)
{
    return TableFile::create(destPath, definitions(src, selectFields(src, fields)), layout,
                             src.hasMemo() ? src.memoBlockSize() : kDefaultMemoBlockSize);
}

uint32_t copyTo(TableFile& src, const std::string& destPath, const CopyOptions& options)
{
    const std::vector<int> which = selectFields(src, options.fields);
    auto dest = TableFile::create(destPath, definitions(src, which), options.layout,
                                  src.hasMemo() ? src.memoBlockSize() : kDefaultMemoBlockSize);
    uint32_t written = 0;
    eachRow(src, options.skipDeleted, options.predicate, [&](uint32_t) {
        dest->appendBlank();
        // definitions() kept the order of `which`, so field k of the new table takes its value
        // from source field which[k].
        for (size_t k = 0; k < which.size(); ++k)
            dest->setValue(static_cast<int>(k), src.value(which[k]));
        // Reached for a deleted row only when skipDeleted is off, since eachRow passes over it
        // otherwise.
        if (src.deleted())
            dest->setDeleted(true);
        ++written;
    });
    // Closed here and not by the destructor, which swallows exceptions: a failure to write the
    // last row must reach the caller.
    dest->close();
    return written;
}

AppendResult appendFrom(TableFile& dest, TableFile& src, const AppendOptions& options)
{
    struct Pair {
        int to, from;
    };
    std::vector<Pair> pairs;
    for (int i = 0; i < dest.fieldCount(); ++i) {
        const std::string& name = dest.fieldDef(i).name;
        if (!options.fields.empty()) {
            bool listed = false;
            for (const auto& n : options.fields)
                listed = listed || sameFieldName(n, name);
            if (!listed)
                continue;
        }
        // A destination field the source lacks is left out of the pairs and stays blank in the new
        // rows.
        const int j = src.fieldIndex(name);
        if (j >= 0)
            pairs.push_back({i, j});
    }
    // Checked before the first row is appended, so a wrong name leaves the destination without new
    // rows.
    for (const auto& n : options.fields)
        if (dest.fieldIndex(n) < 0)
            throw RuntimeError(err::FieldNotFound, "Field '" + n + "' is not found in '" + dest.path() + "'");

    AppendResult result;
    eachRow(src, options.skipDeleted, options.predicate, [&](uint32_t n) {
        dest.appendBlank();
        for (const auto& p : pairs) {
            const FieldDef& f = dest.fieldDef(p.to);
            bool lossy = false;
            const Value from = src.value(p.from);
            const Value v = convertForField(from, f, lossy);
            const bool exact = dest.setValue(p.to, v);
            // A value can lose something in the conversion or when it is stored in the field;
            // either way it gets one entry, with the source's record number and a detail such as
            // "type C into N(5)".
            if (lossy || !exact)
                result.losses.push_back({n, f.name,
                                         std::string("type ") + src.fieldDef(p.from).type + " into " + f.type + "(" +
                                             std::to_string(f.width) + ")"});
        }
        if (src.deleted())
            dest.setDeleted(true);
        ++result.appended;
    });
    // The last row has no later appendBlank to write it out.
    dest.commit();
    return result;
}

AppendResult appendFrom(TableFile& dest, const std::string& srcPath, const AppendOptions& options)
{
    auto src = TableFile::open(srcPath, OpenMode::Shared, true);
    return appendFrom(dest, *src, options);
}

} // namespace kw::rt
