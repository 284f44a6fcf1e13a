// Work areas, aliases and the record pointer.
#include "wa_fixture.h"

namespace kwtest {
namespace {

// Checks how tables are opened into numbered areas, found by alias and walked with the record
// pointer. The selected area and each table's pointer are separate state: an area can be selected
// with no table in it, and moving a pointer needs no selection. Both ends of a table are positions
// of their own, with the end of the file one past the last record.
class WaNavigation : public WaTest {};

TEST_F(WaNavigation, AreasAliasesAndSelection)
{
    const std::string cst = makeCustomers({{"1", "Ann"}});
    areas.open(1008, cst);
    EXPECT_TRUE(areas.used(1008));
    EXPECT_EQ(areas.at(1008).alias(), "CST");
    // The alias comes from the file name in upper case, and lookups ignore case.
    EXPECT_EQ(areas.areaOf("cst"), 1008);
    EXPECT_EQ(areas.lowestFree(), 1);

    // The same alias in another area is refused; another alias is fine.
    EXPECT_RT_ERROR(areas.open(7, cst, "CST"), err::AliasInUse);
    areas.select("Cst");
    EXPECT_EQ(areas.selected(), 1008);
    EXPECT_RT_ERROR(areas.select("nope"), err::AliasNotFound);
    // An empty area may be selected by number; the error comes only when its table is asked for.
    areas.select(2099);
    EXPECT_EQ(areas.selected(), 2099);
    EXPECT_RT_ERROR(areas.current(), err::NoTableOpen);

    // Opening into an occupied area closes what was there.
    const std::string hdr = makeOrders({});
    areas.open(1008, hdr, "hdr");
    // areaOf gives 0 for an alias that is not open.
    EXPECT_EQ(areas.areaOf("cst"), 0);
    EXPECT_EQ(areas.at(1008).alias(), "HDR");

    areas.open(5, cst, "c5", {OpenMode::Shared});
    // Shared mode does not help here: one file may not be open in two areas of the same set.
    EXPECT_RT_ERROR(areas.open(3, cst, "again", {OpenMode::Shared}), err::FileOpenElsewhere);
    areas.open(5, cst, "c5b", {OpenMode::Shared}); // reopening in its own area is fine
    const std::string other = path("sub");
    QDir().mkpath(QString::fromStdString(other));
    QFile::copy(QString::fromStdString(cst), QString::fromStdString(other + "/x.dbf"));
    areas.open(6, other + "/x.dbf");
    // Closes areas 5 and 1008, whose tables lie directly in the folder. Area 6 stays open because
    // its table is one level down.
    areas.closeFolder(dir.path().toStdString());
    EXPECT_EQ(areas.openAreas(), std::vector<int>{6});
    areas.closeAll();
    EXPECT_TRUE(areas.openAreas().empty());
}

TEST_F(WaNavigation, PointerMovesAndEnds)
{
    WorkArea& a = areas.open(1, makeCustomers({{"1", "A"}, {"2", "B"}, {"3", "C"}, {"4", "D"}}));
    EXPECT_EQ(a.recno(), 1u);
    EXPECT_FALSE(a.eof());
    a.skip(2);
    EXPECT_EQ(a.recno(), 3u);
    a.skip(-1);
    EXPECT_EQ(a.recno(), 2u);
    a.skip(-5); // past the top: on the first row, at the beginning
    EXPECT_TRUE(a.bof());
    EXPECT_EQ(a.recno(), 1u);
    // The first skip past the top only sets bof; a further one from there is the error. The end of
    // the file works the same way below.
    EXPECT_RT_ERROR(a.skip(-1), err::BeginningOfFile);
    a.goBottom();
    EXPECT_EQ(a.recno(), 4u);
    a.skip(1);
    EXPECT_TRUE(a.eof());
    EXPECT_EQ(a.recno(), 5u);
    EXPECT_RT_ERROR(a.skip(1), err::EndOfFile);
    // The blank row at the end reads blank values.
    EXPECT_EQ(a.value("NAME").text(), std::string(20, ' '));
    a.skip(-1);
    EXPECT_EQ(a.recno(), 4u);
    a.go(2);
    EXPECT_EQ(a.value("N_ID").text(), "2     ");
    EXPECT_RT_ERROR(a.go(9), err::RecordOutOfRange);
    EXPECT_RT_ERROR(a.value("MISSING"), err::FieldNotFound);
}

TEST_F(WaNavigation, DeletedRowsHiddenOnlyWhileTheSwitchIsOn)
{
    WorkArea& a = areas.open(1, makeCustomers({{"1", "A"}, {"2", "B"}, {"3", "C"}}));
    a.go(1);
    a.setDeleted(true);
    a.go(3);
    a.setDeleted(true);
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{1, 2, 3}));
    // The deletion marks were already there; only the switch changes what the walk shows.
    settings().deleted = true;
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2}));
    a.goBottom();
    EXPECT_EQ(a.recno(), 2u);
    EXPECT_EQ(a.reccount(), 3u); // deleted rows still count
    EXPECT_EQ(countRows(a, ScanScope::all()), 1u);
    a.go(2);
    a.setDeleted(true);
    a.goTop();
    // With every row hidden the table behaves like an empty one and stands at both ends.
    EXPECT_TRUE(a.eof());
    EXPECT_TRUE(a.bof());
}

TEST_F(WaNavigation, SelectionGuardPutsAreaAndRowBack)
{
    WorkArea& a = areas.open(3, makeCustomers({{"1", "A"}, {"2", "B"}, {"3", "C"}}));
    areas.select(3);
    a.go(2);
    {
        // The guard acts when its block ends, undoing both the selection and the move to the
        // bottom.
        SelectionGuard keep(areas);
        areas.select(40);
        a.goBottom();
    }
    EXPECT_EQ(areas.selected(), 3);
    EXPECT_EQ(a.recno(), 2u);
    a.go(3);
    {
        SelectionGuard keep(areas);
        a.go(3);
        a.setDeleted(true);
        a.pack(); // the row is gone: the pointer stays where the pack left it
    }
    EXPECT_EQ(a.recno(), 1u);
}

TEST_F(WaNavigation, EmptyTableIsAtBothEnds)
{
    WorkArea& a = areas.open(1, makeCustomers({}));
    EXPECT_TRUE(a.eof());
    EXPECT_TRUE(a.bof());
    // Record 1 is the end of an empty table and also the first row once one is added, so only eof
    // tells the two apart.
    EXPECT_EQ(a.recno(), 1u);
    a.appendBlank();
    EXPECT_EQ(a.recno(), 1u);
    EXPECT_FALSE(a.eof());
    a.replace("NAME", C("New"));
    a.goTop();
    EXPECT_EQ(a.value("NAME").text().substr(0, 3), "New");
}

} // namespace
} // namespace kwtest
