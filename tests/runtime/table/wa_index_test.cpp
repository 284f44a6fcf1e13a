// Index tags: building, upkeep, order, seek, and the index file on disk.
#include "wa_fixture.h"

#include "runtime/table/cdx_file.h"

#include <QFile>

namespace kwtest {
namespace {

// Exercises index tags from building to reading them back from disk: each test writes a small
// table, opens it in a work area, adds tags with indexOn and checks the row order, the seeks and
// the file beside the table. indexOn also puts the new tag in force, so the checks right after it
// call no setOrder. Several tests close the area, change the table or the index file behind its
// back, and open again, which must either give the same tags or be refused. The tests that damage
// files work on raw bytes and rely on the area being closed first.
class WaIndex : public WaTest {
protected:
    // The NAME values in the order in force.
    static std::vector<std::string> names(WorkArea& a)
    {
        // The walk moves the pointer of the area passed in and leaves it at the end of the file,
        // so a caller that needs a certain row must go there afterwards.
        std::vector<std::string> out;
        for (a.goTop(); !a.eof(); a.skip(1)) {
            std::string n = a.value("NAME").text();
            // Cuts the padding of the fixed-width field: for "Anna" the last non-blank is at 3, so
            // four characters stay. For an all-blank value find_last_not_of gives npos, and npos +
            // 1 wraps to 0, which yields an empty string.
            out.push_back(n.substr(0, n.find_last_not_of(' ') + 1));
        }
        return out;
    }
    std::string cdx() const { return path("cst.cdx"); }
};

TEST_F(WaIndex, TagsOrderRowsAndFollowEveryChange)
{
    WorkArea& a = areas.open(1, makeCustomers({{"3", "Cleo"}, {"1", "Anna"}, {"2", "Bert"}}));
    a.indexOn("NAME", "name");
    a.indexOn("N_ID", "n_id", true);
    EXPECT_EQ(a.order(), "N_ID");
    // The N_ID tag was built descending, so ids 3, 2, 1 give Cleo, Bert, Anna.
    EXPECT_EQ(names(a), (std::vector<std::string>{"Cleo", "Bert", "Anna"}));
    a.setOrder("NAME");
    EXPECT_EQ(names(a), (std::vector<std::string>{"Anna", "Bert", "Cleo"}));

    a.appendBlank(); // a blank name sorts first
    a.replace("NAME", C("Aaron"));
    // N_ID is not the order in force here, yet its tag has to take in the new id too; the walk in
    // N_ID order after the pack depends on it.
    a.replace("N_ID", C("9"));
    a.go(2);
    a.replace("NAME", C("Zoe"));
    EXPECT_EQ(names(a), (std::vector<std::string>{"Aaron", "Bert", "Cleo", "Zoe"}));
    a.skip(-1); // from the end back in tag order
    a.goBottom();
    a.skip(-1);
    EXPECT_EQ(a.value("NAME").text().substr(0, 4), "Cleo");

    a.go(3);
    a.setDeleted(true);
    // Packing renumbers the rows, so the tags must change their record numbers as well: with
    // record 3 (Bert) gone, Aaron moves from record 4 to 3.
    a.pack();
    EXPECT_EQ(a.reccount(), 3u);
    EXPECT_EQ(names(a), (std::vector<std::string>{"Aaron", "Cleo", "Zoe"}));
    a.setOrder("N_ID");
    // The ids left are Aaron 9, Cleo 3 and Zoe 1, so the descending id order gives the same list
    // as the name order.
    EXPECT_EQ(names(a), (std::vector<std::string>{"Aaron", "Cleo", "Zoe"}));

    // Same name replaces the tag; unknown tags are 1683.
    a.indexOn("UPPER(NAME)", "NAME", true);
    EXPECT_EQ(a.tagCount(), 2);
    EXPECT_EQ(a.tagName(1), "NAME");
    EXPECT_EQ(names(a), (std::vector<std::string>{"Zoe", "Cleo", "Aaron"}));
    EXPECT_RT_ERROR(a.setOrder("nope"), err::TagNotFound);
    EXPECT_RT_ERROR(a.deleteTag("nope"), err::TagNotFound);
    a.setOrder("");
    EXPECT_EQ(a.order(), "");
    a.deleteTag("name");
    EXPECT_EQ(a.tagCount(), 1);
    a.deleteAllTags();
    EXPECT_EQ(a.tagCount(), 0);
    // No tags are left at this point, and an area closed without tags must leave no index file
    // behind.
    areas.close(1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cdx())));
}

TEST_F(WaIndex, TagsWithForConditionKeepOnlyTheirRows)
{
    WorkArea& a = areas.open(1, makeCustomers({{"1", "Anna"}, {"2", "Bert"}, {"3", "Cleo"}}));
    a.indexOn("NAME", "odd", false, "VAL(N_ID) % 2 = 1");
    EXPECT_EQ(names(a), (std::vector<std::string>{"Anna", "Cleo"}));
    // go takes a record number, so it reaches a row that the tag leaves out. N_ID is in the
    // condition but not in the key; changing it to 5 must still bring the row in, as 5 % 2 is 1.
    a.go(2);
    a.replace("N_ID", C("5"));
    EXPECT_EQ(names(a), (std::vector<std::string>{"Anna", "Bert", "Cleo"}));
}

TEST_F(WaIndex, SeekExactAgainstPrefix)
{
    // Blanks sort before letters, so in name order the records run 3 (Mill), 1 (Miller), 2
    // (Mills), 4 (Moss).
    WorkArea& a = areas.open(1, makeCustomers({{"1", "Miller"}, {"2", "Mills"}, {"3", "Mill"}, {"4", "Moss"}}));
    a.indexOn("NAME", "name");
    struct Case {
        const char* key;
        bool exact;
        bool found;
        uint32_t recno; // where the pointer stands; 5 = end of file
    };
    // With exact off a key matches any name that begins with it, and the empty key matches the
    // first row. With exact on the whole name must match, apart from trailing blanks: "Mille"
    // fails, while "Mill" with or without blanks finds record 3.
    const Case cases[] = {
        {"Mill", false, true, 3}, // "Mill" itself comes first among the prefixed ones
        {"Mille", false, true, 1}, {"Mills", false, true, 2},  {"Milo", false, false, 5}, {"Mille", true, false, 5},
        {"Mill", true, true, 3},   {"Mill   ", true, true, 3}, {"M", false, true, 3},     {"", false, true, 3},
    };
    for (const Case& c : cases) {
        settings().exact = c.exact;
        EXPECT_EQ(a.seek(C(c.key)), c.found) << c.key << " exact " << c.exact;
        EXPECT_EQ(a.found(), c.found);
        EXPECT_EQ(a.recno(), c.recno) << c.key;
        EXPECT_EQ(a.eof(), c.recno == 5);
    }
    // The seeks below count on prefix matching, whatever the last case left set.
    settings().exact = false;
    // Soft seek leaves the row at the next key.
    EXPECT_FALSE(a.seek(C("Milo"), {}, true));
    // "Milo" sorts after Mills and before Moss, so the pointer lands on Moss, record 4, although
    // the result is still false.
    EXPECT_EQ(a.recno(), 4u);
    EXPECT_FALSE(a.eof());
    // A number in a text tag is a type mismatch; no order at all is 26.
    EXPECT_RT_ERROR(a.seek(N(1)), err::DataTypeMismatch);
    a.setOrder("");
    EXPECT_RT_ERROR(a.seek(C("Mill")), err::NoIndexOrder);
    // Naming a tag in the call is enough to seek, even with no order in force.
    EXPECT_TRUE(a.seek(C("Moss"), "name"));

    // Descending: the first key in the tag's order that begins with it.
    a.indexOn("NAME", "down", true);
    // Downwards the names run Moss, Mills, Miller, Mill, so the first one that begins with "Mil"
    // is Mills, record 2, and not Mill as in the ascending tag.
    EXPECT_TRUE(a.seek(C("Mil")));
    EXPECT_EQ(a.recno(), 2u);
    EXPECT_TRUE(a.seek(C("Mo")));
    EXPECT_EQ(a.recno(), 4u);
    EXPECT_FALSE(a.seek(C("Mn"), {}, true)); // the next key down is Mills
    EXPECT_EQ(a.recno(), 2u);
}

TEST_F(WaIndex, SeekSkipsHiddenRowsAndOrdersNumbersAndDates)
{
    const std::string p = path("n.dbf");
    auto t = TableFile::create(p, {{"AMOUNT", 'N', 8, 2}, {"DAY", 'D', 8}});
    // Records 1 and 4 share the amount 5: the walk below expects equal keys in record order, and
    // the seek needs a second match once the first is hidden.
    const double amounts[] = {5, -2.5, 10, 5, 0};
    for (int i = 0; i < 5; ++i) {
        t->appendBlank();
        t->setValue(0, Value::numeric(amounts[i], 2));
        t->setValue(1, Value::date(2460000 - i));
    }
    t->close();
    WorkArea& a = areas.open(1, p);
    a.indexOn("AMOUNT", "amount");
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2, 5, 1, 4, 3}));
    a.go(1);
    a.setDeleted(true);
    settings().deleted = true;
    // Record 1 is the first entry with key 5 but is deleted and hidden, so the seek must pass over
    // it to record 4. The whole number 5 also has to match the amount stored with two decimals.
    EXPECT_TRUE(a.seek(Value::integer(5)));
    EXPECT_EQ(a.recno(), 4u);
    a.indexOn("DAY", "day", true);
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2, 3, 4, 5}));
    // Days count down from 2460000 by one a record, so 2459998 belongs to record 3.
    EXPECT_TRUE(a.seek(Value::date(2459998)));
    EXPECT_EQ(a.recno(), 3u);
}

TEST_F(WaIndex, IndexFileSurvivesCloseAndStaleOrForeignFilesAre114)
{
    const std::string cst = makeCustomers({{"2", "Bert"}, {"1", "Anna"}});
    {
        WorkArea& a = areas.open(1, cst);
        a.indexOn("N_ID", "n_id");
        a.indexOn("NAME", "name", true);
        areas.close(1);
    }
    ASSERT_TRUE(QFile::exists(QString::fromStdString(cdx())));
    {
        WorkArea& a = areas.open(1, cst);
        EXPECT_EQ(a.tagCount(), 2);
        // Tags come back with the file, but the order that was in force does not: a fresh open
        // starts in record order.
        EXPECT_EQ(a.order(), "");
        a.setOrder("NAME");
        EXPECT_EQ(names(a), (std::vector<std::string>{"Bert", "Anna"}));
        a.appendBlank(); // written with the table, so the file stays sound
        a.replace("NAME", C("Cleo"));
        areas.close(1);
    }
    EXPECT_EQ(names(areas.open(1, cst)).size(), 3u);
    areas.close(1);

    // The table changes while its index is closed.
    {
        // TableFile is used directly, without a work area, so the fourth row reaches the table and
        // not the index.
        auto t = TableFile::open(cst);
        t->appendBlank();
        t->close();
    }
    EXPECT_RT_ERROR(areas.open(1, cst), err::IndexMismatch);
    // A refused open must leave the area free, not hold a table without its index.
    EXPECT_FALSE(areas.used(1));
    // The repair: erase the index and build the tags again.
    QFile::remove(QString::fromStdString(cdx()));
    WorkArea& a = areas.open(1, cst);
    EXPECT_EQ(a.tagCount(), 0);
    a.indexOn("NAME", "name");
    EXPECT_EQ(a.reccount(), 4u);
    areas.close(1);

    // A file from elsewhere, a damaged one, a cut one, an empty one.
    QFile f(QString::fromStdString(cdx()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    const QByteArray bad[] = {
        QByteArray("\x01\x02\x03 not an index", 16),
        good.left(good.size() / 2),
        QByteArray(),
        [&] {
            QByteArray b = good;
            // XOR with a nonzero mask always changes the byte. The sound file has to be longer
            // than 40 bytes for this index to be valid.
            b[40] = static_cast<char>(b[40] ^ 0x55);
            return b;
        }(),
    };
    for (const QByteArray& b : bad) {
        // Truncating matters because the variants differ in length; otherwise the tail of a longer
        // one would remain after a shorter one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        EXPECT_RT_ERROR(areas.open(1, cst), err::IndexMismatch);
    }
    // Some other table's index is also not this table's.
    const std::string hdr = makeOrders({{"1", "1", 1.0}});
    areas.open(2, hdr).indexOn("O_ID", "o_id");
    // Closed before the copy, so that the index file is complete on disk and its only flaw is
    // belonging to another table.
    areas.close(2);
    // QFile::copy does not overwrite an existing file, so the damaged one has to go first.
    QFile::remove(QString::fromStdString(cdx()));
    QFile::copy(QString::fromStdString(path("hdr.cdx")), QString::fromStdString(cdx()));
    EXPECT_RT_ERROR(areas.open(1, cst), err::IndexMismatch);
}

// Tags built from the rows hold each row's key once, in tag order, and read
// back from the index file as they were written: duplicates, blanks, nulls,
// a field wider than the short records, FOR tags, expressions, descending.
TEST_F(WaIndex, BuiltTagsHoldEveryRowsKeyAndReadBackAsWritten)
{
    const std::string p = path("mix.dbf");
    FieldDef wideNull{"WIDE", 'C', 14};
    wideNull.nullable = true;
    {
        auto t = TableFile::create(p, {{"CODE", 'C', 8}, wideNull, {"QTY", 'N', 6}, {"DAY", 'D', 8}});
        for (int i = 0; i < 700; ++i) {
            t->appendBlank();
            // Blank for every ninth row, a leading blank for the other multiples of five, and a K
            // code for the rest. Codes repeat every 97 rows where neither of the first two cases
            // applies: i = 1 and i = 98 both give K1. The temporary string lives to the end of the
            // statement, so its c_str is valid while C reads it.
            t->setValue(0, C(i % 9 == 0 ? "" : (i % 5 == 0 ? " lead" : ("K" + std::to_string(i % 97)).c_str())));
            // Rows 0, 11, 22 and so on get no WIDE value and keep what appendBlank gave them.
            if (i % 11 != 0)
                t->setValue(1, C(("wide value " + std::to_string(i % 13)).c_str()));
            t->setValue(2, N(i % 7 == 0 ? -(i % 50) : i % 50));
            t->setValue(3, Value::date(2460000 + i % 30));
        }
        t->close();
    }
    struct Tag {
        const char* name;
        const char* key;
        bool descending;
        const char* forCond;
    };
    const std::vector<Tag> tags = {{"code", "CODE", false, ""},         {"coded", "CODE", true, ""},
                                   {"wide", "WIDE", false, ""},         {"wided", "WIDE", true, ""},
                                   {"qty", "QTY", true, ""},            {"day", "DAY", false, ""},
                                   {"odd", "CODE", false, "QTY % 2 = 1"}, {"up", "UPPER(CODE)", true, ""}};
    std::vector<std::vector<TagEntry>> built;
    {
        WorkArea& a = areas.open(1, p);
        for (const Tag& t : tags)
            a.indexOn(t.key, t.name, t.descending, t.forCond);
        for (const Tag& t : tags) {
            SCOPED_TRACE(t.name);
            const IndexTag* tag = a.findTag(t.name);
            ASSERT_NE(tag, nullptr);
            // Held by value, because the lists are compared after this area has been closed.
            std::vector<TagEntry> entries(tag->entries());
            // One slot more than there are rows, since record numbers start at 1.
            std::vector<bool> seen(a.reccount() + 1, false);
            for (size_t i = 0; i < entries.size(); ++i) {
                if (i > 0) {
                    // less follows the tag's own direction, so one check serves ascending and
                    // descending tags. It must be strict: neighbours with equal keys still need a
                    // fixed order between them.
                    ASSERT_TRUE(tag->less(entries[i - 1], entries[i])) << "position " << i;
                }
                a.go(entries[i].recno);
                ASSERT_FALSE(seen[entries[i].recno]);
                seen[entries[i].recno] = true;
                // The key is worked out afresh from the row, so the entry is checked against the
                // data and not against the build.
                Value v = a.evaluate(a.compile(t.key));
                ASSERT_EQ(entries[i].key, encodeKey(v, tag->keyType())) << "record " << entries[i].recno;
            }
            size_t expected = 700;
            if (*t.forCond) {
                expected = 0;
                const CompiledExpr cond = a.compile(t.forCond);
                for (uint32_t r = 1; r <= 700; ++r) {
                    a.go(r);
                    expected += a.evaluate(cond).logical() ? 1 : 0;
                }
            }
            // No record number occurs twice, so for a tag without a condition 700 entries mean
            // that no row was left out.
            EXPECT_EQ(entries.size(), expected);
            built.push_back(std::move(entries));
        }
        areas.close(1);
    }
    WorkArea& a = areas.open(1, p);
    for (size_t i = 0; i < tags.size(); ++i) {
        const IndexTag* tag = a.findTag(tags[i].name);
        ASSERT_NE(tag, nullptr);
        // A wrong size stops the test here, before at(k) could be asked for a position the tag
        // lacks.
        ASSERT_EQ(tag->size(), built[i].size()) << tags[i].name;
        for (size_t k = 0; k < built[i].size(); ++k) {
            ASSERT_EQ(tag->at(k).key, built[i][k].key) << tags[i].name << " position " << k;
            ASSERT_EQ(tag->at(k).recno, built[i][k].recno) << tags[i].name << " position " << k;
        }
    }
}

// Every single-byte change and every cut of a sound index file is either
// read as a sound file or refused as not matching: never anything else.
TEST_F(WaIndex, DamagedIndexFilesAreRefusedNotRead)
{
    const std::string cst = makeCustomers({{"2", "Bert"}, {"1", "Anna"}, {"3", "Cleo"}});
    WorkArea& a = areas.open(1, cst);
    a.indexOn("NAME", "name");
    a.indexOn("N_ID", "n_id", true, "N_ID > '1'");
    areas.close(1);
    const std::string sig = path("cst.cdx");
    // Read before any damage is done; the last checks of the test look at this parsed copy.
    const IndexFileContents good = readIndexFile(sig);
    QFile f(QString::fromStdString(sig));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const std::string scratch = path("scratch.cdx");
    const auto check = [&](const QByteArray& b) {
        QFile o(QString::fromStdString(scratch));
        // A failed ASSERT leaves only the lambda, and the loop goes on with the next variant.
        ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(b);
        o.close();
        try {
            readIndexFile(scratch);
            // Reading without an error is accepted only for the sound bytes. The loop below passes
            // none, as each input has one byte changed or is shorter, so each must end in the
            // catch. Any other exception type is not caught and fails the test.
            EXPECT_EQ(b, bytes);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::IndexMismatch);
        }
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A fresh copy each round keeps the damage to a single byte. The cuts run from the empty
        // file up to one byte short of the whole.
        QByteArray b = bytes;
        b[i] = static_cast<char>(b[i] ^ 0x41);
        check(b);
        check(bytes.left(i));
    }
    EXPECT_EQ(good.tags.size(), 2u);
    EXPECT_EQ(good.tags[1]->forExpression(), "N_ID > '1'");
    // The condition N_ID > '1' keeps ids 2 and 3 and leaves out 1.
    EXPECT_EQ(good.tags[1]->size(), 2u);
}

TEST_F(WaIndex, MissingStructuralIndexWhenOneIsRequired)
{
    const std::string cst = makeCustomers({{"1", "Anna"}});
    AreaOpenOptions o;
    o.requireIndex = true;
    EXPECT_RT_ERROR(areas.open(1, cst, {}, o), err::StructuralIndexMissing);
    // Opened without the option, since the index that it demands can only be built once the table
    // is open.
    areas.open(1, cst).indexOn("NAME", "name");
    areas.close(1);
    EXPECT_EQ(areas.open(1, cst, {}, o).tagCount(), 1);
}

TEST_F(WaIndex, StandaloneIndexIsErasedWhenClosed)
{
    const std::string cst = makeCustomers({{"1", "Bert"}, {"2", "Anna"}});
    WorkArea& a = areas.open(1, cst);
    const std::string idx = path("ab12cd34");
    a.indexToFile("NAME", idx);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(idx + ".idx")));
    // The order takes its name from the file name in upper case; the .idx ending is added by the
    // call.
    EXPECT_EQ(a.order(), "AB12CD34");
    EXPECT_EQ(names(a), (std::vector<std::string>{"Anna", "Bert"}));
    areas.close(1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(idx + ".idx")));
    // A standalone index must not bring a structural index file into being.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cdx())));
}

} // namespace
} // namespace kwtest
