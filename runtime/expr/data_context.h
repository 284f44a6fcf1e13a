#pragma once
// What the expression language needs from the open tables. The work areas
// implement it; the evaluator never touches a table any other way.
//
// Field references are bound once: a compiled expression asks findField()
// the first time and keeps the FieldRef while layoutStamp() and the selected
// area stay the same, then reads fieldValue()/fieldText() per row. Hidden
// deleted rows (SET DELETED) are the work areas' business, read from
// settings().deleted.
#include "runtime/value/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw::rt {

// A field of the table in one work area, resolved once.
struct FieldRef {
    int area = 0;
    int index = -1;  // position in the table, 0-based
    char type = 'C'; // table field type (C N F I Y B D T L M G V Q W)
    int width = 0;
    int decimals = 0;
    // Where the field's text starts in the record state() lends, for a
    // character field whose fieldText() is exactly those width bytes; -1
    // when it is read only through fieldText()/fieldValue().
    int offset = -1;
};

// What one evaluation of an expression that moves nothing reads once: the
// layout stamp, the selected area and, from a context that lends rows, the
// bytes of the selected area's current record.
struct ContextState {
    uint64_t stamp = 0;
    int selected = 0;
    const char* row = nullptr; // null: not lent (no table, end of file, ...)
    size_t rowSize = 0;
};

// The area argument of the table functions: none given (the selected area),
// a work area number, or an alias text. The implementation resolves it and
// raises alias not found (13) where the platform does.
struct AreaArg {
    enum class Kind { Selected, Number, Alias } kind = Kind::Selected;
    int number = 0;
    std::string alias;

    static AreaArg selected() { return {}; }
    static AreaArg area(int n) { return {Kind::Number, n, {}}; }
    static AreaArg named(std::string a) { return {Kind::Alias, 0, std::move(a)}; }
};

class DataContext {
public:
    virtual ~DataContext() = default;

    // --- binding
    // Changes whenever a table is opened, closed or renamed in any area, so
    // that compiled expressions bind their field references again. Best
    // drawn from a process-wide counter, so two contexts never share a stamp.
    virtual uint64_t layoutStamp() const = 0;
    virtual int selectedArea() const = 0;
    // Work area of an open table by alias (case-insensitive), 0 when none.
    virtual int areaOf(std::string_view alias) const = 0;
    // A field of the table open in the area by upper-case name, or none
    // (also when the area is empty).
    virtual std::optional<FieldRef> findField(int area, std::string_view upperName) const = 0;

    // The stamp and selected area in one call; a context that lends rows
    // (lendsRows()) also lends the selected area's current record, read if
    // a move has not read it yet, valid until a row or table moves.
    virtual bool lendsRows() const { return false; }
    virtual void state(ContextState& s) const
    {
        s.stamp = layoutStamp();
        s.selected = selectedArea();
    }

    // --- the current row
    virtual Value fieldValue(const FieldRef& f) const = 0;
    // The same value, but a text may lend the bytes of the current row
    // (Value::borrowedText) while the row and the table stay as they are.
    virtual Value fieldView(const FieldRef& f) const { return fieldValue(f); }
    // Fast path for character fields: a view of the field's bytes in the
    // current row, valid until the row or the table changes. Return false to
    // make the caller use fieldValue().
    virtual bool fieldText(const FieldRef&, std::string_view&) const { return false; }

    // --- the table functions, each with its optional area argument
    virtual int recno(const AreaArg& a) const = 0;
    virtual int reccount(const AreaArg& a) const = 0;
    virtual bool eof(const AreaArg& a) const = 0;
    virtual bool bof(const AreaArg& a) const = 0;
    virtual bool found(const AreaArg& a) const = 0;
    virtual bool deleted(const AreaArg& a) const = 0;
    virtual std::string alias(const AreaArg& a) const = 0;
    // SELECT(): no argument the selected area; 0 the lowest unused area, 1 the
    // highest unused area; an alias its area or 0.
    virtual int select(const AreaArg& a) const = 0;
    virtual bool used(const AreaArg& a) const = 0;
    virtual std::string dbf(const AreaArg& a) const = 0;
    virtual std::string field(int position, const AreaArg& a) const = 0; // 1-based; "" past the end
    virtual int fcount(const AreaArg& a) const = 0;
    virtual int fsize(std::string_view fieldName, const AreaArg& a) const = 0;
    virtual std::string order(const AreaArg& a) const = 0;             // controlling tag, "" none
    virtual std::string tag(int position, const AreaArg& a) const = 0; // 1-based; "" past the end
    virtual std::string filter(const AreaArg& a) const = 0;
    virtual std::string relation(int position, const AreaArg& a) const = 0;
    virtual std::string target(int position, const AreaArg& a) const = 0;
    // SEEK(key [, area [, tag]]): moves the row pointer, returns found.
    virtual bool seek(const Value& key, const AreaArg& a, std::string_view tagName) = 0;
    // LOOKUP(return field, value, searched field [, tag]): the fields as
    // "alias.field" or "field" texts; the row pointer moves to the match
    // (or to the end when there is none, answering the blank value).
    virtual Value lookup(std::string_view returnField, const Value& value, std::string_view searchedField,
                         std::string_view tagName) = 0;
    // RLOCK()/LOCK() of a record (0: the current row) and FLOCK() of the
    // whole table, tried as SET REPROCESS says; true when the lock is held.
    // Without tables: "no table is open" (52).
    virtual bool lock(uint32_t record, bool wholeTable, const AreaArg& a);
};

// The default base of a data context: each table function answers from the
// context behind it (a query's context stands in front of the work areas),
// or, with none behind, as no table being open: "no table is open" (52),
// except SELECT() 0 and USED() false. An implementation states only the
// functions it answers differently.
class DataContextBase : public DataContext {
public:
    explicit DataContextBase(DataContext* behind = nullptr) : behind_(behind) {}
    DataContext* behind() const noexcept { return behind_; }

    int recno(const AreaArg& a) const override { return next().recno(a); }
    int reccount(const AreaArg& a) const override { return next().reccount(a); }
    bool eof(const AreaArg& a) const override { return next().eof(a); }
    bool bof(const AreaArg& a) const override { return next().bof(a); }
    bool found(const AreaArg& a) const override { return next().found(a); }
    bool deleted(const AreaArg& a) const override { return next().deleted(a); }
    std::string alias(const AreaArg& a) const override { return next().alias(a); }
    int select(const AreaArg& a) const override { return behind_ ? behind_->select(a) : 0; }
    bool used(const AreaArg& a) const override { return behind_ ? behind_->used(a) : false; }
    std::string dbf(const AreaArg& a) const override { return next().dbf(a); }
    std::string field(int position, const AreaArg& a) const override { return next().field(position, a); }
    int fcount(const AreaArg& a) const override { return next().fcount(a); }
    int fsize(std::string_view fieldName, const AreaArg& a) const override { return next().fsize(fieldName, a); }
    std::string order(const AreaArg& a) const override { return next().order(a); }
    std::string tag(int position, const AreaArg& a) const override { return next().tag(position, a); }
    std::string filter(const AreaArg& a) const override { return next().filter(a); }
    std::string relation(int position, const AreaArg& a) const override { return next().relation(position, a); }
    std::string target(int position, const AreaArg& a) const override { return next().target(position, a); }
    bool seek(const Value& key, const AreaArg& a, std::string_view tagName) override
    {
        return next().seek(key, a, tagName);
    }
    Value lookup(std::string_view returnField, const Value& value, std::string_view searchedField,
                 std::string_view tagName) override
    {
        return next().lookup(returnField, value, searchedField, tagName);
    }
    bool lock(uint32_t record, bool wholeTable, const AreaArg& a) override
    {
        return next().lock(record, wholeTable, a);
    }

protected:
    // The context behind; "no table is open" (52) when there is none.
    DataContext& next() const;

private:
    DataContext* behind_;
};

} // namespace kw::rt
