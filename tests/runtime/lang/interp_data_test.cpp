// Data commands run by the interpreter on small tables in a temporary
// folder.
#include "runtime/lang/interpreter.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "tests/runtime/expr/lang_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kwtest {
namespace {

// Runs short programs of data commands against cst.dbf, a table of three rows built afresh for
// each test. The table is closed once it is filled, and the programs open it themselves through
// the work areas handed to the interpreter. Results come back through public variables that the
// test declares first, since a program's own variables end with it. Open tables, the selected area
// and the row pointer last from one run to the next, so a later program can go on where an earlier
// one stopped. TearDown closes the areas and then restores the program folder.
class InterpData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        in.setWorkAreas(&areas);
        const std::string p = QDir(dir.path()).filePath("cst.dbf").toStdString();
        // Both fields have a fixed width, so a stored text reads back padded: Adams comes with 15
        // blanks. That is why the programs trim before they join or report texts.
        auto t = TableFile::create(p, {{"N_ID", 'C', 6}, {"NAME", 'C', 20}});
        for (const auto& [id, name] : {std::pair{"1", "Adams"}, {"2", "Brown"}, {"3", "Smith"}}) {
            t->appendBlank();
            t->setValue(0, Value::character(id));
            t->setValue(1, Value::character(name));
        }
        // Closed here so that the programs can open the file themselves, exclusively too.
        t->close();
        // Stored code names its files below the program folder.
        saved = programFolder();
        setProgramFolder(dir.path().toStdString());
        // Differs in case from cst.dbf and has no extension; USE has to find the file all the
        // same.
        g.setPublic("lcCst", Value::character("CST"));
    }
    void TearDown() override
    {
        areas.closeAll();
        setProgramFolder(saved);
    }

    Value run(const std::string& text)
    {
        std::vector<Value> none;
        return in.runProgram(text, none, "DATAPRG");
    }
    std::string text(const char* name) { return g.get(name).text(); }
    // Returns the number of the RuntimeError, or 0 when fn ends normally, so 0 stands for success
    // in the checks. Other exception types pass through.
    int errorOf(const std::function<void()>& fn)
    {
        try {
            fn();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    }
    double num(const char* name) { return g.get(name).number(); }

    // Declared first and so destroyed last, which removes the folder only after the members below
    // are gone.
    QTemporaryDir dir;
    std::string saved;
    SettingsGuard keepSettings;
    Globals g;
    ProcedureRegistry reg;
    WorkAreas areas;
    // Built from g and reg, so it has to stay declared after them.
    Interpreter in{g, reg};
};

TEST_F(InterpData, NavigationScopesAndScan)
{
    // Declared public beforehand, so that the program's assignments land in g and can be read
    // after it ends.
    for (const char* n : {"gcFirst", "glFound", "gnCount", "gnRec", "gnVisible", "gcNames", "gcUpper"})
        g.setPublic(n, Value());
    run("USE (lcCst) IN 3 ALIAS cst\r\n"
        "SELECT cst\r\n"
        "INDEX ON name TAG name\r\n"
        "SET ORDER TO TAG name\r\n"
        "GO TOP\r\n"
        "gcFirst = ALLTRIM(cst.name)\r\n"
        "SEEK 'Smith'\r\n"
        "glFound = FOUND()\r\n"
        "COUNT FOR n_id > '2' TO gnCount\r\n"
        "REPLACE ALL name WITH UPPER(name) FOR n_id = '1'\r\n"
        "LOCATE FOR n_id = '3'\r\n"
        "gnRec = RECNO()\r\n"
        "APPEND BLANK\r\n"
        "REPLACE n_id WITH '9', name WITH 'New'\r\n"
        "DELE FOR n_id = '2'\r\n"
        "SET DELETED ON\r\n"
        "COUNT TO gnVisible\r\n"
        "gcNames = ''\r\n"
        "SCAN FOR n_id <> '9'\r\n"
        "  gcNames = gcNames + ALLTRIM(name) + ','\r\n"
        "ENDSCAN\r\n"
        "GO 1\r\n"
        "gcUpper = ALLTRIM(name)\r\n"
        "SET DELETED OFF\r\n"
        "USE IN cst\r\n");
    EXPECT_EQ(text("gcFirst"), "Adams");
    EXPECT_TRUE(g.get("glFound").logical());
    // COUNT goes through the whole table although SEEK has just moved to Smith. Only '3' is
    // greater than '2', as the row holding '2' and its blanks compares equal.
    EXPECT_EQ(num("gnCount"), 1);
    EXPECT_EQ(num("gnRec"), 3);
    // Three rows and the appended one make four; the deleted row 2 is passed over while SET
    // DELETED is on.
    EXPECT_EQ(num("gnVisible"), 3);
    // Row 1 was changed to capitals, row 2 is deleted and the row with '9' fails the FOR
    // condition, which leaves these two in name order.
    EXPECT_EQ(text("gcNames"), "ADAMS,Smith,");
    EXPECT_EQ(text("gcUpper"), "ADAMS");
    EXPECT_FALSE(areas.used(3));
}

TEST_F(InterpData, ScanWithExitAndLoop)
{
    g.setPublic("gcSeen", Value::character(""));
    // LOOP on row 1 must still move to the next row, or the scan would never end. Row 2 is added
    // before EXIT, and row 3 is not reached, so gcSeen is 2.
    run("USE (lcCst) ALIAS cst\r\n"
        "SCAN\r\n"
        "  IF n_id = '1'\r\n"
        "    LOOP\r\n"
        "  ENDIF\r\n"
        "  gcSeen = gcSeen + ALLTRIM(n_id)\r\n"
        "  IF n_id = '2'\r\n"
        "    EXIT\r\n"
        "  ENDIF\r\n"
        "ENDSCAN\r\n"
        "USE\r\n");
    EXPECT_EQ(text("gcSeen"), "2");
    // USE without a name closes the table in the current area, which is 1 because no IN was given
    // at opening.
    EXPECT_FALSE(areas.used(1));
}

TEST_F(InterpData, CursorsInsertScatterAndGather)
{
    for (const char* n : {"gnSum", "gnSum2", "gcAlias"})
        g.setPublic(n, Value());
    // The second INSERT has no column list and fills the fields in their order. SCATTER and GATHER
    // work on the current row, so GO TOP picks the row with 'A'. The assignment to m.qty changes
    // the variable only; GATHER writes it back, and the sum goes from 2 + 3 = 5 to 10 + 3 = 13.
    run("CREATE CURSOR curx (code C(4), qty N(5,0))\r\n"
        "INSERT INTO curx (code, qty) VALUES ('A', 2)\r\n"
        "INSERT INTO curx VALUES ('B', 3)\r\n"
        "SUM qty TO gnSum\r\n"
        "GO TOP\r\n"
        "SCATTER MEMVAR\r\n"
        "m.qty = 10\r\n"
        "GATHER MEMVAR\r\n"
        "SUM qty TO gnSum2\r\n"
        "gcAlias = ALIAS()\r\n");
    EXPECT_EQ(num("gnSum"), 5);
    EXPECT_EQ(num("gnSum2"), 13);
    EXPECT_EQ(text("gcAlias"), "CURX");
    EXPECT_FALSE(g.exists("code")); // SCATTER's values went with the program
}

TEST_F(InterpData, ErrorsNameTheWorkArea)
{
    std::vector<ErrorInfo> seen;
    // Answering Continue lets the program go on with the next line, so one run can report several
    // errors. The handler holds a reference to the local seen, so nothing may run in this
    // interpreter after the test body ends.
    in.setErrorHandler([&](const ErrorInfo& e) {
        seen.push_back(e);
        return ErrorAnswer::Continue;
    });
    run("USE (lcCst) IN 5 ALIAS cst\r\nSELECT 5\r\nSELECT nosuch\r\nGO 99\r\nREPLACE nofield WITH 1");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].number, err::AliasNotFound);
    EXPECT_EQ(seen[0].workArea, 5);
    EXPECT_EQ(seen[0].line, 3);
    // GO 99 points past the three rows.
    EXPECT_EQ(seen[1].number, 5);
    EXPECT_EQ(seen[2].number, err::FieldNotFound);
}

TEST_F(InterpData, CopyAppendAndValuesInMemos)
{
    g.setPublic("lcOut", Value::character("out"));
    for (const char* n : {"gnCopied", "gcLast", "gnArr", "gcBack"})
        g.setPublic(n, Value());
    // COPY TO takes rows 1 and 3. Each row of the array then becomes a record, its columns going
    // to the fields in order, which makes 2 + 2 = 4 with Eight last. In the memo part, the pattern
    // lcK* picks lcKept but not lcCst or lcOut. Releasing lcKept before RESTORE makes sure that
    // its value comes from the memo.
    run("USE (lcCst) ALIAS cst\r\n"
        "COPY TO (lcOut) FOR n_id <> '2'\r\n"
        "USE (lcOut) IN 2 ALIAS out\r\n"
        "SELECT out\r\n"
        "COUNT TO gnCopied\r\n"
        "DIMENSION rows[2, 2]\r\n"
        "rows[1, 1] = '7'\r\nrows[1, 2] = 'Seven'\r\nrows[2, 1] = '8'\r\nrows[2, 2] = 'Eight'\r\n"
        "APPEND FROM ARRAY rows\r\n"
        "COUNT TO gnArr\r\n"
        "GO BOTTOM\r\n"
        "gcLast = ALLTRIM(name)\r\n"
        "CREATE CURSOR keep (notes M)\r\n"
        "APPEND BLANK\r\n"
        "lcKept = 'kept'\r\n"
        "SAVE TO MEMO notes ALL LIKE lcK*\r\n"
        "RELEASE lcKept\r\n"
        "RESTORE FROM MEMO notes ADDITIVE\r\n"
        "gcBack = lcKept\r\n"
        "CLOSE TABLES ALL\r\n");
    EXPECT_EQ(num("gnCopied"), 2);
    EXPECT_EQ(num("gnArr"), 4);
    EXPECT_EQ(text("gcLast"), "Eight");
    EXPECT_EQ(text("gcBack"), "kept");
    EXPECT_TRUE(areas.openAreas().empty());
}

TEST_F(InterpData, RelationsAndFilters)
{
    const std::string hdr = QDir(dir.path()).filePath("hdr.dbf").toStdString();
    auto t = TableFile::create(hdr, {{"O_ID", 'C', 6}, {"N_ID", 'C', 6}});
    // Two of the three rows point to customer 3, so the related table has to be positioned on the
    // same row twice.
    for (const auto& [o, n] : {std::pair{"A1", "3"}, {"A2", "1"}, {"A3", "3"}}) {
        t->appendBlank();
        t->setValue(0, Value::character(o));
        t->setValue(1, Value::character(n));
    }
    t->close();
    g.setPublic("lcHdr", Value::character("Hdr.DBF"));
    g.setPublic("gcSeen", Value::character(""));
    // The relation looks n_id up in the current order of cst, so the index has to be made first.
    // The filter belongs to hdr, the selected area: it drops A2 and keeps A1 and A3, and for both
    // of them cst stands on Smith.
    run("USE (lcCst) IN 8 ALIAS cst\r\n"
        "SELECT cst\r\nINDEX ON n_id TAG n_id\r\n"
        "USE (lcHdr) IN 9 ALIAS hdr\r\n"
        "SELECT hdr\r\n"
        "SET RELATION TO n_id INTO cst\r\n"
        "SET FILTER TO n_id = '3'\r\n"
        "SCAN\r\n  gcSeen = gcSeen + ALLTRIM(o_id) + '=' + ALLTRIM(cst.name) + ';'\r\nENDSCAN\r\n"
        "SET FILTER TO\r\nSET RELATION TO\r\n");
    EXPECT_EQ(text("gcSeen"), "A1=Smith;A3=Smith;");
}

TEST_F(InterpData, QueriesIntoCursorsAndArrays)
{
    for (const char* n :
         {"gnTally", "gcAlias", "gcFirst", "gnWidth", "gnRows", "gcCell", "gcNone", "gcFilter", "gnDistinct"})
        g.setPublic(n, Value());
    // The filter on cst would leave only row 1, yet the first query returns rows 2 and 3. ORDER BY
    // 2 means the second column, and descending puts SMITH before BROWN. The result cursor becomes
    // the current area, which ALIAS() and FSIZE() then read.
    run("USE (lcCst) IN 4 ALIAS cst\r\n"
        "SET FILTER TO n_id = '1' IN cst\r\n"
        "SELECT 1\r\n"
        "SELECT n_id, UPPER(name) AS uname FROM cst WHERE n_id > '1' ORDER BY 2 DESC INTO CURSOR _curtemp\r\n"
        "gnTally = _TALLY\r\n"
        "gcAlias = ALIAS()\r\n"
        "gcFirst = ALLTRIM(_curtemp.uname)\r\n"
        "gnWidth = FSIZE('n_id')\r\n"
        "SELECT * FROM cst INTO ARRAY laAll\r\n"
        "gnRows = ALEN(laAll, 1)\r\n"
        "gcCell = ALLTRIM(laAll[3, 2])\r\n"
        "SELECT name FROM cst WHERE n_id = 'none' INTO ARRAY laNone\r\n"
        "gcNone = TYPE('laNone')\r\n"
        "SELECT DISTINCT 'same' AS k FROM cst INTO ARRAY laOne\r\n"
        "gnDistinct = ALEN(laOne, 1)\r\n"
        "SELECT cst\r\ngcFilter = FILTER()\r\n");
    EXPECT_EQ(num("gnTally"), 2);
    EXPECT_EQ(text("gcAlias"), "_CURTEMP");
    EXPECT_EQ(text("gcFirst"), "SMITH");
    EXPECT_EQ(num("gnWidth"), 6);
    EXPECT_EQ(num("gnRows"), 3); // the area's filter is not the query's
    EXPECT_EQ(text("gcCell"), "Smith");
    // A query without rows does not create its array, so the name stays undefined.
    EXPECT_EQ(text("gcNone"), "U");
    EXPECT_EQ(num("gnDistinct"), 1);
    // The queries leave the filter of the area in place, and FILTER() gives back its text.
    EXPECT_EQ(text("gcFilter"), "n_id = '1'");
    EXPECT_THROW(run("SELECT a.x FROM cst a, hdr b INTO CURSOR c"), RuntimeError); // no field x
    g.setPublic("gnGroups", Value());
    run("SELECT name, COUNT(*) AS cnt FROM cst GROUP BY name ORDER BY cnt DESC INTO CURSOR byname\r\n"
        "gnGroups = _TALLY\r\n");
    EXPECT_EQ(num("gnGroups"), 3); // grouped queries run from stored code too
    EXPECT_THROW(run("SELECT * FROM '/etc/passwd' INTO CURSOR x"), RuntimeError); // stored code stays inside
}

TEST_F(InterpData, FilesStayBelowTheProgramFolder)
{
    EXPECT_THROW(run("USE nosuch"), RuntimeError);
    try {
        run("USE ..\\outside\\cst");
        // Reached only if the command was accepted. The try block is there to check the error
        // number as well as the throw.
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidPath);
    }
    try {
        // The table opens normally from inside the folder, so the error can only come from the
        // target of COPY TO.
        run("USE (lcCst)\r\nCOPY TO /tmp/kw_copy_leak");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidPath);
    }
}

// RLOCK(), LOCK(), FLOCK() and UNLOCK on a shared table of which another
// open (another program, or here another set of work areas) holds row 2.
TEST_F(InterpData, LocksOfASharedTable)
{
    for (const char* n : {"glRow2", "glRow1", "glFile", "glLock", "glAfter", "glOwn"})
        g.setPublic(n, Value());
    WorkAreas other;
    AreaOpenOptions shared;
    shared.mode = OpenMode::Shared;
    // The other set must hold row 2 before the program runs, as the refusals below depend on it.
    ASSERT_TRUE(other.open(1, QDir(dir.path()).filePath("cst.dbf").toStdString(), "cst", shared).lockRecord(2));
    // RLOCK() on row 2 fails because the other open holds it, and FLOCK() fails because a file
    // lock cannot be had while another holds a row. Row 1 is free and gets locked by number and
    // alias. LOCK(1) names area 1 and locks its current row 3, which allows the REPLACE.
    run("USE cst SHARED\r\n"
        "GO 2\r\n"
        "glRow2 = RLOCK()\r\n"
        "glRow1 = RLOCK(\"1\", \"cst\")\r\n"
        "glFile = FLOCK()\r\n"
        "GO 3\r\n"
        "glLock = LOCK(1)\r\n"
        "REPLACE name WITH \"Smythe\"");
    EXPECT_FALSE(g.get("glRow2").logical());
    EXPECT_TRUE(g.get("glRow1").logical());
    EXPECT_FALSE(g.get("glFile").logical());
    EXPECT_TRUE(g.get("glLock").logical());
    EXPECT_TRUE(areas.current().recordLocked(3));
    EXPECT_FALSE(areas.current().recordLocked(1)); // one row lock a table
    // Changing one row reports the row as in use, while DELETE ALL concerns the whole table and
    // reports the file.
    EXPECT_EQ(errorOf([&] { run("GO 2\r\nREPLACE name WITH \"Brownie\""); }), err::RecordInUse);
    EXPECT_EQ(errorOf([&] { run("DELETE ALL"); }), err::FileInUse);
    run("UNLOCK IN cst");
    EXPECT_FALSE(areas.current().recordLocked(3));
    other.closeAll();
    // With the other open gone, FLOCK() succeeds and covers the REPLACE on row 2. The last FLOCK()
    // shows that the table can be locked again after UNLOCK ALL.
    run("glFile = FLOCK(\"cst\")\r\nGO 2\r\nREPLACE name WITH \"Brownie\"\r\nUNLOCK ALL\r\nglAfter = FLOCK()");
    EXPECT_TRUE(g.get("glFile").logical());
    EXPECT_TRUE(g.get("glAfter").logical());
    // The first UNLOCK gives up the file lock left by the run before. UNLOCK RECORD 2 then
    // releases just the row lock taken here.
    run("UNLOCK\r\nGO 2\r\nglOwn = RLOCK()\r\nUNLOCK RECORD 2");
    EXPECT_TRUE(g.get("glOwn").logical());
    EXPECT_FALSE(areas.current().recordLocked(2));
    EXPECT_EQ(areas.current().value("NAME").text().substr(0, 7), "Brownie");
    // Exclusive: every lock is there already.
    run("USE cst EXCLUSIVE\r\nglOwn = RLOCK() AND FLOCK() AND LOCK(\"3\", 1)");
    EXPECT_TRUE(g.get("glOwn").logical());
    // Asks for two rows at once, which is refused as an argument because a table holds one row
    // lock at a time.
    EXPECT_EQ(errorOf([&] { run("glOwn = RLOCK(\"1,2\", 1)"); }), err::InvalidArgument);
}

TEST_F(InterpData, SetReprocess)
{
    // A lone -1 means to retry forever, but it is refused as a number of seconds, as is a value
    // below -1.
    struct Case {
        const char* command;
        int reprocess;
        bool seconds;
        int error;
    } cases[] = {
        {"SET REPROCESS TO 5", 5, false, 0},
        {"SET REPROCESS TO 3 SECONDS", 3, true, 0},
        {"SET REPROCESS TO AUTOMATIC", kReprocessAutomatic, false, 0},
        {"SET REPROCESS TO -1", kReprocessForever, false, 0},
        {"SET REPROCESS TO 0", 0, false, 0},
        {"SET REPROCESS TO -3", 0, false, err::InvalidArgument},
        {"SET REPROCESS TO -1 SECONDS", 0, false, err::InvalidArgument},
        {"SET REPROCESS TO", 0, false, err::Syntax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Set back before each case, so that a refused command is seen to leave both settings
        // untouched.
        settings().reprocess = 0;
        settings().reprocessSeconds = false;
        EXPECT_EQ(errorOf([&] { run(c.command); }), c.error);
        EXPECT_EQ(settings().reprocess, c.reprocess);
        EXPECT_EQ(settings().reprocessSeconds, c.seconds);
    }
}

// A field's text read from the current row is kept as its own copy: the
// row changing or the pointer moving on afterwards leaves what was kept alone.
TEST_F(InterpData, TextsKeptBeyondTheirRowStayIntact)
{
    for (const char* n : {"gcKept", "gcMixed", "gcPiece", "gaKept"})
        g.setPublic(n, Value());
    // Mover changes the current row and then moves on, in the middle of an expression that has
    // already read name. For gcMixed, Adams is read on row 1 before Mover overwrites it and skips
    // to row 2. For gcPiece, Brow is read on row 2 before Mover does the same there and skips to
    // row 3. The array elements and the inserted row are also taken before any of these changes.
    run("USE (lcCst) IN 3 ALIAS cst\r\n"
        "CREATE CURSOR out (name C(20))\r\n"
        "SELECT cst\r\n"
        "GO 1\r\n"
        "gcKept = name\r\n"
        "DIMENSION gaKept(2)\r\n"
        "gaKept(1) = name\r\n"
        "gaKept(2) = IIF(.T., LEFT(name, 3), '')\r\n"
        "INSERT INTO out (name) VALUES (cst.name)\r\n"
        "gcMixed = name + Mover()\r\n"
        "gcPiece = LEFT(name, 4) + Mover()\r\n"
        "GO 3\r\n"
        "REPLACE name WITH 'Overwritten'\r\n"
        "RETURN\r\n"
        "FUNCTION Mover\r\n"
        "REPLACE name WITH 'Changed'\r\n"
        "SKIP\r\n"
        "RETURN '|'\r\n");
    EXPECT_EQ(text("gcKept"), "Adams               ");
    // DIMENSION turned the public variable itself into an array, and its elements count from 1.
    const Value arr = g.get("gaKept");
    ASSERT_TRUE(arr.isArray());
    EXPECT_EQ(arr.arrayRef()->element(1).text(), "Adams               ");
    EXPECT_EQ(arr.arrayRef()->element(2).text(), "Ada");
    EXPECT_EQ(text("gcMixed"), "Adams               |");
    EXPECT_EQ(text("gcPiece"), "Brow|"); // the row Mover left current, read before its next move
    std::vector<Value> none;
    // The cursor is still open from the run before. Its row must hold the name as it was when
    // inserted, not the Changed now in row 1 of cst.
    EXPECT_EQ(in.runProgram("SELECT out\r\nGO 1\r\nRETURN out.name\r\n", none, "DATAPRG2").text(),
              "Adams               ");
}

// A comparison reads a piece of a field without building it: it must agree
// with the piece the function builds.
TEST_F(InterpData, PiecesComparedInPlaceAgreeWithTheFunctions)
{
    // Two leading blanks, one inside and twelve trailing in a field of 20, so that LTRIM, RTRIM
    // and ALLTRIM each give a different text.
    run("USE (lcCst) IN 3 ALIAS cst\r\nSELECT cst\r\nGO 1\r\nREPLACE name WITH '  Ada ms'\r\n");
    // Many of the arguments lie on or past an edge: SUBSTR(name, 19, 9) has only two characters
    // left to take, SUBSTR(name, 21) starts after the last one, and some lengths are zero,
    // negative or fractional.
    for (const char* piece :
         {"LEFT(name, 4)",       "LEFT(name, 0)",       "LEFT(name, -2)",      "LEFT(name, 99)",
          "LEFT(name, 2.7)",     "RIGHT(name, 14)",     "RIGHT(name, 0)",      "RIGHT(name, 40)",
          "SUBSTR(name, 3)",     "SUBSTR(name, 3, 4)",  "SUBSTR(name, 21)",    "SUBSTR(name, 99, 2)",
          "SUBSTR(name, 2, 0)",  "SUBSTR(name, 2, -1)", "SUBSTR(name, 19, 9)", "RTRIM(name)",
          "TRIM(name)",          "LTRIM(name)",         "ALLTRIM(name)",       "LEFTC(name, 3)",
          "SUBSTRC(name, 1, 5)", "RIGHTC(name, 2)"}) {
        const std::string p = piece;
        // Assigning the piece to a variable first makes the function build it as a text of its
        // own, which gives the right operand for both comparisons below.
        const Value v = run("lcBuilt = " + p + "\r\nRETURN lcBuilt\r\n");
        ASSERT_TRUE(v.isCharacter()) << p;
        g.setPublic("gcPiece", v);
        for (const char* op : {"==", "=", "<", ">=", "$"}) {
            const std::string cmp = p + " " + op + " gcPiece";
            const Value inPlace = run("RETURN " + cmp + "\r\n");
            // Adding an empty text leaves the contents alone but makes the left operand a built
            // value, so this run takes the ordinary path that the in-place one must agree with.
            const Value built = run("RETURN (" + p + " + '') " + op + " gcPiece\r\n");
            EXPECT_TRUE(inPlace.sameAs(built)) << cmp;
        }
    }
    // Bad arguments must raise the function's own errors in a comparison too: a start of 0 is out
    // of range, and a text cannot be a length.
    EXPECT_EQ(errorOf([&] { run("RETURN SUBSTR(name, 0, 2) == 'x'\r\n"); }), err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { run("RETURN LEFT(name, 'x') == 'x'\r\n"); }), err::DataTypeMismatch);
}

TEST(InterpDataMissing, WithoutWorkAreasDataCommandsAreNotAvailable)
{
    Globals g;
    ProcedureRegistry reg;
    // setWorkAreas is not called here. Each of these commands must then end in NotAvailable, the
    // queries and ALTER TABLE included; a line that returns normally fails the test.
    Interpreter in(g, reg);
    for (const char* line : {"SELECT 1", "GO TOP", "REPLACE x WITH 1", "SET ORDER TO TAG x", "COUNT TO n",
                             "SELECT a FROM b INTO CURSOR c", "ALTER TABLE x ADD COLUMN y C(1)"}) {
        try {
            in.runLines(line);
            ADD_FAILURE() << line;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::NotAvailable) << line;
        }
    }
}

} // namespace
} // namespace kwtest
