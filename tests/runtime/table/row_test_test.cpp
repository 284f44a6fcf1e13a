// Conditions tested on a row's bytes give what the expression tree gives:
// every field kind, blanks and nulls, deleted rows, SET DELETED and SET
// EXACT, texts with bytes of a code page, and the forms that must stay with
// the tree (same answer, same error).
#include "runtime/table/row_test.h"
#include "runtime/value/date.h"
#include "wa_fixture.h"

#include <cmath>
#include <cstring>

namespace kwtest {
namespace {

class RowTests : public WaTest {
protected:
    WorkArea& table()
    {
        const std::string p = path("mix.dbf");
        auto nul = [](FieldDef f) {
            f.nullable = true;
            return f;
        };
        auto t = TableFile::create(p, {{"CODE", 'C', 8},
                                       nul({"NAME", 'C', 12}),
                                       nul({"NOTE", 'V', 10}),
                                       {"QTY", 'N', 6},
                                       {"AMT", 'N', 10, 2},
                                       {"RATE", 'F', 8, 3},
                                       {"CNT", 'I'},
                                       {"PRICE", 'Y'},
                                       {"RATIO", 'B', 0, 3},
                                       {"DAY", 'D'},
                                       {"STAMP", 'T'},
                                       {"OPEN", 'L'},
                                       nul({"FLAG", 'L'}),
                                       {"MEMO", 'M'}});
        const int32_t jd = julianFromYmd(2026, 1, 15);
        struct Row {
            const char* code;
            const char* name; // null: left null
            const char* note;
            double qty, amt, rate;
            int32_t cnt;
            int64_t price;
            double ratio;
            int days; // -1: blank date and time
            bool open;
            int flag; // -1: null
            bool deleted;
        };
        const Row rows[] = {
            {"AB", "Jo", "x", 501, 12.5, 1.25, 7, 125000, 0.125, 0, true, 1, false},
            {"ABC", "Joanna", "xyz", 500, -3.25, 0, -2, 0, -1.5, 10, false, 0, false},
            {"B", nullptr, nullptr, 0, 0, 0, 0, 0, 0, -1, true, -1, false},
            {"\xC9t\xE9", "\xE9l\xE8ve", "\xFC", 999999, 99999.99, -0.001, 2147483647, -5, 1e9, 40, true, 1, true},
            {"", "", "", -99999, -0.01, 1000, -2147483647, 10000, 0.1, 1, false, 0, true},
            {"AB      ", "Jo  ", "x ", 1, 12.5, 1.25, 7, 125000, 0.125, 0, true, 0, false},
        };
        for (const Row& r : rows) {
            t->appendBlank();
            t->setValue(0, Value::character(r.code));
            if (r.name)
                t->setValue(1, Value::character(r.name));
            if (r.note)
                t->setValue(2, Value::character(r.note));
            t->setValue(3, Value::numeric(r.qty, 0));
            t->setValue(4, Value::numeric(r.amt, 2));
            t->setValue(5, Value::numeric(r.rate, 3));
            t->setValue(6, Value::integer(r.cnt));
            t->setValue(7, Value::currency(r.price));
            t->setValue(8, Value::numeric(r.ratio, 3));
            if (r.days >= 0) {
                t->setValue(9, Value::date(jd + r.days));
                t->setValue(10, Value::dateTime((int64_t(jd) + r.days) * kMsPerDay + 36'000'000));
            }
            t->setValue(11, Value::logical(r.open));
            if (r.flag >= 0)
                t->setValue(12, Value::logical(r.flag == 1));
            t->setValue(13, Value::character("memo text"));
            t->setDeleted(r.deleted);
        }
        t->appendBlank(); // all blank, nulls where it may
        t->close();
        return areas.open(3, p, "mix");
    }

    // What the tree says of every row: true, false or (neither) null.
    static std::vector<int> byTree(WorkArea& a, const std::string& cond)
    {
        const CompiledExpr yes = a.compile(cond), no = a.compile(".NOT. (" + cond + ")");
        std::vector<int> out;
        for (uint32_t r = 1; r <= a.reccount(); ++r) {
            a.go(r);
            const bool t = a.condition(yes), f = a.condition(no);
            out.push_back(t ? RowTest::kTrue : f ? RowTest::kFalse : RowTest::kNull);
        }
        return out;
    }
    // Rows the tree would count, under SET DELETED as it stands.
    static uint32_t countByTree(WorkArea& a, const std::string& cond)
    {
        const CompiledExpr c = a.compile(cond);
        uint32_t n = 0;
        for (uint32_t r = 1; r <= a.reccount(); ++r) {
            a.go(r);
            n += a.visible() && a.condition(c);
        }
        return n;
    }
    static std::optional<RowTest> byteTest(WorkArea& a, const std::string& cond)
    {
        const auto shape = rowShape(a.evaluator(), a.compile(cond), a.number());
        return shape ? RowTest::make(*shape, a.table().decodePlan()) : std::nullopt;
    }
};

const char* const kFast[] = {
    "OPEN", "FLAG", ".NOT. OPEN", "mix.OPEN", "CODE = 'AB'", "CODE == 'AB'", "CODE = 'AB      '", "CODE = ''",
    "CODE < 'B'", "CODE >= 'AB'", "CODE > 'AB'", "CODE <= 'ABC'", "CODE <> 'AB'", "CODE # 'AB'", "CODE != 'AB'",
    "CODE $ 'ABCD'", "CODE = '\xC9t'", "CODE > '\xC9'", "NAME = 'Jo'", "NAME == 'Jo'", "NAME < 'K'", "NOTE = 'x'",
    "NOTE == 'x'", "NOTE > 'x'", "NOTE = '\xFC'", "LEFT(CODE, 2) = 'AB'", "LEFT(CODE, 0) = ''",
    "LEFT(CODE, 20) == 'AB      '", "LEFT(CODE, 1) = 'A'", "LEFT(CODE, -1) == ''", "AMT > -(1)", "LEFT(CODE, 2.7) = 'AB'", "LEFT(CODE, 3) > 'AB'",
    "(LEFT(CODE, 2)) = ('AB')", "mix.CODE = 'AB'", "QTY > 500", "QTY = 0", "QTY >= -99999", "QTY <> 1",
    "AMT <= 12.5", "AMT = -3.25", "AMT < 0", "AMT = 12.50000000000001", "RATE > 1", "RATE = -0.001", "CNT < 0",
    "CNT = 7", "CNT >= 2147483647", "RATIO > 0.1", "RATIO = 0.125", "PRICE > 10", "PRICE = 12.5",
    "DAY = {^2026-01-15}", "DAY < {^2026-02-01}", "DAY > {^2026-01-15}", "STAMP > {^2026-01-15 10:00:00}",
    "STAMP = {^2026-01-25 10:00:00}", "OPEN = .T.", "OPEN <> .T.", "FLAG = .F.", "QTY > 500 .AND. OPEN",
    "QTY > 500 .OR. CODE = 'Z'", ".NOT. (FLAG .OR. OPEN)", "FLAG .AND. OPEN", "FLAG .OR. .NOT. OPEN",
    "(QTY > 1) .AND. (NAME = 'Jo' .OR. FLAG)",
};

// The tree's answers, also for the forms it keeps (errors included).
const char* const kSlow[] = {
    "QTY = 'a'",     "LEFT(NAME, 2) = 'Jo'", "MEMO = 'memo'", "'B' $ CODE",   "UPPER(CODE) = 'AB'",
    "CODE = m.pick", "LEFT(CODE, 2) = 1",    "DAY = 'x'",     "OPEN > 1",     "CODE = .NULL.",
    "PRICE $ 'x'",   "STAMP = {^2026-01-25}", "QTY", "-QTY < 0",          "CODE = NAME",  "EMPTY(CODE)",
};

TEST_F(RowTests, BytesAnswerWhatTheTreeAnswers)
{
    WorkArea& a = table();
    areas.globals().assign("pick", Value::character("AB"));
    for (const bool exact : {false, true}) {
        settings().exact = exact;
        for (const char* cond : kFast) {
            SCOPED_TRACE(std::string(cond) + (exact ? " exact" : ""));
            const auto test = byteTest(a, cond);
            ASSERT_TRUE(test.has_value()) << "no byte form";
            const std::vector<int> tree = byTree(a, cond);
            for (uint32_t r = 1; r <= a.reccount(); ++r)
                EXPECT_EQ(test->test(a.peekRow(r), settings()), tree[r - 1]) << "row " << r;
            // All rows at once, as a scan tests them in place.
            std::vector<uint8_t> many(a.reccount());
            test->testMany(a.peekRow(1), size_t(a.table().recordLength()), many.size(), settings(), many.data());
            for (uint32_t r = 1; r <= a.reccount(); ++r)
                EXPECT_EQ(many[r - 1], tree[r - 1]) << "row " << r << " of all at once";
            for (const bool hide : {false, true}) {
                settings().deleted = hide;
                EXPECT_EQ(countRows(a, ScanScope::forRows(cond)), countByTree(a, cond)) << "deleted " << hide;
                const std::string notCond = ".NOT. (" + std::string(cond) + ")";
                EXPECT_EQ(countRows(a, ScanScope::forRows(BoundExpr(notCond))), countByTree(a, notCond));
            }
            settings().deleted = false;
        }
    }
    for (const char* cond : kSlow) {
        SCOPED_TRACE(cond);
        EXPECT_FALSE(byteTest(a, cond).has_value());
        uint32_t tree = 0, scan = 0;
        const int treeError = kw::test::errorOf([&] { tree = countByTree(a, cond); });
        EXPECT_EQ(kw::test::errorOf([&] { scan = countRows(a, ScanScope::forRows(cond)); }), treeError);
        EXPECT_EQ(scan, tree);
    }
}

TEST_F(RowTests, WhileScopesFiltersAndTagOrder)
{
    WorkArea& a = table();
    // WHILE stops at the first row it fails, and the pointer stays there.
    a.goTop();
    EXPECT_EQ(countRows(a, ScanScope::rest({}, "LEFT(CODE, 1) = 'A'")), 2u);
    EXPECT_EQ(a.recno(), 3u);
    a.go(2);
    EXPECT_EQ(countRows(a, ScanScope::next(3, "OPEN")), 2u);
    EXPECT_EQ(a.recno(), 4u);
    // A filter hides rows from the byte tests too.
    a.setFilter("QTY > 0");
    EXPECT_EQ(countRows(a, ScanScope::forRows("OPEN")), 3u);
    a.clearFilter();
    // Under a tag the rows come in its order and are checked against it.
    a.indexOn("CODE", "code");
    std::vector<uint32_t> seen;
    scanRows(a, ScanScope::forRows("QTY >= 0"), [&] {
        seen.push_back(a.recno());
        return true;
    });
    EXPECT_EQ(seen, (std::vector<uint32_t>{7, 1, 6, 2, 3, 4}));
}

TEST_F(RowTests, ABodyThatWritesAndDefinesSeesTheRowsAsTheyAreNow)
{
    WorkArea& a = table();
    // The body clears OPEN on the row after the one it is on, and defines a
    // name on its third row: the test reads the rows as written.
    std::vector<uint32_t> seen;
    scanRows(a, ScanScope::forRows("OPEN"), [&] {
        const uint32_t r = a.recno();
        seen.push_back(r);
        if (r < a.reccount()) {
            a.go(r + 1);
            a.replace("OPEN", Value::logical(false));
            a.go(r);
        }
        if (seen.size() == 3)
            areas.globals().assign("later", Value::numeric(1, 0));
        return true;
    });
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 3, 6}));
}

// Rows tested where the read-ahead holds them: a table of wide rows whose
// scans cross several reads, with deleted rows, a WHILE that ends past the
// first read, REST from the middle, and a body that writes a row ahead of
// it in the same read.
TEST_F(RowTests, RowsReadInPlaceAcrossReadsMatchTheTree)
{
    const std::string p = path("wide.dbf");
    {
        auto t = TableFile::create(p, {{"PAD", 'C', 250}, {"PAD2", 'C', 250}, {"QTY", 'N', 6}, {"OPEN", 'L'},
                                       {"CODE", 'C', 10}});
        for (uint32_t i = 0; i < 1500; ++i) {
            t->appendBlank();
            t->setValue(2, Value::numeric(i % 97, 0));
            t->setValue(3, Value::logical(i % 3 == 0));
            t->setValue(4, Value::character(i < 1200 ? "AB" + std::to_string(i % 7) : "ZZ"));
            t->setDeleted(i % 11 == 0);
        }
        t->close();
    }
    WorkArea& a = areas.open(4, p, "wide");
    ASSERT_TRUE(byteTest(a, "QTY > 50 .AND. OPEN").has_value());
    for (const bool hide : {false, true}) {
        settings().deleted = hide;
        for (const char* cond : {"QTY > 50 .AND. OPEN", "QTY = 3 .OR. CODE = 'AB2'", ".NOT. OPEN", "QTY > 1000"}) {
            SCOPED_TRACE(std::string(cond) + (hide ? " deleted hidden" : ""));
            std::vector<uint32_t> seen, want;
            scanRows(a, ScanScope::forRows(cond), [&] {
                seen.push_back(a.recno());
                return true;
            });
            EXPECT_TRUE(a.eof());
            const CompiledExpr c = a.compile(cond);
            for (uint32_t r = 1; r <= a.reccount(); ++r) {
                a.go(r);
                if (a.visible() && a.condition(c))
                    want.push_back(r);
            }
            EXPECT_EQ(seen, want);
        }
        // WHILE ends on row 1201, past the first read; the pointer stays there.
        const uint32_t untilZz = countByTree(a, "OPEN .AND. RECNO() <= 1200");
        const uint32_t from700 = countByTree(a, "QTY > 50 .AND. RECNO() >= 700");
        a.go(1);
        EXPECT_EQ(countRows(a, ScanScope::rest("OPEN", "LEFT(CODE, 2) = 'AB'")), untilZz);
        EXPECT_EQ(a.recno(), 1201u);
        // REST from the middle counts from the current row on.
        a.go(700);
        EXPECT_EQ(countRows(a, ScanScope::rest("QTY > 50")), from700);
    }
    settings().deleted = false;
    // The body clears OPEN on the next open row ahead: that row is then left out.
    std::vector<uint32_t> seen;
    scanRows(a, ScanScope::forRows("OPEN"), [&] {
        const uint32_t r = a.recno();
        seen.push_back(r);
        if (r + 3 <= a.reccount()) {
            a.go(r + 3);
            a.replace("OPEN", Value::logical(false));
            a.go(r);
        }
        return true;
    });
    ASSERT_FALSE(seen.empty());
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], seen[i - 1] + 6) << "row " << seen[i];
    EXPECT_EQ(seen.size(), 250u);
}

// Number fields hold the texts a table writes (right-aligned, blanks, one
// point) and anything another program left: every width and decimals, each
// field with canonical texts and odd ones (signs, leading zeros, blanks
// inside or after, overflow stars, no digit before the point, letters),
// nulls, against constants negative, fractional and huge.
TEST_F(RowTests, NumberTextsOfEveryWidthAnswerWhatTheTreeAnswers)
{
    struct Width {
        int w, d;
    };
    std::vector<Width> widths;
    for (int w = 1; w <= 20; ++w)
        for (int d = 0; d <= 3; ++d)
            if (d == 0 || d <= w - 2)
                widths.push_back({w, d});
    std::vector<FieldDef> defs;
    for (const Width& x : widths)
        defs.push_back({"F" + std::to_string(x.w) + "_" + std::to_string(x.d), 'N', x.w, x.d});
    FieldDef maybe{"MAYBE", 'N', 6};
    maybe.nullable = true;
    defs.push_back(maybe);
    // Canonical texts of a field: the value k / 10^d right-aligned.
    const auto canonical = [](const Width& x, uint64_t k) {
        const auto scale = uint64_t(std::pow(10, x.d));
        if (x.d == 0)
            return std::to_string(k);
        std::string frac = std::to_string(k % scale);
        frac.insert(0, size_t(x.d) - frac.size(), '0');
        return std::to_string(k / scale) + "." + frac;
    };
    const auto textsFor = [&](const Width& x) {
        std::vector<std::string> out;
        for (const uint64_t k : {0ull, 1ull, 5ull, 42ull, 499ull, 500ull, 501ull, 12345ull, 49999ull, 50000ull,
                                 50001ull, 99999999ull, 123456789012345ull, 999999999999999999ull})
            out.push_back(canonical(x, k));
        for (const char* odd : {"-5", "-0", "-500", "-0.5", "-12.50", "0005", "00", "00.50", "0.50", ".5", "5.",
                                "+5", "1 2", "5x", "1e3", "\t5", "\xE9", "0x10", "--1", "5-"})
            out.emplace_back(odd);
        std::vector<std::string> fitted;
        for (std::string t : out) {
            if (t.size() > size_t(x.w))
                continue;
            fitted.push_back(std::string(size_t(x.w) - t.size(), ' ') + t);
            if (t.size() < size_t(x.w))
                fitted.push_back(t + std::string(size_t(x.w) - t.size(), ' ')); // left-aligned
        }
        fitted.push_back(std::string(size_t(x.w), ' '));
        fitted.push_back(std::string(size_t(x.w), '*'));
        fitted.push_back(std::string(size_t(x.w), '0'));
        return fitted;
    };
    std::vector<std::vector<std::string>> texts;
    size_t rows = 0, six = 0; // MAYBE takes the texts of N(6)
    for (const Width& x : widths) {
        if (x.w == 6 && x.d == 0)
            six = texts.size();
        texts.push_back(textsFor(x));
        rows = std::max(rows, texts.back().size());
    }
    const std::string p = path("numbers.dbf");
    {
        auto t = TableFile::create(p, defs);
        const int nullable = int(defs.size()) - 1;
        t->appendBlank(); // the null one, as a model
        const std::vector<uint8_t> nullRow(t->recordBuffer(), t->recordBuffer() + t->recordLength());
        t->setValue(nullable, Value::numeric(7, 0));
        const std::vector<uint8_t> fullRow(t->recordBuffer(), t->recordBuffer() + t->recordLength());
        const DecodePlan& plan = t->decodePlan();
        for (size_t r = 0; r < rows; ++r) {
            std::vector<uint8_t> rec = r % 5 == 3 ? nullRow : fullRow;
            for (size_t f = 0; f < widths.size(); ++f) {
                const std::string& text = texts[f][(r * 7 + f) % texts[f].size()];
                std::memcpy(rec.data() + plan[int(f)].offset, text.data(), text.size());
            }
            const std::string& q = texts[six][r % texts[six].size()];
            std::memcpy(rec.data() + plan[nullable].offset, q.data(), q.size());
            rec[0] = r % 9 == 4 ? '*' : ' ';
            t->appendRaw(rec.data());
        }
        t->close();
    }
    WorkArea& a = areas.open(5, p, "numbers");
    const uint32_t n = a.reccount();
    for (const bool exact : {false, true}) {
        settings().exact = exact;
        for (const FieldDef& f : a.table().structure())
            for (const char* constant : {"-1e30", "-500", "-0.5", "0", "0.001", "0.5", "5", "12.5", "42", "499.99",
                                         "500", "500.001", "99999999", "1e30"})
                for (const char* op : {" > ", " = ", " <= ", " # "}) {
                    const std::string cond = f.name + op + constant;
                    SCOPED_TRACE(cond);
                    const auto test = byteTest(a, cond);
                    ASSERT_TRUE(test.has_value()) << "no byte form";
                    const std::vector<int> tree = byTree(a, cond);
                    // All rows, a run of those the read-ahead holds at a time.
                    std::vector<uint8_t> many(n);
                    for (uint32_t r = 1; r <= n;) {
                        const uint8_t* rec = a.peekRow(r);
                        const uint32_t held = std::min(a.table().heldRows(), n - r + 1);
                        test->testMany(rec, size_t(a.table().recordLength()), held, settings(), many.data() + r - 1);
                        r += held;
                    }
                    for (uint32_t r = 1; r <= n; ++r) {
                        ASSERT_EQ(test->test(a.peekRow(r), settings()), tree[r - 1]) << "row " << r;
                        ASSERT_EQ(many[r - 1], tree[r - 1]) << "row " << r << " of all at once";
                    }
                }
    }
    settings().exact = false;
    // Counts under SET DELETED both ways, chains included.
    for (const bool hide : {false, true}) {
        settings().deleted = hide;
        for (const char* cond : {"F6_0 > 500 .AND. F8_2 <= 499.99", "F6_0 = 5 .OR. .NOT. F4_1 > 0.5 .OR. MAYBE > 5",
                                 "F20_3 > 0 .AND. F3_0 # 42 .AND. F1_0 > 0"}) {
            SCOPED_TRACE(cond);
            EXPECT_EQ(countRows(a, ScanScope::forRows(cond)), countByTree(a, cond));
        }
    }
    settings().deleted = false;
}

// Chains over more rows than one block of answers, across several reads.
TEST_F(RowTests, ChainsOverLongRunsMatchTheTree)
{
    const std::string p = path("long.dbf");
    {
        // 9,000 rows of 125 bytes: several reads, each of several blocks.
        auto t = TableFile::create(p, {{"QTY", 'N', 6}, {"AMT", 'N', 8, 2}, {"OPEN", 'L'}, {"CODE", 'C', 8},
                                       {"PAD", 'C', 101}});
        for (uint32_t i = 0; i < 9000; ++i) {
            t->appendBlank();
            t->setValue(0, Value::numeric(double(i % 1000) - (i % 13 == 0 ? 2000 : 0), 0));
            t->setValue(1, Value::numeric((i % 777) / 4.0, 2));
            t->setValue(2, Value::logical(i % 3 != 0));
            t->setValue(3, Value::character(i % 5 ? "AB" : "CD"));
            t->setDeleted(i % 17 == 0);
        }
        t->close();
    }
    WorkArea& a = areas.open(6, p, "long");
    for (const bool hide : {false, true}) {
        settings().deleted = hide;
        for (const char* cond : {"QTY > 500 .AND. OPEN", "QTY > 500 .AND. OPEN .AND. AMT <= 100.25",
                                 "QTY < 0 .OR. CODE = 'CD' .OR. .NOT. OPEN", "(QTY > 10 .OR. OPEN) .AND. AMT > 3"}) {
            SCOPED_TRACE(std::string(cond) + (hide ? " deleted hidden" : ""));
            const auto test = byteTest(a, cond);
            ASSERT_TRUE(test.has_value());
            const uint32_t counted = countRows(a, ScanScope::forRows(cond));
            EXPECT_TRUE(a.eof());
            EXPECT_EQ(counted, countByTree(a, cond));
            uint32_t scanned = 0;
            scanRows(a, ScanScope::forRows(cond), [&] { return ++scanned, true; });
            EXPECT_EQ(scanned, countByTree(a, cond));
        }
    }
    settings().deleted = false;
}

} // namespace
} // namespace kwtest
