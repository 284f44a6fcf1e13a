/*
 * Lets tests run the real Evaluator without files, screens or the built-in library. LangFixture
 * owns the evaluator and everything it points to; eval compiles a text and evaluates it, and on
 * the way the evaluator can ask FakeData for fields and table state and the other fakes for
 * functions and procedures. Tests fill the fakes through their public members and helpers, while
 * the evaluator sees only the interfaces they implement. Within FakeData, questions about one
 * table pass through tableOf, which turns an area argument into a table or an error. Results go
 * through render, so they can be compared with the texts in GoldenCase rows.
 */
#pragma once
// Test doubles for the expression language: an in-memory data context, a
// screen object, a few stand-in pure functions and a value renderer for
// golden case tables.
#include "runtime/expr/data_context.h"
#include "runtime/expr/evaluator.h"
#include "runtime/value/error_helpers.h"
#include "runtime/expr/procedures.h"
#include "runtime/store/globals.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace kwtest {

using namespace kw::rt;

// Field lookups compare names without folding case, so a name stored in lower case would not be
// found by its upper-case form.
struct FakeField {
    std::string name; // upper case
    char type;
    int width;
    int decimals = 0;
};

// The two row vectors run in parallel, which addRow maintains. Records count from 1: below that is
// the beginning of file, above rows.size() the end, so a new table without rows is at its end at
// once. The order and filter texts are only reported back; they neither sort nor hide rows.
struct FakeTable {
    std::string alias;
    std::vector<FakeField> fields;
    std::vector<std::vector<Value>> rows;
    std::vector<bool> deletedRows;
    int recno = 1;
    bool found = false;
    std::string order, filter;
};

// Work areas held in memory; counts its field lookups so tests can see
// that a compiled expression binds once.
class FakeData : public DataContext {
public:
    // Mutable because findField is const. Failed lookups count too, and each call of lookup adds
    // two.
    mutable int findFieldCalls = 0;

    // Opening an area already in use replaces its table and puts the pointer back to 1. The
    // returned reference outlives the opening of other areas, because std::map does not move its
    // entries. The area is not selected by this.
    FakeTable& open(int area, std::string alias, std::vector<FakeField> fields)
    {
        FakeTable& t = areas_[area];
        t = FakeTable{};
        t.alias = std::move(alias);
        t.fields = std::move(fields);
        // Field positions found under the old layout may no longer fit, so open and close both
        // have to change the stamp.
        ++stamp_;
        return t;
    }
    void close(int area)
    {
        areas_.erase(area);
        ++stamp_;
    }
    // The row needs one value per field, in field order, because fields are read by position. The
    // stamp stays as it is, since new rows do not change the layout.
    void addRow(int area, std::vector<Value> row, bool deleted = false)
    {
        areas_.at(area).rows.push_back(std::move(row));
        areas_.at(area).deletedRows.push_back(deleted);
    }
    void selectArea(int area) { selected_ = area; }
    // Takes any record number, so a test can place the pointer before the first row or past the
    // last.
    void go(int area, int rec) { areas_.at(area).recno = rec; }
    FakeTable& table(int area) { return areas_.at(area); }

    uint64_t layoutStamp() const override { return stamp_; }
    int selectedArea() const override { return selected_; }
    // Answers 0 for an unknown alias, so tables belong in areas from 1 up. If two areas share an
    // alias, the lower number wins.
    int areaOf(std::string_view alias) const override
    {
        for (const auto& [n, t] : areas_)
            if (same(t.alias, alias))
                return n;
        return 0;
    }
    std::optional<FieldRef> findField(int area, std::string_view upperName) const override
    {
        ++findFieldCalls;
        auto it = areas_.find(area);
        if (it == areas_.end())
            return std::nullopt;
        for (size_t i = 0; i < it->second.fields.size(); ++i) {
            const FakeField& f = it->second.fields[i];
            if (f.name == upperName)
                return FieldRef{area, int(i), f.type, f.width, f.decimals};
        }
        return std::nullopt;
    }
    // Off either end there is no row to read, and the answer is a blank value with the field's own
    // type, width and decimals.
    Value fieldValue(const FieldRef& f) const override
    {
        const FakeTable& t = areas_.at(f.area);
        if (t.recno < 1 || t.recno > int(t.rows.size()))
            return blankValue(f.type, f.width, f.decimals);
        return t.rows[size_t(t.recno - 1)][size_t(f.index)];
    }
    // Offers the text only for a type C field on an existing row; otherwise it answers false and
    // leaves out untouched.
    bool fieldText(const FieldRef& f, std::string_view& out) const override
    {
        const FakeTable& t = areas_.at(f.area);
        if (f.type != 'C' || t.recno < 1 || t.recno > int(t.rows.size()))
            return false;
        out = t.rows[size_t(t.recno - 1)][size_t(f.index)].text();
        return true;
    }

    int recno(const AreaArg& a) const override { return tableOf(a).recno; }
    int reccount(const AreaArg& a) const override { return int(tableOf(a).rows.size()); }
    bool eof(const AreaArg& a) const override { return tableOf(a).recno > int(tableOf(a).rows.size()); }
    bool bof(const AreaArg& a) const override { return tableOf(a).recno < 1; }
    bool found(const AreaArg& a) const override { return tableOf(a).found; }
    // The range test has to come before the flag is read; a pointer off either end counts as not
    // deleted.
    bool deleted(const AreaArg& a) const override
    {
        const FakeTable& t = tableOf(a);
        return t.recno >= 1 && t.recno <= int(t.rows.size()) && t.deletedRows[size_t(t.recno - 1)];
    }
    // An unknown alias throws in resolve, but an area number with nothing open answers an empty
    // text.
    std::string alias(const AreaArg& a) const override
    {
        const int n = resolve(a);
        return areas_.count(n) ? upper(areas_.at(n).alias) : std::string();
    }
    int select(const AreaArg& a) const override
    {
        if (a.kind == AreaArg::Kind::Selected)
            return selected_;
        if (a.kind == AreaArg::Kind::Alias)
            return areaOf(a.alias);
        // Finds the lowest free area: with only 8 and 9 open, SELECT(0) gives 1.
        int n = 1;
        while (areas_.count(n))
            ++n;
        return n;
    }
    // Uses the quiet form so that an unknown alias becomes area 0, where no table is open, and
    // USED('none') answers false instead of throwing.
    bool used(const AreaArg& a) const override { return areas_.count(resolveQuiet(a)) > 0; }
    std::string dbf(const AreaArg& a) const override { return "C:\\DATA\\" + upper(tableOf(a).alias) + ".DBF"; }
    std::string field(int position, const AreaArg& a) const override
    {
        const FakeTable& t = tableOf(a);
        return position >= 1 && position <= int(t.fields.size()) ? t.fields[size_t(position - 1)].name : "";
    }
    int fcount(const AreaArg& a) const override { return int(tableOf(a).fields.size()); }
    int fsize(std::string_view name, const AreaArg& a) const override
    {
        for (const FakeField& f : tableOf(a).fields)
            if (f.name == name)
                return f.width;
        throw RuntimeError(err::VariableNotFound, "Variable '" + std::string(name) + "' is not found.");
    }
    std::string order(const AreaArg& a) const override { return tableOf(a).order; }
    std::string tag(int position, const AreaArg& a) const override
    {
        return position == 1 ? tableOf(a).order : std::string();
    }
    std::string filter(const AreaArg& a) const override { return tableOf(a).filter; }
    std::string relation(int, const AreaArg&) const override { return ""; }
    std::string target(int, const AreaArg&) const override { return ""; }
    // Seeks on the first field, by prefix as an index seek does.
    bool seek(const Value& key, const AreaArg& a, std::string_view) override
    {
        FakeTable& t = const_cast<FakeTable&>(tableOf(a));
        // Searching backwards from position 0 can match only at the start of the text, which makes
        // this a prefix test.
        for (size_t i = 0; i < t.rows.size(); ++i)
            if (t.rows[i][0].isCharacter() && key.isCharacter() && t.rows[i][0].text().rfind(key.text(), 0) == 0) {
                t.recno = int(i) + 1;
                return t.found = true;
            }
        t.recno = int(t.rows.size()) + 1;
        return t.found = false;
    }
    // A match moves the pointer of the searched table first, so when the returned field is in the
    // same table, fieldValue reads the matching row. A miss leaves the pointer past the end and
    // gives a blank of the returned field's type.
    Value lookup(std::string_view ret, const Value& v, std::string_view searched, std::string_view) override
    {
        // Splits "cst.nname" into the area of cst and the name nname; a name without a dot belongs
        // to the selected area.
        auto split = [&](std::string_view path, int& area) {
            const size_t dot = path.find('.');
            area = dot == std::string_view::npos ? selected_ : areaOf(path.substr(0, dot));
            return std::string(dot == std::string_view::npos ? path : path.substr(dot + 1));
        };
        int ra = 0, sa = 0;
        const std::string rf = split(ret, ra), sf = split(searched, sa);
        FakeTable& t = areas_.at(sa);
        const auto sref = findField(sa, sf);
        const auto rref = findField(ra, rf);
        for (size_t i = 0; i < t.rows.size(); ++i)
            if (t.rows[i][size_t(sref->index)].sameAs(v)) {
                t.recno = int(i) + 1;
                return fieldValue(*rref);
            }
        t.recno = int(t.rows.size()) + 1;
        return blankValue(rref->type, rref->width);
    }

private:
    static std::string upper(std::string s)
    {
        for (char& c : s)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    static bool same(std::string_view a, std::string_view b) { return upper(std::string(a)) == upper(std::string(b)); }
    // Never throws: an unknown alias becomes 0, and a number is passed on whether or not a table
    // is open there.
    int resolveQuiet(const AreaArg& a) const
    {
        switch (a.kind) {
        case AreaArg::Kind::Selected: return selected_;
        case AreaArg::Kind::Number: return a.number;
        case AreaArg::Kind::Alias: return areaOf(a.alias);
        }
        return 0;
    }
    // Turns the quiet 0 for an alias into an error, which keeps a wrong name (AliasNotFound) apart
    // from an empty area (NoTableOpen, raised by tableOf).
    int resolve(const AreaArg& a) const
    {
        const int n = resolveQuiet(a);
        if (a.kind == AreaArg::Kind::Alias && n == 0)
            throw RuntimeError(err::AliasNotFound, "Alias '" + a.alias + "' is not found.");
        return n;
    }
    const FakeTable& tableOf(const AreaArg& a) const
    {
        auto it = areas_.find(resolve(a));
        if (it == areas_.end())
            throw RuntimeError(err::NoTableOpen, "No table is open in the current work area.");
        return it->second;
    }

    std::map<int, FakeTable> areas_;
    int selected_ = 1;
    uint64_t stamp_ = 1;
};

// A screen object with properties, children and one method.
class FakeObject : public ObjectRef, public std::enable_shared_from_this<FakeObject> {
public:
    explicit FakeObject(std::string cls) : cls_(std::move(cls)) {}
    bool isAlive = true;
    // The methods below fold the name before they look it up, but a test that fills this map
    // directly must write the key in upper case itself.
    std::map<std::string, Value> props; // upper-case names
    std::map<std::string, std::shared_ptr<FakeObject>> children;
    std::vector<std::vector<Value>> calls;

    bool alive() const override { return isAlive; }
    std::string className() const override { return cls_; }
    bool hasProperty(std::string_view n) const override { return props.count(up(n)) > 0; }
    // Ask hasProperty first: at() throws std::out_of_range for a missing name, which is not a
    // RuntimeError.
    Value property(std::string_view n) const override { return props.at(up(n)); }
    void setProperty(std::string_view n, const Value& v) override { props[up(n)] = v; }
    void addProperty(std::string_view n, const Value& v) override { props[up(n)] = v; }
    bool hasMethod(std::string_view n) const override { return up(n) == "TWICE"; }
    // TWICE(x [, @out]): answers x * 2 and writes x + 1 into its second argument.
    Value call(std::string_view, std::vector<Value>& args) override
    {
        // Logged before the second argument is overwritten, so calls keeps what the caller passed
        // in.
        calls.push_back(args);
        if (args.size() > 1 && args[0].isNumber())
            args[1] = Value::numeric(args[0].number() + 1, 0);
        // With no argument, or with one that is not a number, the answer is 0.
        return Value::numeric(args.empty() || !args[0].isNumber() ? 0 : args[0].number() * 2, 0);
    }
    std::shared_ptr<ObjectRef> child(std::string_view n) const override
    {
        auto it = children.find(up(n));
        return it == children.end() ? nullptr : it->second;
    }
    const void* identity() const override { return this; }

private:
    static std::string up(std::string_view s)
    {
        std::string r(s);
        for (char& c : r)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return r;
    }
    std::string cls_;
};

// Stand-ins for a few pure functions that the stored texts use, so these
// tests do not depend on the built-in library.
class FakePureFunctions : public FunctionResolver {
public:
    // The table is static, so a returned pointer stays good after the call. Names are compared
    // exactly and have to arrive in upper case.
    const BuiltinInfo* findFunction(std::string_view name) const override
    {
        static const BuiltinInfo table[] = {
            {"LEFT", 2, 2,
             [](const LangSettings&, std::span<const Value> a) {
                 // A negative count is raised to 0 first, because converting a negative double to
                 // size_t is undefined. A count beyond the end needs no care, since substr stops
                 // there.
                 const auto n = size_t(std::max(0.0, a[1].number()));
                 return Value::character(a[0].text().substr(0, n));
             }},
            {"UPPER", 1, 1,
             [](const LangSettings&, std::span<const Value> a) {
                 std::string s = a[0].text();
                 for (char& c : s)
                     c = char(std::toupper(static_cast<unsigned char>(c)));
                 return Value::character(s);
             }},
            {"LEN", 1, 1,
             [](const LangSettings&, std::span<const Value> a) {
                 return Value::numeric(double(a[0].text().size()), 0);
             }},
            {"RGB", 3, 3,
             [](const LangSettings&, std::span<const Value> a) {
                 // The first argument is the lowest byte: RGB(1, 2, 3) gives 1 + 512 + 196608 =
                 // 197121.
                 return Value::numeric(a[0].number() + 256 * a[1].number() + 65536 * a[2].number(), 0);
             }},
        };
        for (const BuiltinInfo& b : table)
            if (b.name == name)
                return &b;
        return nullptr;
    }
};

// A procedure registry for tests.
class FakeProcedures : public ProcedureResolver {
public:
    std::map<std::string, ProcedureFn> procs;
    // The pointer leads into the map, so it stays good until that entry is erased. Keys must match
    // the name exactly, case included.
    const ProcedureFn* findProcedure(std::string_view name) const override
    {
        auto it = procs.find(std::string(name));
        return it == procs.end() ? nullptr : &it->second;
    }
};

// The value as a golden table writes it: texts as they are, numbers with
// their decimals, .T./.F., dates as yyyy-mm-dd, .NULL.
inline std::string render(const Value& v)
{
    char buf[64];
    switch (v.kind()) {
    case ValueKind::Character: return v.text();
    // printf takes a negative precision as none given and would print six decimals, so a count
    // below 0 is raised to 0.
    case ValueKind::Numeric: std::snprintf(buf, sizeof buf, "%.*f", std::max(v.decimals(), 0), v.number()); return buf;
    case ValueKind::Integer: return std::to_string(v.integerValue());
    case ValueKind::Currency: std::snprintf(buf, sizeof buf, "%.4f", v.number()); return buf;
    case ValueKind::Date: {
        // Day 0 stands for the blank date and must not reach the calendar conversion.
        if (v.julianDay() == 0)
            return "{}";
        const Ymd d = ymdFromJulian(v.julianDay());
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
        return buf;
    }
    case ValueKind::DateTime: {
        if (v.dateTimeMs() == 0)
            return "{:}";
        const Ymd d = ymdFromJulian(int32_t(v.dateTimeMs() / kMsPerDay));
        // What is left after whole days, in seconds: 32700 gives 32700 / 3600 = 9 hours, 545 % 60
        // = 5 minutes and 0 seconds. Milliseconds are dropped.
        const int64_t s = (v.dateTimeMs() % kMsPerDay) / 1000;
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, int(s / 3600),
                      int(s / 60 % 60), int(s % 60));
        return buf;
    }
    case ValueKind::Logical: return v.logical() ? ".T." : ".F.";
    case ValueKind::Null: return ".NULL.";
    case ValueKind::Object: return "(object)";
    case ValueKind::Array: return "(array)";
    }
    return "?";
}

// One evaluator over a store, a fake data context and the fake functions.
struct LangFixture {
    Globals g;
    FakeData data;
    FakePureFunctions pure;
    FakeProcedures procs;
    LangSettings s;
    // Declared last so that the store, data and settings it refers to are built before it and
    // destroyed after it. It gets the address of s, so a test can still change a setting such as
    // exact after construction.
    Evaluator ev{g, &data, &s};

    LangFixture()
    {
        ev.addFunctions(&pure);
        ev.setProcedures(&procs);
    }
    // Compiles afresh on each call, so nothing bound for an earlier text is carried over; a test
    // of binding has to keep its own compiled expression.
    Value eval(const std::string& text) { return ev.evaluate(ev.compile(text)); }
    // The error number the text raises, 0 when it raises none.
    int errorOf(const std::string& text)
    {
        // Catches only RuntimeError, so any other exception still reaches the test framework
        // instead of looking like a language error.
        try {
            eval(text);
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    }
};

// A golden case: the expression, the type letter, the rendered value and
// (for texts) the length, -1 where it does not matter.
struct GoldenCase {
    // The expression is also the row's label in failure messages.
    const char* expr;
    char type;
    std::string value;
    int length = -1;
};

} // namespace kwtest
