// Writes stopped at any moment - a program killed during a PACK or a memo
// REPLACE, another program opening the table meanwhile - lose no row and
// leave no row with another row's memo.
#include "other_program.h"
#include "table_support.h"
#include "wa_fixture.h"

#include "runtime/table/file_lock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <random>

namespace kwtest {
namespace {

using kw::rt::test::fd;
using kw::rt::test::readBytes;

class InterruptedWrite : public WaTest {
protected:
    std::string file(const std::string& name) const { return path(name); }
    bool exists(const std::string& name) const { return QFile::exists(QString::fromStdString(file(name))); }

    // ID I, NOTES M: rows 1..n, the even ones deleted; each memo names its row.
    void makeTable(const std::string& name, int n)
    {
        auto t = TableFile::create(file(name), {fd("ID", 'I'), fd("NOTES", 'M')});
        for (int i = 1; i <= n; ++i) {
            t->appendBlank();
            t->setValue(0, Value::integer(i));
            t->setValue(1, Value::character(memoOf(i)));
            t->setDeleted(i % 2 == 0);
        }
    }
    static std::string memoOf(int i) { return "the memo of row " + std::to_string(i); }

    // The rows not deleted: each must hold its own memo.
    std::vector<int> keptRows(TableFile& t)
    {
        std::vector<int> out;
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            t.go(r);
            if (t.deleted())
                continue;
            const int id = static_cast<int>(t.value(0).number());
            EXPECT_EQ(t.value(1).text(), memoOf(id)) << "row " << r;
            out.push_back(id);
        }
        return out;
    }
};

// The state a pack is in between its renames: the old table aside as
// .packold, the new one complete as .packing, the memo not yet moved.
TEST_F(InterruptedWrite, APackBetweenItsRenamesIsFinishedOnlyByAnExclusiveOpenOnceThePackerIsGone)
{
    makeTable("t.dbf", 6);
    makeTable("new.dbf", 6);
    {
        auto n = TableFile::open(file("new.dbf"));
        n->pack();
    }
    ASSERT_TRUE(QFile::rename(QString::fromStdString(file("new.dbf")), QString::fromStdString(file("t.dbf.packing"))));
    ASSERT_TRUE(QFile::rename(QString::fromStdString(file("new.fpt")), QString::fromStdString(file("t.fpt.packing"))));
    ASSERT_TRUE(QFile::rename(QString::fromStdString(file("t.dbf")), QString::fromStdString(file("t.dbf.packold"))));
    const std::string before = readBytes(file("t.dbf.packing")) + readBytes(file("t.dbf.packold")) +
                               readBytes(file("t.fpt")) + readBytes(file("t.fpt.packing"));

    // The packer still runs: it holds both of its tables.
    OtherProgram packer([&](OtherProgram& me) {
        const int oldTable = ::open(file("t.dbf.packold").c_str(), O_RDONLY);
        const int newTable = ::open(file("t.dbf.packing").c_str(), O_RDONLY);
        if (!tryLockFile(oldTable, LockKind::Exclusive) || !tryLockFile(newTable, LockKind::Exclusive))
            return 2;
        me.signal();
        me.waitForTest();
        return 0;
    });
    ASSERT_TRUE(packer.waitForChild());
    for (const OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive})
        EXPECT_RT_ERROR(TableFile::open(file("t.dbf"), mode), err::FileInUse);
    EXPECT_RT_ERROR(areas.open(1, file("t.dbf")), err::FileInUse);
    EXPECT_EQ(readBytes(file("t.dbf.packing")) + readBytes(file("t.dbf.packold")) + readBytes(file("t.fpt")) +
                  readBytes(file("t.fpt.packing")),
              before);
    packer.goOn();
    ASSERT_EQ(packer.exitCode(), 0);

    // Gone now: a shared open still may not move the files; an exclusive one finishes the pack.
    EXPECT_RT_ERROR(TableFile::open(file("t.dbf"), OpenMode::Shared), err::FileInUse);
    EXPECT_TRUE(exists("t.dbf.packold"));
    auto t = TableFile::open(file("t.dbf"), OpenMode::Exclusive);
    EXPECT_EQ(keptRows(*t), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(t->recordCount(), 3u);
    for (const char* left : {"t.dbf.packing", "t.dbf.packold", "t.fpt.packing"})
        EXPECT_FALSE(exists(left)) << left;
}

// What a pack stopped before its renames or after them leaves beside a sound
// table: a shared open leaves it alone, the next exclusive open erases it.
TEST_F(InterruptedWrite, LeftoversOfAStoppedPackGoWithTheNextExclusiveOpen)
{
    struct Case {
        const char* when;
        std::vector<std::string> leftovers;
    };
    for (const Case& c : {Case{"before the renames", {"t.dbf.packing", "t.fpt.packing"}},
                          Case{"after the renames", {"t.dbf.packold"}}}) {
        SCOPED_TRACE(c.when);
        makeTable("t.dbf", 4);
        for (const std::string& left : c.leftovers) {
            QFile f(QString::fromStdString(file(left)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("half written");
        }
        TableFile::open(file("t.dbf"), OpenMode::Shared)->close();
        for (const std::string& left : c.leftovers)
            EXPECT_TRUE(exists(left)) << left;
        auto t = TableFile::open(file("t.dbf"));
        EXPECT_EQ(keptRows(*t), (std::vector<int>{1, 3}));
        for (const std::string& left : c.leftovers)
            EXPECT_FALSE(exists(left)) << left;
    }
}

// A program packing in a loop, killed at random moments: whatever the moment,
// the next exclusive open finds every kept row with its own memo.
TEST_F(InterruptedWrite, APackKilledAtAnyMomentLosesNoRow)
{
    makeTable("t.dbf", 8);
    std::mt19937 random(18);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        OtherProgram packer([&](OtherProgram& me) {
            me.signal();
            for (int id = 1000;; ++id) {
                auto t = TableFile::open(file("t.dbf"));
                for (int k = 0; k < 3; ++k) {
                    t->appendBlank();
                    t->setValue(0, Value::integer(id));
                    t->setValue(1, Value::character(memoOf(id)));
                    t->setDeleted(true);
                }
                t->pack();
                t->close();
            }
            return 0;
        });
        ASSERT_TRUE(packer.waitForChild());
        ::usleep(std::uniform_int_distribution<int>(500, 15'000)(random));
        packer.kill();
        auto t = TableFile::open(file("t.dbf"));
        EXPECT_EQ(keptRows(*t), (std::vector<int>{1, 3, 5, 7}));
        for (const char* left : {"t.dbf.packing", "t.dbf.packold", "t.fpt.packing"})
            EXPECT_FALSE(exists(left)) << left;
    }
}

// The memo of a row is written to new blocks before the row points to them:
// killed in between, the row on disk still has its old memo.
TEST_F(InterruptedWrite, AMemoReplaceKilledBeforeTheRowIsWrittenLeavesTheOldMemo)
{
    makeTable("t.dbf", 1);
    OtherProgram writer([&](OtherProgram&) {
        WorkAreas w;
        WorkArea& a = w.open(1, file("t.dbf"));
        a.go(1);
        a.replace("NOTES", C("the memo of row 9")); // as long as the old one
        ::raise(SIGKILL);                           // before the row goes to the disk
        return 0;
    });
    EXPECT_EQ(writer.exitCode(), -1);
    auto t = TableFile::open(file("t.dbf"));
    t->go(1);
    EXPECT_EQ(t->value(1).text(), memoOf(1));
}

// A program replacing a number and a memo of one row together, killed at
// random moments: the row always holds the memo that goes with its number.
TEST_F(InterruptedWrite, MemoReplacesKilledAtAnyMomentLeaveARowWithItsOwnMemo)
{
    makeTable("t.dbf", 1);
    std::mt19937 random(77);
    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(round);
            OtherProgram writer([&](OtherProgram& me) {
                WorkAreas w;
                AreaOpenOptions o;
                o.mode = mode;
                WorkArea& a = w.open(1, file("t.dbf"), "t", o);
                me.signal();
                for (int i = 100 * (round + 1);; ++i) {
                    a.go(1);
                    // Texts of one length: a memo written over its old place would tear the row.
                    a.replace({{0, Value::integer(i)}, {1, C(memoOf(i).c_str())}});
                    a.table().commit();
                }
                return 0;
            });
            ASSERT_TRUE(writer.waitForChild());
            ::usleep(std::uniform_int_distribution<int>(500, 10'000)(random));
            writer.kill();
            auto t = TableFile::open(file("t.dbf"));
            t->go(1);
            EXPECT_EQ(t->value(1).text(), memoOf(static_cast<int>(t->value(0).number())));
        }
    }
}

} // namespace
} // namespace kwtest
