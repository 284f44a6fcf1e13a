// Queries over real work areas: open aliases and files, index tags, the
// record pointer left where it was, cursors and tables stored in areas.
#include "runtime/lang/sql_work_areas.h"
#include "runtime/lang/sql_exec.h"
#include "runtime/lang/sql_parser.h"
#include "runtime/expr/settings.h"
#include "runtime/table/table_file.h"
#include "tests/runtime/expr/lang_fixture.h"
#include "tests/runtime/table/table_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kwtest {
namespace {

// Runs SELECT statements against tables held in work areas and checks both the rows they give and
// the state the areas are left in. A test writes its tables with TableFile, closes them, and opens
// them in areas or names the files in the query. run passes the text on with the one evaluator and
// area set of the fixture, and rowsOf turns a result area into text lines to compare. The Globals,
// the areas and the settings are shared by all queries of a test, so the order of statements
// inside a test matters.
struct SqlAreasTest : ::testing::Test {
    QTemporaryDir dir;
    Globals g;
    WorkAreas areas;
    SettingsGuard keep;
    // Built from the addresses of g and areas, so it has to stay declared after them: members are
    // constructed in this order and destroyed in reverse.
    Evaluator ev{g, &areas.data(), &settings()};

    // Areas and evaluator share one Globals, the same one the tests read _TALLY from.
    SqlAreasTest() { areas.setLanguage(&g); }
    // Closes the tables before the members go, so that no file is still open when QTemporaryDir
    // removes its folder.
    ~SqlAreasTest() override { areas.closeAll(); }

    std::string path(const std::string& name) const
    {
        return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    // Record numbers follow the ids: N1 is record 1 and N4 is record 4. Two names differ in case
    // only (Acme, acme), and each region has two customers: E has N1 and N4, W has N2 and N3. The
    // file is closed before its path is returned, so a test can open it in an area or leave that
    // to the query.
    std::string makeCustomers()
    {
        const std::string p = path("cst.dbf");
        auto t = TableFile::create(p, {{"N_ID", 'C', 4}, {"NAME", 'C', 10}, {"REGION", 'C', 2}});
        const char* rows[][3] = {{"N1", "Acme", "E"}, {"N2", "Bolt", "W"}, {"N3", "acme", "W"}, {"N4", "Cord", "E"}};
        for (const auto& r : rows) {
            t->appendBlank();
            for (int i = 0; i < 3; ++i)
                t->setValue(i, Value::character(r[i]));
        }
        t->close();
        return p;
    }
    int run(const std::string& q) { return runSelect(q, ev, areas); }
    // Walks the area from the top to the end of the file, so the record pointer is lost. A test
    // that checks recno of an area does so before passing that area here. Character values keep
    // the blanks that fill their field, so a NAME comes out ten characters wide.
    std::vector<std::string> rowsOf(WorkArea& a)
    {
        std::vector<std::string> out;
        for (a.goTop(); !a.eof(); a.skip(1)) {
            std::string line;
            for (int i = 0; i < a.table().fieldCount(); ++i)
                line += (i ? "|" : "") + render(a.value(i));
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(SqlAreasTest, OpenAliasWithTagAndPointerKept)
{
    WorkArea& cst = areas.open(3, makeCustomers(), "cst");
    // The key of the tag is the very expression the WHERE clause below compares, so the query
    // meets an index that fits its condition.
    cst.indexOn("UPPER(NAME)", "uname");
    cst.setOrder("");
    // Record 2 is Bolt, which the WHERE clause does not match. If the query moved the pointer of
    // its source, the checks on recno and NAME below would show it.
    cst.go(2);
    areas.select(3);
    // UPPER makes both Acme (N1) and acme (N3) match, hence two rows. The count comes back as the
    // return value and also in _TALLY.
    EXPECT_EQ(run("SELECT n_id, name FROM cst WHERE UPPER(name) = 'ACME' ORDER BY n_id INTO CURSOR found"), 2);
    EXPECT_EQ(g.get("_TALLY").number(), 2);
    // The cursor is selected, on its first row, in the lowest free area.
    EXPECT_EQ(areas.selected(), 1);
    WorkArea& found = areas.current();
    EXPECT_EQ(found.alias(), "FOUND");
    EXPECT_EQ(found.recno(), 1u);
    EXPECT_EQ(rowsOf(found), (std::vector<std::string>{"N1  |Acme      ", "N3  |acme      "}));
    // The source kept its record.
    EXPECT_EQ(cst.recno(), 2u);
    EXPECT_EQ(render(cst.value("NAME")), "Bolt      ");

    // Querying into the same alias again reuses its area; the cursor takes writes.
    EXPECT_EQ(run("SELECT name FROM cst WHERE region = 'W' INTO CURSOR found READWRITE"), 2);
    // The alias reads back as FOUND but is looked up here in lower case, and it still stands in
    // area 1.
    EXPECT_EQ(areas.areaOf("found"), 1);
    // Writes to the first row of the new cursor, Bolt, on which the query left the area. The
    // second row, acme, keeps its name and so drops out of the next query.
    areas.current().replace("NAME", Value::character("changed"));
    EXPECT_EQ(render(areas.current().value("NAME")), "changed   ");
    // A cursor queried into itself: read whole before it is replaced.
    EXPECT_EQ(run("SELECT name FROM found WHERE name = 'changed' INTO CURSOR found"), 1);
    EXPECT_EQ(rowsOf(areas.current()), (std::vector<std::string>{"changed   "}));
}

TEST_F(SqlAreasTest, FileOpenedForTheQueryAndTableStored)
{
    const std::string src = makeCustomers();
    // Taken before the query, so that the size check below counts only what the query leaves open.
    // A source file left open would make the difference two instead of one.
    const auto before = areas.openAreas();
    // The target is named without an extension. The file on disk is regions.dbf and the alias of
    // its area is REGIONS.
    EXPECT_EQ(run("SELECT region, COUNT(*) FROM '" + src + "' c GROUP BY region INTO TABLE '" + path("regions") + "'"),
              2);
    // The file the query opened is closed again; the new table is open and selected.
    auto after = areas.openAreas();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path("regions.dbf"))));
    EXPECT_EQ(areas.current().alias(), "REGIONS");
    EXPECT_EQ(rowsOf(areas.current()), (std::vector<std::string>{"E |2", "W |2"}));
    // Releases the new table so that TableFile can open it directly and show what was really
    // written to disk.
    areas.closeAll();
    {
        auto t = TableFile::open(path("regions.dbf"));
        EXPECT_EQ(t->recordCount(), 2u);
        // The COUNT(*) column has no name in the query; the stored field is called CNT.
        EXPECT_EQ(t->fieldDef(1).name, "CNT");
    }

    // A source that cannot be opened raises an error out of run; it does not count as a query with
    // no rows.
    EXPECT_THROW(run("SELECT * FROM '" + path("missing") + "' INTO CURSOR x"), RuntimeError);

    // Writing the table again over one that has an index: the stale index goes.
    {
        // Area 0 leaves the choice of the area to open, which is why the number is read back from
        // r for the close.
        WorkArea& r = areas.open(0, path("regions.dbf"), "regions");
        r.indexOn("REGION", "region");
        // The table is closed before the query writes it again. Its index stays on disk as
        // regions.cdx, which the next check makes sure of; otherwise the later check that it is
        // gone would prove nothing.
        areas.close(r.number());
    }
    ASSERT_TRUE(QFile::exists(QString::fromStdString(path("regions.cdx"))));
    EXPECT_EQ(run("SELECT region FROM '" + src + "' WHERE region = 'E' INTO TABLE '" + path("regions") + "'"), 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("regions.cdx"))));
    areas.closeAll();
    // The table must still open once its index file is gone, and it holds only the new rows, N1
    // and N4.
    EXPECT_EQ(areas.open(0, path("regions.dbf")).reccount(), 2u);

    // A file open (exclusively) in an area is read there, under the FROM name's alias.
    WorkArea& held = areas.open(7, src, "customers");
    held.go(3);
    // The area holds the file under the alias customers, yet the column is qualified with cst, the
    // name that cst.dbf in the FROM clause gives. N2 and N3 match, and the area stays on record 3.
    EXPECT_EQ(run("SELECT cst.name FROM '" + src + "' WHERE region = 'W' INTO ARRAY names"), 2);
    EXPECT_EQ(held.recno(), 3u);
}

TEST_F(SqlAreasTest, DeletedRowsFollowTheSwitchFiltersDoNotApply)
{
    WorkArea& cst = areas.open(0, makeCustomers(), "cst");
    cst.go(1);
    // Marks N1 as deleted. With the switch on the query gives 4 - 1 = 3 rows, and with it off the
    // marked row counts again.
    cst.setDeleted(true);
    settings().deleted = true;
    EXPECT_EQ(run("SELECT n_id FROM cst INTO ARRAY ids"), 3);
    settings().deleted = false;
    EXPECT_EQ(run("SELECT n_id FROM cst INTO ARRAY ids"), 4);
    // A query reads the table, not the area's view of it: the caller puts
    // the filter into WHERE when it wants it.
    cst.setFilter("region = 'E'");
    // The filter alone would leave N1 and N4. Four rows show that the query did not apply it.
    EXPECT_EQ(run("SELECT n_id FROM cst INTO ARRAY ids"), 4);
    // N1 is still marked deleted but the switch is off, so it counts along with N4.
    EXPECT_EQ(run("SELECT n_id FROM cst WHERE region = 'E' INTO ARRAY ids"), 2);
}

TEST_F(SqlAreasTest, JoinByARealTagGivesTheRowsOfTheBuiltIndex)
{
    // Orders keyed wider than the customers: with SET ANSI OFF a key longer
    // than the tag's compares as far as the tag's goes.
    WorkArea& cst = areas.open(3, makeCustomers(), "cst");
    {
        // N_ID is six characters wide here and four in the customers. O1 and O5 have a customer.
        // N1xx differs from N1 within the first four characters, N9 does not exist, and the blank
        // id of O4 matches nobody.
        auto t = TableFile::create(path("ord.dbf"), {{"O_ID", 'C', 2}, {"N_ID", 'C', 6}});
        const char* rows[][2] = {{"O1", "N2"}, {"O2", "N1xx"}, {"O3", "N9"}, {"O4", ""}, {"O5", "N4"}};
        for (const auto& r : rows) {
            t->appendBlank();
            for (int i = 0; i < 2; ++i)
                t->setValue(i, Value::character(r[i]));
        }
        t->close();
    }
    areas.open(4, path("ord.dbf"), "ord");
    const std::string inner = "SELECT o.o_id, c.name FROM ord o JOIN cst c ON c.n_id = o.n_id ORDER BY 1 INTO CURSOR j";
    // The added x makes a seven-character key, such as N2, four blanks and x. Compared over four
    // characters it equals the N2 of the customers; compared in full it equals none. This is the
    // one query whose result depends on the ANSI setting.
    const std::string padded = "SELECT o.o_id, c.name FROM ord o JOIN cst c ON c.n_id = o.n_id + 'x' INTO CURSOR j";
    const std::string left = "SELECT o.o_id, c.region FROM ord o LEFT JOIN cst c ON c.n_id = o.n_id INTO CURSOR j";
    std::vector<std::vector<std::string>> results;
    for (bool tag : {false, true}) {
        // The round without a tag has to come first, because the tag is added to the same open
        // table and stays there.
        if (tag) {
            cst.indexOn("N_ID", "n_id");
            cst.setOrder("");
        }
        for (bool ansi : {false, true}) {
            settings().ansi = ansi;
            run(inner);
            // The rows are copied out as text at once, since the next query replaces the cursor j.
            results.push_back(rowsOf(areas.current()));
            run(padded);
            results.push_back(rowsOf(areas.current()));
            run(left);
            results.push_back(rowsOf(areas.current()));
        }
    }
    using Rows = std::vector<std::string>;
    const Rows both = {"O1|Bolt      ", "O5|Cord      "};
    const Rows leftRows = {"O1|W ", "O2|.NULL.", "O3|.NULL.", "O4|.NULL.", "O5|E "};
    // One round in the order the queries run: inner, padded and left with ANSI off, then the same
    // three with ANSI on. Only the padded join with ANSI on is empty.
    const std::vector<Rows> want = {both, both, leftRows, both, {}, leftRows};
    // Three queries under two ANSI settings make six results a round. The first six were joined
    // without the tag and the last six with it, and both halves must agree with the same list.
    EXPECT_EQ(std::vector<Rows>(results.begin(), results.begin() + 6), want);
    EXPECT_EQ(std::vector<Rows>(results.begin() + 6, results.end()), want);
}

// A query of every field of one table hands its rows over as record bytes:
// the cursor or table it fills reads as the rows decoded field by field
// would, nulls, memos, varying texts and all, with no row marked deleted
// and memos of its own.
TEST_F(SqlAreasTest, EveryFieldOfOneTableGivesTheRowsDecodedFieldByField)
{
    const auto def = kw::rt::test::fd;
    // The fields with true as their last argument are the ones that some rows below leave unset or
    // set to null.
    const std::vector<FieldDef> plain = {def("CODE", 'C', 6, 0, false), def("NOTE", 'C', 8, 0, true),
                                         def("AMOUNT", 'N', 8, 2, false), def("DAY", 'D', 8, 0, true),
                                         def("OPEN", 'L', 1, 0, true),    def("COUNT", 'I', 4, 0, false),
                                         def("PRICE", 'Y', 8, 0, false),  def("STAMP", 'T', 8, 0, false),
                                         def("RATIO", 'B', 8, 3, false),  def("SHORT", 'V', 10, 0, true)};
    // The second table has the same fields plus a memo, so a field count above that of plain is
    // how the code below recognises the memo run.
    std::vector<FieldDef> withMemo = plain;
    withMemo.push_back(def("TEXT", 'M', 4, 0, true));
    for (const auto& [file, fields] : {std::pair{"plain.dbf", plain}, std::pair{"memo.dbf", withMemo}}) {
        SCOPED_TRACE(file);
        const std::string src = path(file);
        {
            auto t = TableFile::create(src, fields);
            // Seven rows, with r from 0 to 6 stored as records 1 to 7. The conditions on r differ
            // from field to field, so that the gaps fall on different rows.
            for (int r = 0; r < 7; ++r) {
                t->appendBlank();
                t->setValue(0, Value::character(r % 2 ? "ODD" : "EVEN"));
                if (r % 3 != 0)
                    t->setValue(1, Value::character("note " + std::to_string(r)));
                t->setValue(2, Value::numeric(r * 12.25 - 30, 2));
                if (r != 4)
                    t->setValue(3, Value::date(2460000 + r));
                // Gives all three states: true for r = 1 and 5, false for r = 3, and unset for the
                // even rows.
                if (r % 2)
                    t->setValue(4, Value::logical(r % 4 == 1));
                t->setValue(5, Value::integer(-r));
                t->setValue(6, Value::currency(r * 12345));
                // Milliseconds: the day number times 86,400,000, plus r seconds, so that both the
                // date and the time part change from row to row.
                t->setValue(7, Value::dateTime(int64_t(2460000 + r) * 86'400'000 + r * 1000));
                t->setValue(8, Value::numeric(r / 3.0, 3));
                // The length grows with r from 0 to 6. Row 0 stores a value of no length and row 2
                // stores nothing, two cases the copy has to keep apart.
                if (r != 2)
                    t->setValue(9, Value::character(std::string(static_cast<size_t>(r), 'v')));
                if (fields.size() > plain.size())
                    t->setValue(10, Value::character(std::string(300 + r * 50, static_cast<char>('a' + r))));
                if (fields.size() > plain.size() && r == 5)
                    t->setValue(10, Value::null()); // its block stays behind
                // Row 3 is also an ODD row, so hiding deleted rows changes both queries: 7 rows
                // become 6 without the WHERE clause, and 3 become 2 with it.
                t->setDeleted(r == 3);
            }
            t->close();
        }
        WorkArea& source = areas.open(1, src, "mix");
        for (bool hideDeleted : {false, true})
            for (const char* where : {"", " WHERE code = 'ODD'"}) {
                settings().deleted = hideDeleted;
                const std::string q = std::string("SELECT * FROM mix") + where;
                SqlWorkAreas catalog(areas);
                // Runs the query one level below run to get at the result itself. These rows are
                // the yardstick for the cursor and the table filled by the same query.
                const SqlResult decoded = executeSelect(parseSelect(q + " INTO ARRAY a"), ev, catalog);
                // The yardstick must have come as decoded rows. If it carried records too, the
                // comparison would not set the two ways against each other.
                ASSERT_FALSE(decoded.records);
                ASSERT_FALSE(decoded.rows.empty());
                for (const std::string& into : {std::string(" INTO CURSOR hits"), " INTO TABLE '" + path("out") + "'"}) {
                    SCOPED_TRACE(q + into);
                    ASSERT_EQ(run(q + into), static_cast<int>(decoded.rows.size()));
                    WorkArea& got = areas.at(areas.selected());
                    ASSERT_EQ(got.table().fieldCount(), static_cast<int>(decoded.columns.size()));
                    // Used before and after the pack. A failed ASSERT inside leaves only this
                    // lambda, not the test.
                    const auto expectDecoded = [&] {
                        ASSERT_EQ(got.reccount(), decoded.rows.size());
                        for (uint32_t r = 1; r <= got.reccount(); ++r) {
                            got.go(r);
                            // Row 3 is marked in the source and is copied when the switch is off,
                            // but its copy must not carry the mark.
                            EXPECT_FALSE(got.deleted()) << "row " << r;
                            for (int i = 0; i < got.table().fieldCount(); ++i) {
                                // Record numbers start at 1 and the decoded rows at 0.
                                const Value& want = decoded.rows[r - 1][static_cast<size_t>(i)];
                                const Value have = got.value(i);
                                EXPECT_EQ(have.isNull(), want.isNull()) << "row " << r << " field " << i;
                                EXPECT_EQ(render(have), render(want)) << "row " << r << " field " << i;
                            }
                        }
                    };
                    expectDecoded();
                    got.pack(); // reads every memo pointer the rows hold
                    // No copied row is marked deleted, so the pack may not drop any, and the same
                    // rows must still be there.
                    expectDecoded();
                    if (fields.size() > plain.size()) {
                        // The copy's memos are its own.
                        got.go(1);
                        got.replace("TEXT", Value::character("changed"));
                        source.go(1);
                        // Record 1 of the source is r = 0, whose memo is 300 times the letter a.
                        EXPECT_EQ(source.value("TEXT").text(), std::string(300, 'a'));
                    }
                    // Closes the result only. The source stays open in area 1 for the remaining
                    // queries.
                    areas.close(areas.selected());
                }
            }
        // Frees area 1 and the alias mix for the table of the next round.
        areas.close(1);
    }
}

} // namespace
} // namespace kwtest
