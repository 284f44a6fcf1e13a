// The tagged rows of the current list: counted, asked about, and the export
// flag of the records behind them.
#include "core/startup/startup_runtime.h"
#include "core/vendor_setup/vendor_setup_fixture.h"
#include "orders/export_flags/export_flags.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Checks how the tagged rows of a list drive the export flags of order records. A test first
// builds a list, either as an array or as a cursor, and publishes where it is and what its marker
// looks like in public variables. It then puts a small order table into a work area, runs the
// function under test and reads the flags back record by record. The functions find the list
// through those public variables, so the variables have to be set before the call.
class ExportFlags : public VendorSetupTest {
protected:
    kw::rt::Globals& globals() { return kw::core::programRuntime().globals; }
    void set(const std::string& name, const Value& v) { globals().setPublic(name, v); }
    double number(const std::string& name) { return globals().get(name).number(); }
    static kw::rt::FieldDef def(const char* name, char type, int width)
    {
        kw::rt::FieldDef f;
        f.name = name;
        f.type = type;
        f.width = width;
        return f;
    }
    // The current list as an array: column 1 text, 2 record number, 3 key.
    void arrayList(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        auto& g = globals();
        g.dimension("xxtst", static_cast<int>(rows.size()), 3, kw::rt::VarScope::Public);
        for (size_t r = 0; r < rows.size(); ++r) {
            const int row = static_cast<int>(r + 1);
            g.setElement("xxtst", row, 1, Value::character(rows[r].first));
            // Column 2 is the row's own position, so tagged row 2 points at record 2 when a table
            // is matched by record number.
            g.setElement("xxtst", row, 2, Value::numeric(row, 0));
            g.setElement("xxtst", row, 3, Value::character(rows[r].second));
        }
        set("arr", Value::character("xxtst"));
        set("intocursor", Value::logical(false));
        set("marker", Value::character("->"));
        set("marklen", Value::numeric(2, 0));
    }
    // A table of o_id and export rows in a work area of its own.
    kw::rt::WorkArea& orderTable(int area, const std::vector<std::string>& keys, bool exported)
    {
        // The area may still hold a table, so it is closed before the new cursor is put there.
        if (kw::rt::workAreas().used(area))
            kw::rt::workAreas().close(area);
        std::vector<std::vector<Value>> rows;
        // Every record starts with the same flag. Passing true lets a test see that flags left
        // from before are cleared as well as new ones set.
        for (const std::string& k : keys)
            rows.push_back({Value::character(k), Value::logical(exported)});
        return kw::rt::cursorFromRows(kw::rt::workAreas(), area, "tst" + std::to_string(area),
                                      {def("O_ID", 'C', 9), def("EXPORT", 'L', 1)}, rows);
    }
    static std::vector<bool> flags(kw::rt::WorkArea& w)
    {
        std::vector<bool> out;
        // The walk leaves the record pointer at end of file, so a caller that needs a current
        // record must position it again.
        for (w.goTop(); !w.eof(); w.skip(1))
            out.push_back(w.value("export").logical());
        return out;
    }
};

TEST_F(ExportFlags, CountsTheTaggedRowsOfAnArrayAndACursor)
{
    // Only A and C count. The marker in " ->D" follows a blank, and a row is tagged only when its
    // text begins with the marker.
    arrayList({{"->A", "K1"}, {"B", "K2"}, {"->C", "K3"}, {" ->D", "K4"}});
    EXPECT_EQ(kw::orders::expotagged(), 2);
    EXPECT_EQ(kw::core::callProcedure("expotagged").number(), 2);

    std::vector<std::vector<Value>> rows;
    for (const char* t : {"->X", "Y", "->Z", "->W"})
        rows.push_back({Value::character(t), Value::numeric(1, 0), Value::character("")});
    // The cursor has the same column order as the array, with the tagged text in its first field.
    // X, Z and W carry the marker, which makes 3.
    kw::rt::cursorFromRows(kw::rt::workAreas(), 1050, "ctmptst",
                           {def("F1", 'C', 10), def("F2", 'N', 5), def("F3", 'C', 9)}, rows);
    set("arr", Value::character("ctmptst"));
    set("intocursor", Value::logical(true));
    EXPECT_EQ(kw::orders::expotagged(), 3);
}

TEST_F(ExportFlags, FlagsTheRecordsBehindTheTaggedRows)
{
    // Orders by key, any other table by record number; old flags go.
    arrayList({{"B", "K1"}, {"->A", "K2"}, {"->C", "K3"}});
    // K2 and K3 are tagged and sit in records 3 and 1. Matching by record number would have
    // flagged records 2 and 3 instead, so the differing order tells the two ways apart.
    kw::rt::WorkArea& hdr = orderTable(9, {"K3", "K1", "K2", "K9"}, true);
    set("wa", Value::numeric(9, 0));
    kw::orders::expotrue();
    EXPECT_EQ(flags(hdr), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(kw::rt::workAreas().selected(), 9);

    // None of these keys occurs in the list, so the flags can only come from column 2, which names
    // records 2 and 3.
    kw::rt::WorkArea& other = orderTable(30, {"x", "y", "z", "w"}, true);
    set("wa", Value::numeric(30, 0));
    kw::orders::expotrue();
    EXPECT_EQ(flags(other), (std::vector<bool>{false, true, true, false}));
}

TEST_F(ExportFlags, ChildTableAnswersWhetherAnyRowIsFlagged)
{
    // K2 stands twice because a child table can hold several rows for one order, and both must be
    // flagged.
    kw::rt::WorkArea& child = orderTable(360, {"K2", "K1", "K2"}, true);
    arrayList({{"->A", "K2"}, {"B", "K1"}});
    EXPECT_TRUE(kw::orders::expotrue2(360));
    EXPECT_EQ(flags(child), (std::vector<bool>{true, false, true}));

    // With no row tagged the answer is false, and the flags set by the first call must be gone.
    arrayList({{"A", "K2"}, {"B", "K1"}});
    EXPECT_FALSE(kw::orders::expotrue2(360));
    EXPECT_EQ(flags(child), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(kw::rt::workAreas().selected(), 360);
}

TEST_F(ExportFlags, AsksWithTheCountOfEveryStepthRow)
{
    const struct {
        int step;
        int answer;
        // The trailing blank in the one-order fragment keeps it from matching the plural "orders".
        const char* text; // fragment of the question
        double oc;
    } cases[] = {
        {1, 6, "the 3 tagged orders", 1},
        {2, 6, "the tagged order ", 1}, // rows 1 and 3: only row 1 is tagged
        {1, 7, "the 3 tagged orders", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        arrayList({{"->A", "K1"}, {"->B", "K2"}, {"C", "K3"}, {"->D", "K4"}});
        ui_->expectBox(c.answer, c.text);
        kw::orders::expoyesno(c.step, false);
        EXPECT_EQ(number("oc"), c.oc);
        // The count is public only while the question is being asked and must not outlive the
        // call.
        EXPECT_FALSE(globals().exists("gnnumberoftagged"));
    }
}

} // namespace
} // namespace kw::test
