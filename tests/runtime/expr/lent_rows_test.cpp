// Conditions over a context that lends its records (the fields read as bytes
// of the row, chains of text tests bound once) answer as they do field by
// field: the same results, nulls and errors, row after row while values,
// bindings and switches change.
#include "tests/runtime/expr/lang_fixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace kwtest;

namespace {

// The fake tables lent as records laid out field after field, the way the
// work areas lend theirs; the fields named in notLent are read only through
// fieldText()/fieldValue(), as nullable ones are.
class LendingData : public FakeData {
public:
    explicit LendingData(bool lends) : lends_(lends) {}
    std::set<std::string> notLent;

    std::optional<FieldRef> findField(int area, std::string_view name) const override
    {
        std::optional<FieldRef> f = FakeData::findField(area, name);
        if (f && lends_ && f->type == 'C' && !notLent.count(std::string(name)))
            f->offset = offsetOf(area, f->index);
        return f;
    }
    bool fieldText(const FieldRef& f, std::string_view& out) const override
    {
        const FakeTable& t = tableAt(f.area);
        if (f.type != 'C' || t.recno < 1 || t.recno > int(t.rows.size()))
            return false;
        const Value& v = t.rows[size_t(t.recno - 1)][size_t(f.index)];
        if (!v.isCharacter())
            return false;
        out = v.textView();
        return true;
    }
    bool lendsRows() const override { return lends_; }
    void state(ContextState& s) const override
    {
        s.stamp = layoutStamp();
        s.selected = selectedArea();
        ++states;
        const FakeTable& t = tableAt(s.selected);
        if (t.recno < 1 || t.recno > int(t.rows.size()))
            return;
        record_.clear();
        for (size_t i = 0; i < t.fields.size(); ++i) {
            const Value& v = t.rows[size_t(t.recno - 1)][i];
            std::string bytes = v.isCharacter() ? v.text() : std::string();
            bytes.resize(size_t(t.fields[i].width), ' ');
            record_ += bytes;
        }
        s.row = record_.data();
        s.rowSize = record_.size();
    }
    mutable int states = 0;

private:
    const FakeTable& tableAt(int area) const { return const_cast<LendingData*>(this)->table(area); }
    int offsetOf(int area, int index) const
    {
        int at = 0;
        for (int i = 0; i < index; ++i)
            at += tableAt(area).fields[size_t(i)].width;
        return at;
    }
    bool lends_;
    mutable std::string record_;
};

// Working lines (area 12) and one vendor row (area 1); the texts have their
// fields' widths, as a table's do.
void fill(LendingData& d)
{
    d.open(12, "itt", {{"G_ID", 'C', 4}, {"Z_ID", 'C', 3}, {"ZORD", 'C', 1}, {"NOTE", 'C', 4}, {"QTY", 'N', 5}});
    const char* const rows[][4] = {
        {"G007", "Z02", "2", "G007"}, {"G007", "Z01", "2", "x   "}, {"G00 ", "Z02", "3", "G00 "},
        {"    ", "   ", " ", "    "}, {"G007", "Z02", "9", "G   "}, {"G070", "Z2 ", "2", "G007"},
        {"g007", "Z02", "2", "    "}, {"G007", "Z02", "2", "G07 "},
    };
    int n = 0;
    for (const auto& r : rows) {
        // every third note is null: read only through the value path
        const Value note = n % 3 == 2 ? Value::null() : Value::character(r[3]);
        d.addRow(12, {Value::character(r[0]), Value::character(r[1]), Value::character(r[2]), note,
                      Value::numeric(n++, 0)});
    }
    d.notLent.insert("NOTE");
    d.open(1, "ven", {{"VNOTAVL", 'C', 1}});
    d.addRow(1, {Value::character("2")});
    d.selectArea(12);
}

// The result of a condition: 0 false, 1 true, or 100 + the error number.
int outcome(Evaluator& ev, const CompiledExpr& e)
{
    try {
        return ev.condition(e) ? 1 : 0;
    } catch (const RuntimeError& x) {
        return 100 + x.number();
    }
}

struct Pair {
    Globals g;
    LendingData plain{false}, lent{true};
    LangSettings s;
    Evaluator byField{g, &plain, &s}, byRow{g, &lent, &s};
    Pair()
    {
        fill(plain);
        fill(lent);
        g.setPublic("g_id", Value::character("G007"));
        g.setPublic("z_id", Value::character("Z02"));
        g.setPublic("zord", Value::character("2")); // a value named as a field
        g.setPublic("num", Value::numeric(2, 0));
        g.setPublic("nul", Value::null());
    }
    void go(int rec)
    {
        plain.go(12, rec);
        lent.go(12, rec);
    }
};

} // namespace

TEST(LentRows, ConditionsAnswerAsFieldByField)
{
    const char* const conditions[] = {
        "g_id=m.g_id.and.z_id=m.z_id.and.zord='2'",
        "zord='2'.or.g_id=m.g_id.and.z_id=m.z_id",
        "g_id==m.g_id .or. z_id#m.z_id",
        "g_id<>'G0' .and. itt.zord=m.zord",
        "itt->g_id = m.g_id .and. zord = m.zord",
        "g_id = 'G00' .and. z_id = ''",
        "g_id == 'G007' .and. z_id <> 'Z0'",
        "note = m.g_id .or. zord = '3'",            // a field read only as a value, null in some rows
        "g_id = m.g_id .and. qty > 3",               // a term that is no text test
        "ven.vnotavl = zord .or. g_id = m.z_id",     // a field of another area
        "g_id > m.g_id .and. zord = '2'",            // an ordering
        "zord = m.num .or. g_id = m.g_id",           // a number against a text: 9
        "g_id = m.nul .or. zord = '2'",              // null
        "g_id = m.g_id .and. z_id = m.nosuch",       // 12, from the rows that reach it
        "nosuch = 'x' .or. zord = '2'",              // 12
        "zord = '2' .and. m.zord = zord .and. g_id = m.g_id",
    };
    const char* const gIds[] = {"G007", "G00", "G007  ", "", "G0070"};
    for (const bool exact : {false, true})
        for (const int query : {0, 1, 2}) { // no query rules; query rules with ANSI off, on
            for (const char* text : conditions) {
                Pair p;
                p.s.exact = exact;
                p.s.queryRules = query > 0;
                p.s.ansi = query == 2;
                const CompiledExpr e = p.byField.compile(text), lentE = p.byRow.compile(text);
                for (int pass = 0; pass < 2; ++pass)
                    for (int rec = 1; rec <= 8; ++rec) {
                        SCOPED_TRACE(std::string(text) + (exact ? " exact" : "") + " query " +
                                     std::to_string(query) + " row " + std::to_string(rec));
                        p.go(rec);
                        // the values change between rows
                        p.g.assign("g_id", Value::character(gIds[(rec + pass) % 5]));
                        if (pass == 1 && rec == 3) { // a private one hides the public value
                            p.g.pushFrame("body");
                            p.g.setPrivate("z_id", Value::character("Z01"));
                        }
                        if (pass == 1 && rec == 6)
                            p.g.popFrame();
                        const int want = outcome(p.byField, e);
                        EXPECT_EQ(outcome(p.byRow, lentE), want);
                        // the body changes a value the next row compares with
                        p.g.assign("z_id", Value::character(rec % 2 ? "Z01" : "Z02"));
                    }
            }
        }
}

TEST(LentRows, TheRecordIsAskedOnceARowAndFollowsTheTable)
{
    Pair p;
    const CompiledExpr e = p.byRow.compile("g_id=m.g_id.and.z_id=m.z_id.and.zord='2'");
    int hits = 0;
    for (int rec = 1; rec <= 8; ++rec) {
        p.go(rec);
        hits += p.byRow.condition(e);
    }
    EXPECT_EQ(hits, 2); // rows 1 and 8
    EXPECT_EQ(p.lent.states, 7); // from the second row on, one call a row
    // Another table in the area: the names bind again, to the new layout.
    p.lent.open(12, "itt", {{"ZORD", 'C', 1}, {"Z_ID", 'C', 3}, {"G_ID", 'C', 4}});
    p.lent.addRow(12, {Value::character("2"), Value::character("Z02"), Value::character("G007")});
    p.lent.addRow(12, {Value::character("2"), Value::character("Z02"), Value::character("G008")});
    for (int rec = 1; rec <= 2; ++rec) {
        p.lent.go(12, rec);
        EXPECT_EQ(p.byRow.condition(e), rec == 1);
    }
    // The end of the table lends nothing: blank fields, as field by field.
    p.lent.go(12, 3);
    p.g.assign("g_id", Value::character(""));
    p.g.assign("z_id", Value::character(""));
    EXPECT_FALSE(p.byRow.condition(e)); // zord is blank
    // Another selected area without those fields: the values of those names.
    p.lent.selectArea(1);
    p.g.assign("g_id", Value::character("G1"));
    p.g.assign("z_id", Value::character("Z1"));
    EXPECT_EQ(outcome(p.byRow, e), 1); // m.zord is '2'
}
