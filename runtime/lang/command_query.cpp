// The query subset stored texts use: one table,
//   SELECT [DISTINCT] *|expr [AS name], ... FROM alias|file [WHERE cond]
//          [ORDER BY column [ASC|DESC], ...] INTO CURSOR name | INTO ARRAY name
// Rows hidden by SET DELETED are left out; the area's own filter is not
// applied, as the platform's queries do not. _TALLY holds the row count.
// Joins, GROUP BY and sub-queries are not available yet.
#include "runtime/lang/command_support.h"
#include "runtime/os/paths.h"
#include "runtime/table/cursor.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/compare.h"

#include <algorithm>

namespace kw::rt::cmd {

namespace {

struct Column {
    std::string expr;  // "" for every field (*)
    std::string name;
};

struct OrderItem {
    std::string key;  // column number or name
    bool descending = false;
};

struct Query {
    bool distinct = false;
    std::vector<Column> columns;
    std::string from, where;
    std::vector<OrderItem> order;
    bool intoArray = false;
    std::string into;
};

// "expr AS name" at the top level.
Column column(const std::string& item, int position)
{
    Column c;
    const std::vector<CommandWord> w = topLevelWords(item);
    for (const CommandWord& word : w)
        if (word.upper == "AS" && word.begin > 0) {
            c.expr = trimBlanks(item.substr(0, word.begin));
            c.name = plainVariableName(item.substr(word.end));
            if (c.name.empty())
                throwSyntax("AS needs a name");
            return c;
        }
    c.expr = item;
    std::string plain = upperText(item);
    const size_t dot = plain.rfind('.');
    if (dot != std::string::npos)
        plain = plain.substr(dot + 1);
    c.name = plainVariableName(plain);
    if (c.name.empty())
        c.name = "EXP_" + std::to_string(position);
    return c;
}

Query parseQueryText(std::string_view rest)
{
    const Clauses c = parseClauses(rest, {"FROM", "WHERE", "ORDER", "INTO", "GROUP", "HAVING", "UNION", "TOP"});
    if (c.has("GROUP") || c.has("HAVING") || c.has("UNION") || c.has("TOP"))
        throwNotAvailable("SELECT with GROUP BY, HAVING, UNION or TOP");
    Query q;
    std::string head = c.head;
    const std::vector<CommandWord> hw = topLevelWords(head);
    if (!hw.empty() && hw[0].begin == 0 && hw[0].upper == "DISTINCT") {
        q.distinct = true;
        head = trimBlanks(head.substr(hw[0].end));
    }
    int position = 0;
    for (const std::string& item : splitArguments(head)) {
        ++position;
        if (item == "*")
            q.columns.push_back(Column{});
        else
            q.columns.push_back(column(item, position));
    }
    q.from = c.get("FROM");
    if (q.columns.empty() || q.from.empty() || !c.has("INTO"))
        throwSyntax("SELECT columns FROM table INTO CURSOR|ARRAY name");
    if (q.from.find(',') != std::string::npos || topLevelWords(q.from).size() > 1)
        throwNotAvailable("SELECT from more than one table");
    q.where = c.get("WHERE");
    if (c.has("WHERE") && q.where.empty())
        throwSyntax("WHERE needs a condition");
    if (c.has("ORDER")) {
        std::string o = c.get("ORDER");
        const std::vector<CommandWord> ow = topLevelWords(o);
        if (ow.empty() || ow[0].upper != "BY")
            throwSyntax("ORDER BY");
        for (const std::string& item : splitArguments(o.substr(ow[0].end))) {
            OrderItem oi;
            const std::vector<CommandWord> iw = topLevelWords(item);
            std::string key = item;
            if (iw.size() > 1 && (iw.back().upper == "DESC" || iw.back().upper == "ASC")) {
                oi.descending = iw.back().upper == "DESC";
                key = trimBlanks(item.substr(0, iw.back().begin));
            }
            oi.key = upperText(key);
            q.order.push_back(oi);
        }
    }
    const std::string into = c.get("INTO");
    const std::vector<CommandWord> iw = topLevelWords(into);
    if (iw.size() < 2 || (iw[0].upper != "CURSOR" && iw[0].upper != "ARRAY"))
        throwSyntax("INTO CURSOR name or INTO ARRAY name");
    q.intoArray = iw[0].upper == "ARRAY";
    q.into = plainVariableName(iw[1].upper);
    for (size_t k = 2; k < iw.size(); ++k)
        if (iw[k].upper != "NOFILTER" && iw[k].upper != "READWRITE")
            throwSyntax("INTO " + iw[0].upper + " " + iw[1].upper + " " + iw[k].upper);
    if (q.into.empty())
        throwSyntax("INTO needs a name");
    return q;
}

// The field a result column gets: the source field's own definition for a
// plain field, else one fitted to the values.
FieldDef fieldFor(const std::string& name, const std::optional<FieldDef>& source,
                  const std::vector<std::vector<Value>>& rows, size_t col)
{
    if (source) {
        FieldDef f = *source;
        f.name = name;
        f.offset = 0;
        f.nullBit = -1;
        f.varLengthBit = -1;
        return f;
    }
    FieldDef f;
    f.name = name.substr(0, 10);
    char type = 0;
    int width = 1, decimals = 0;
    bool anyNull = false;
    for (const auto& r : rows) {
        const Value& v = r[col];
        if (v.isNull()) {
            anyNull = true;
            continue;
        }
        char t = 'C';
        switch (v.kind()) {
        case ValueKind::Character:
            t = 'C';
            width = std::max(width, static_cast<int>(v.text().size()));
            break;
        case ValueKind::Numeric:
            t = 'N';
            decimals = std::max(decimals, std::max(v.decimals(), 0));
            break;
        case ValueKind::Integer: t = 'I'; break;
        case ValueKind::Currency: t = 'Y'; break;
        case ValueKind::Date: t = 'D'; break;
        case ValueKind::DateTime: t = 'T'; break;
        case ValueKind::Logical: t = 'L'; break;
        default: throwTypeMismatch();
        }
        if (type && type != t)
            throwTypeMismatch();  // one column, one type
        type = t;
    }
    f.type = type ? type : 'C';
    if (f.type == 'C' && width > 254)
        f.type = 'M';
    if (f.type == 'C')
        f.width = width;
    if (f.type == 'N') {
        f.decimals = std::min(decimals, 18);
        f.width = 20;
    }
    f.nullable = anyNull;
    return f;
}

void runQuery(Interpreter& in, const Query& q)
{
    if (!in.workAreas())
        throwNotAvailable("the work areas");
    WorkAreas& areas = *in.workAreas();
    const int selectedBefore = areas.selected();
    int source = areas.areaOf(q.from);
    if (!source) {
        std::string path = q.from;
        const size_t slash = path.find_last_of("\\/");
        if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
            path += ".dbf";
        const std::optional<std::string> native = resolveExisting(path, Containment::Required);
        if (!native)
            throwAliasNotFound(q.from);
        source = areas.lowestFree();
        areas.open(source, *native, {}, AreaOpenOptions{OpenMode::Shared, true, false});
    }
    WorkArea& area = areas.at(source);

    // The columns: * stands for every field.
    std::vector<Column> cols;
    for (const Column& c : q.columns) {
        if (!c.expr.empty()) {
            cols.push_back(c);
            continue;
        }
        for (int i = 0; i < area.table().fieldCount(); ++i) {
            const std::string n = area.table().fieldDef(i).name;
            cols.push_back(Column{n, n});
        }
    }
    std::vector<CompiledExpr> code;
    std::vector<std::optional<FieldDef>> sourceFields;
    for (const Column& c : cols) {
        code.push_back(area.compile(c.expr));
        std::string plain = upperText(c.expr);
        const size_t dot = plain.rfind('.');
        const std::string alias = dot == std::string::npos ? std::string() : plain.substr(0, dot);
        if (dot != std::string::npos)
            plain = plain.substr(dot + 1);
        const int index = plainVariableName(plain).empty() || (!alias.empty() && areas.areaOf(alias) != source)
                              ? -1
                              : area.table().fieldIndex(plain);
        sourceFields.push_back(index >= 0 ? std::optional<FieldDef>(area.table().fieldDef(index)) : std::nullopt);
    }

    // The rows, without the area's filter, the record pointer kept.
    const BoundExpr filter = area.filter();
    const bool wasEof = area.eof();
    const uint32_t recno = area.recno();
    std::vector<std::vector<Value>> rows;
    area.clearFilter();
    try {
        scanRows(area, ScanScope::all(q.where.empty() ? BoundExpr() : BoundExpr(q.where)), [&] {
            std::vector<Value> row;
            row.reserve(code.size());
            for (const CompiledExpr& e : code)
                row.push_back(area.evaluate(e));
            rows.push_back(std::move(row));
            return true;
        });
    } catch (...) {
        if (!filter.empty())
            area.setFilter(filter);
        throw;
    }
    if (!filter.empty())
        area.setFilter(filter);
    if (!wasEof && recno >= 1 && recno <= area.reccount())
        area.go(recno);

    // ORDER BY: column numbers or names.
    std::vector<std::pair<size_t, bool>> keys;
    for (const OrderItem& o : q.order) {
        size_t index = cols.size();
        if (!o.key.empty() && std::all_of(o.key.begin(), o.key.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
            const size_t n = static_cast<size_t>(std::stoul(o.key.substr(0, 6)));
            index = n >= 1 ? n - 1 : cols.size();
        } else {
            for (size_t i = 0; i < cols.size(); ++i)
                if (cols[i].name == o.key || upperText(cols[i].expr) == o.key)
                    index = i;
        }
        if (index >= cols.size())
            throwSyntax("ORDER BY " + o.key + " names no column");
        keys.emplace_back(index, o.descending);
    }
    if (!keys.empty())
        std::stable_sort(rows.begin(), rows.end(), [&](const std::vector<Value>& a, const std::vector<Value>& b) {
            for (const auto& [i, desc] : keys) {
                const int c = compareValues(a[i], b[i]);
                if (c != 0)
                    return desc ? c > 0 : c < 0;
            }
            return false;
        });
    if (q.distinct) {
        std::vector<std::vector<Value>> unique;
        for (auto& r : rows) {
            const bool seen = std::any_of(unique.begin(), unique.end(), [&](const std::vector<Value>& u) {
                for (size_t i = 0; i < u.size(); ++i)
                    if (!u[i].sameAs(r[i]))
                        return false;
                return true;
            });
            if (!seen)
                unique.push_back(std::move(r));
        }
        rows = std::move(unique);
    }

    in.globals().setPublic("_TALLY", Value::numeric(static_cast<double>(rows.size()), 0));
    if (q.intoArray) {
        // No rows: the array is left as it was, as the platform leaves it.
        if (rows.empty()) {
            areas.select(selectedBefore);
            return;
        }
        in.globals().dimension(q.into, static_cast<int>(rows.size()), static_cast<int>(cols.size()));
        ArrayValue& arr = in.globals().array(q.into);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < cols.size(); ++c)
                arr.at(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
        areas.select(selectedBefore);
        return;
    }
    std::vector<FieldDef> fields;
    for (size_t c = 0; c < cols.size(); ++c)
        fields.push_back(fieldFor(cols[c].name, sourceFields[c], rows, c));
    const int existing = areas.areaOf(q.into);
    if (existing && existing == source)
        throwSyntax("a query cannot replace its own table");
    WorkArea& result = cursorFromRows(areas, existing ? existing : areas.lowestFree(), q.into, fields, rows);
    areas.select(result.number());
    result.goTop();
}

} // namespace

CommandPtr parseQuery(Interpreter& in, std::string_view rest)
{
    const Query q = parseQueryText(rest);
    for (const Column& c : q.columns)
        if (!c.expr.empty())
            in.compileExpr(c.expr);  // syntax, now
    if (!q.where.empty())
        in.compileExpr(q.where);
    return simple([q](Interpreter& in) { runQuery(in, q); });
}

} // namespace kw::rt::cmd
