// One table shared by several programs: appends and replaces through work
// areas, record and table locks, SET REPROCESS.
#include "other_program.h"
#include "wa_fixture.h"

#include "runtime/table/scope.h"

#include <QFile>

#include <fstream>
#include <map>
#include <sstream>

namespace kwtest {
namespace {

class SharedTable : public WaTest {
protected:
    void SetUp() override
    {
        WaTest::SetUp();
        auto t = TableFile::create(
            table(), {{"ID", 'C', 10}, {"PROC", 'N', 2}, {"A", 'N', 8}, {"B", 'N', 8}, {"C", 'N', 8}, {"NOTES", 'M'}});
        for (int i = 0; i < 3; ++i) {
            t->appendBlank();
            t->setValue(0, Value::character("R" + std::to_string(i + 1)));
            for (int f = 2; f <= 4; ++f)
                t->setValue(f, Value::numeric(0, 0));
        }
        t->close();
        WorkArea& a = areas.open(1, table());
        a.indexOn("ID", "id");
        areas.close(1);
    }

    std::string table() const { return path("ord.dbf"); }
    static AreaOpenOptions shared()
    {
        AreaOpenOptions o;
        o.mode = OpenMode::Shared;
        return o;
    }
    double number(WorkArea& a, const char* field) const { return a.value(field).number(); }
};

// Each program appends rows with a tag open and checks at once that the row
// is where RECNO() says and that SEEK finds it there; afterwards every row of
// every program is found by SEEK in the index file the last one wrote.
TEST_F(SharedTable, ProgramsAppendingWithATagOpenKeepRecordNumbersAndTagsRight)
{
    constexpr int kRows = 40;
    for (const int programs : {2, 4}) {
        SCOPED_TRACE(programs);
        const std::string log = path("appends" + std::to_string(programs) + ".txt");
        std::vector<std::unique_ptr<OtherProgram>> children;
        for (int p = 1; p <= programs; ++p) {
            children.push_back(std::make_unique<OtherProgram>([&, p](OtherProgram& me) {
                WorkAreas w;
                WorkArea& a = w.open(1, table(), "ord", shared());
                a.setOrder("id");
                me.signal();
                me.waitForTest();
                std::ostringstream out;
                for (int k = 0; k < kRows; ++k) {
                    const std::string id = std::to_string(programs) + "." + std::to_string(p) + "-" + std::to_string(k);
                    const uint32_t r = a.appendBlank();
                    a.replace({{0, C(id.c_str())}, {1, Value::numeric(p, 0)}});
                    if (a.recno() != r)
                        return 2;
                    if (!a.seek(C(id.c_str())) || a.recno() != r)
                        return 3;
                    out << id << ' ' << r << '\n';
                }
                w.closeAll();
                std::ofstream(log, std::ios::app) << out.str();
                return 0;
            }));
        }
        for (auto& c : children)
            ASSERT_TRUE(c->waitForChild());
        for (auto& c : children)
            c->goOn();
        for (auto& c : children)
            EXPECT_EQ(c->exitCode(), 0);

        WorkArea& a = areas.open(1, table(), "ord", shared()); // the index file matches: no 114
        a.setOrder("id");
        std::ifstream in(log);
        std::string id;
        uint32_t r = 0;
        int seen = 0;
        while (in >> id >> r) {
            ++seen;
            ASSERT_TRUE(a.seek(C(id.c_str()))) << id;
            EXPECT_EQ(a.recno(), r) << id;
            a.go(r);
            EXPECT_EQ(a.value("ID").text().substr(0, id.size()), id);
        }
        EXPECT_EQ(seen, programs * kRows);
        std::vector<uint32_t> inOrder = walk(a);
        std::sort(inOrder.begin(), inOrder.end());
        EXPECT_EQ(inOrder.size(), a.reccount());
        EXPECT_EQ(std::adjacent_find(inOrder.begin(), inOrder.end()), inOrder.end());
        areas.close(1);
    }
}

// Read, change and write under the row's lock: two programs counting up
// fields of one row lose none of each other's changes.
TEST_F(SharedTable, TwoProgramsReplacingFieldsOfOneRowLoseNothing)
{
    constexpr int kTimes = 60;
    const auto counter = [&](const char* own) {
        return [&, own](OtherProgram& me) {
            settings().reprocess = kReprocessForever;
            WorkAreas w;
            WorkArea& a = w.open(1, table(), "ord", shared());
            me.signal();
            me.waitForTest();
            for (int i = 0; i < kTimes; ++i) {
                a.go(1);
                replaceRows(a, {{own, BoundExpr(std::string(own) + " + 1"), {}}, {"C", BoundExpr("C + 1"), {}}},
                            ScanScope{});
            }
            w.closeAll();
            return 0;
        };
    };
    OtherProgram first(counter("A"));
    OtherProgram second(counter("B"));
    ASSERT_TRUE(first.waitForChild());
    ASSERT_TRUE(second.waitForChild());
    first.goOn();
    second.goOn();
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);

    WorkArea& a = areas.open(1, table());
    a.go(1);
    EXPECT_EQ(number(a, "A"), kTimes);
    EXPECT_EQ(number(a, "B"), kTimes);
    EXPECT_EQ(number(a, "C"), 2 * kTimes);
}

TEST_F(SharedTable, ARowOrTableLockedByAnotherProgramIsNeitherLockedNorWritten)
{
    OtherProgram holder([&](OtherProgram& me) {
        WorkAreas w;
        WorkArea& a = w.open(1, table(), "ord", shared());
        if (!a.lockRecord(1))
            return 2;
        me.signal();
        me.waitForTest();
        a.unlock();
        if (!a.lockTable())
            return 3;
        me.signal();
        me.waitForTest();
        w.closeAll();
        return 0;
    });
    WorkArea& a = areas.open(1, table(), "ord", shared());
    ASSERT_TRUE(holder.waitForChild());

    // Row 1 is the other program's.
    EXPECT_FALSE(a.lockRecord(1));
    a.go(1);
    EXPECT_RT_ERROR(a.replace("A", N(7)), err::RecordInUse);
    EXPECT_RT_ERROR(a.setDeleted(true), err::RecordInUse);
    EXPECT_RT_ERROR(replaceRows(a, {{"B", {}, N(7)}}, ScanScope::all()), err::FileInUse);
    EXPECT_FALSE(a.lockTable());
    EXPECT_TRUE(a.lockRecord(2));
    a.go(2);
    a.replace("A", N(5));
    a.unlock();
    {
        auto t = TableFile::open(table(), OpenMode::Shared, true);
        t->go(1);
        EXPECT_EQ(t->value("A").number(), 0);
        EXPECT_FALSE(t->deleted());
        t->go(2);
        EXPECT_EQ(t->value("A").number(), 5);
    }

    // Now the whole table is.
    holder.goOn();
    ASSERT_TRUE(holder.waitForChild());
    EXPECT_FALSE(a.lockRecord(3));
    EXPECT_RT_ERROR(a.appendBlank(), err::FileInUse);
    a.go(3);
    EXPECT_RT_ERROR(a.replace("A", N(7)), err::RecordInUse);
    EXPECT_EQ(a.reccount(), 3u);

    holder.goOn();
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_TRUE(a.lockTable());
    a.go(3);
    a.replace("A", N(8));
    EXPECT_EQ(a.appendBlank(), 4u);
}

// SET REPROCESS: 0 tries once; a count or a time, or for ever, waits for a
// lock the other program gives up meanwhile.
TEST_F(SharedTable, ReprocessWaitsForALockTheOtherProgramReleases)
{
    struct Case {
        int reprocess;
        bool seconds;
        bool gets;
    };
    for (const Case c : {Case{0, false, false}, Case{200, false, true}, Case{30, true, true},
                         Case{kReprocessForever, false, true}, Case{kReprocessAutomatic, false, true}}) {
        SCOPED_TRACE(c.reprocess);
        OtherProgram holder([&](OtherProgram& me) {
            WorkAreas w;
            WorkArea& a = w.open(1, table(), "ord", shared());
            if (!a.lockRecord(2))
                return 2;
            me.signal();
            me.waitForTest();
            ::usleep(150'000);
            a.unlock();
            me.waitForTest();
            return 0;
        });
        WorkArea& a = areas.open(1, table(), "ord", shared());
        ASSERT_TRUE(holder.waitForChild());
        settings().reprocess = c.reprocess;
        settings().reprocessSeconds = c.seconds;
        if (c.gets) {
            holder.goOn(); // it lets go a moment later, while this one tries
            EXPECT_TRUE(a.lockRecord(2));
        } else {
            EXPECT_FALSE(a.lockRecord(2)); // it still holds it
            holder.goOn();
        }
        holder.goOn();
        EXPECT_EQ(holder.exitCode(), 0);
        areas.close(1);
    }
}

// Two opens of the table in one program keep each other out as two
// programs do (a lock belongs to the open, not to the process).
TEST_F(SharedTable, TwoOpensInOneProgramKeepEachOtherOut)
{
    WorkArea& first = areas.open(1, table(), "ord", shared());
    WorkAreas elsewhere;
    WorkArea& second = elsewhere.open(1, table(), "ord", shared());
    ASSERT_TRUE(first.lockRecord(1));
    EXPECT_TRUE(first.recordLocked(1));
    second.go(1);
    EXPECT_FALSE(second.lockRecord(1));
    EXPECT_RT_ERROR(second.replace("A", N(1)), err::RecordInUse);
    EXPECT_FALSE(second.lockTable());

    // One row lock a table: locking another row gives the first one up.
    ASSERT_TRUE(first.lockRecord(2));
    EXPECT_FALSE(first.recordLocked(1));
    second.replace("A", N(1));
    first.unlock();
    EXPECT_TRUE(second.lockTable());
    first.go(3);
    EXPECT_RT_ERROR(first.replace("A", N(2)), err::RecordInUse);
    elsewhere.closeAll(); // closing gives every lock up
    first.replace("A", N(2));
    first.go(1);
    ASSERT_TRUE(first.lockRecord(1));
    EXPECT_EQ(number(first, "A"), 1); // the other open's write, read again under the lock
}

// A row locked is read again: the other program's change is what the lock
// shows, and what a REPLACE builds on.
TEST_F(SharedTable, ALockReadsTheRowAgain)
{
    WorkArea& a = areas.open(1, table(), "ord", shared());
    a.go(1);
    EXPECT_EQ(number(a, "A"), 0);
    OtherProgram writer([&](OtherProgram&) {
        WorkAreas w;
        WorkArea& b = w.open(1, table(), "ord", shared());
        b.go(1);
        b.replace({{b.fieldIndex("A"), N(41)}, {b.fieldIndex("NOTES"), C("from the other program")}});
        w.closeAll();
        return 0;
    });
    ASSERT_EQ(writer.exitCode(), 0);
    ASSERT_TRUE(a.lockRecord(1));
    EXPECT_EQ(number(a, "A"), 41);
    EXPECT_EQ(a.value("NOTES").text(), "from the other program");
    a.unlock();
    replaceRows(a, {{"A", BoundExpr("A + 1"), {}}}, ScanScope{});
    EXPECT_EQ(number(a, "A"), 42);
}

} // namespace
} // namespace kwtest
