// The availability figures of the working lines on the demo installation,
// through AVL_RECS and AVL_REC: per size from the product availability's
// style-colour rows of the order's season group when there is such a
// table (open, or named by the table dictionary), several records adding
// up; nothing - and no figure left from before - without one, as on the
// demo, whose availability is the catalog's flags alone.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

constexpr int kAvailability = 55;

struct Figures {
    std::vector<int> available, backorder;
    int records = 0;
    bool operator==(const Figures&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Figures& f)
{
    os << f.records << " records, available";
    for (int v : f.available)
        os << ' ' << v;
    os << ", backorder";
    for (int v : f.backorder)
        os << ' ' << v;
    return os;
}

class AvailabilityRecords : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::xxopen(kw::core::kWorkingLinesArea);
        // The navy polo in every size, the ivory towel as the day's import
        // leaves it (size 2 only) and a product the catalog does not have,
        // each still carrying figures of an earlier availability.
        const struct {
            const char *line, *style, *colour;
        } products[] = {{"_X0001", "PLO100", "NAV"}, {"_X0003", "TWL200", "IVR"}, {"_X0099", "NOSUCH", "ZZZ"}};
        for (const auto& p : products) {
            kw::rt::WorkArea& itt = lines();
            itt.appendBlank();
            itt.replace("ZORD", text("2"));
            itt.replace("X_ID", text(p.line));
            itt.replace("SCODE", text(p.style));
            itt.replace("CCODE", text(p.colour));
            for (int i = 1; i <= 5; ++i) {
                itt.replace("WZ" + std::to_string(i), num(7));
                itt.replace("EZ" + std::to_string(i), num(3));
            }
            itt.replace("NOAVRECS", num(2));
        }
        lines().flush();
    }
    static Value text(const std::string& s) { return Value::character(s); }
    static Value num(double v) { return Value::numeric(v, 0); }
    static kw::rt::WorkArea& lines() { return kw::rt::workAreas().at(kw::core::kWorkingLinesArea); }

    // Rows of a product availability with quantities for sizes 1-5.
    struct Row {
        const char* season;
        const char* style;
        const char* colour;
        const char* type;
        std::vector<int> available, backorder;
    };
    std::string availabilityTable(const std::string& nativePath, const std::vector<Row>& rows)
    {
        std::vector<kw::rt::FieldDef> fields = {field("GROUP1", 'C', 10), field("SCODE", 'C', 10),
                                                field("CCODE", 'C', 6),   field("DCODE", 'C', 6),
                                                field("TYPE", 'C', 1),    field("AVB_EXCLUD", 'L')};
        for (const char* kind : {"WZ", "EZ"})
            for (int i = 1; i <= 5; ++i)
                fields.push_back(field(kind + std::to_string(i), 'N', 6));
        std::vector<std::vector<Value>> values;
        for (const Row& r : rows) {
            std::vector<Value> v = {text(r.season), text(r.style), text(r.colour), text(""), text(r.type),
                                    Value::logical(false)};
            for (const std::vector<int>* q : {&r.available, &r.backorder})
                for (int i = 0; i < 5; ++i)
                    v.push_back(num(i < static_cast<int>(q->size()) ? (*q)[static_cast<size_t>(i)] : 0));
            values.push_back(v);
        }
        makeTable(nativePath, fields, values);
        return nativePath;
    }
    void openAvailability(const std::vector<Row>& rows)
    {
        kw::rt::workAreas().open(kAvailability, availabilityTable(home_ + "/qelavb.dbf", rows), "avb");
    }
    // The two warehouses' polo rows, a style row and another season's.
    const std::vector<Row> stock = {
        {"SP27", "PLO100", "NAV", "2", {5, 5, 0, 2, 0}, {0, 0, 4, 0, 0}},
        {"SP27", "PLO100", "NAV", "2", {1, 0, 0, 0, 0}, {}},
        {"SP27", "PLO100", "", "1", {99, 99, 99, 99, 99}, {}},
        {"FA26", "PLO100", "NAV", "2", {50, 0, 0, 0, 0}, {}},
        {"SP27", "TWL200", "IVR", "2", {0, 4, 0}, {0, 0, 6}},
    };

    static Figures figures(uint32_t row)
    {
        kw::rt::WorkArea& itt = lines();
        itt.go(row);
        Figures f;
        for (int i = 1; i <= 5; ++i) {
            f.available.push_back(static_cast<int>(itt.value("WZ" + std::to_string(i)).number()));
            f.backorder.push_back(static_cast<int>(itt.value("EZ" + std::to_string(i)).number()));
        }
        f.records = static_cast<int>(itt.value("NOAVRECS").number());
        return f;
    }
    static void refreshAll()
    {
        kw::rt::workAreas().select(1);
        qel::callHook("AVL_RECS");
        EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kWorkingLinesArea);
    }
    static inline const Figures none{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0};
};

TEST_F(AvailabilityRecords, TheDemoHasNoRecordsSoEveryLineHasNoFigures)
{
    kw::core::DictionaryRow row;
    EXPECT_FALSE(kw::core::dictionaryRow(kAvailability, row)) << "the demo has no product availability";
    refreshAll();
    for (uint32_t r = 1; r <= 3; ++r)
        EXPECT_EQ(figures(r), none) << "line " << r;
    EXPECT_FALSE(kw::rt::workAreas().used(kAvailability));
}

TEST_F(AvailabilityRecords, FiguresPerSizeFromTheProductAvailability)
{
    openAvailability(stock);
    const struct {
        const char* season;
        Figures polo, towel;
    } cases[] = {
        {"SP27", {{6, 5, 0, 2, 0}, {0, 0, 4, 0, 0}, 2}, {{0, 4, 0, 0, 0}, {0, 0, 6, 0, 0}, 1}},
        {"FA26", {{50, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1}, none},
        // An order without its season group yet sees every group.
        {"", {{56, 5, 0, 2, 0}, {0, 0, 4, 0, 0}, 3}, {{0, 4, 0, 0, 0}, {0, 0, 6, 0, 0}, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("season ") + c.season);
        kw::core::setPublic("oxseagrp", text(c.season));
        refreshAll();
        EXPECT_EQ(figures(1), c.polo) << "available";
        EXPECT_EQ(figures(2), c.towel) << "partly available";
        EXPECT_EQ(figures(3), none) << "unknown";
    }
    EXPECT_TRUE(kw::rt::workAreas().used(kAvailability)) << "a table held open stays open";
}

TEST_F(AvailabilityRecords, OneLineByTheValuesItsCallerSet)
{
    openAvailability(stock);
    kw::core::setPublic("oxseagrp", text("SP27"));
    // The caller names the line by its global values; only that line changes.
    kw::core::setPublic("scode", text("TWL200"));
    kw::core::setPublic("ccode", text("IVR"));
    lines().go(2);
    qel::callHook("AVL_REC");
    EXPECT_EQ(figures(2), (Figures{{0, 4, 0, 0, 0}, {0, 0, 6, 0, 0}, 1}));
    EXPECT_EQ(figures(1).records, 2) << "the other lines keep theirs";
    EXPECT_EQ(figures(3).records, 2);
}

TEST_F(AvailabilityRecords, RowsWithoutQuantitiesAreNoRecords)
{
    // The availability as the exclusion markers use it: no quantity columns.
    kw::rt::workAreas().close(kAvailability);
    makeTable(home_ + "/qelavb.dbf",
              {field("GROUP1", 'C', 10), field("SCODE", 'C', 10), field("CCODE", 'C', 6), field("DCODE", 'C', 6),
               field("TYPE", 'C', 1), field("AVB_EXCLUD", 'L')},
              {{text("SP27"), text("PLO100"), text("NAV"), text(""), text("2"), Value::logical(false)}});
    kw::rt::workAreas().open(kAvailability, home_ + "/qelavb.dbf", "avb");
    kw::core::setPublic("oxseagrp", text("SP27"));
    refreshAll();
    EXPECT_EQ(figures(1), none);
}

TEST_F(AvailabilityRecords, AnInstallationThatShipsTheTableHasItOpenedForTheLine)
{
    // The dictionary names the table in the vendor folder; nobody holds it open.
    availabilityTable(home_ + "/data/QEL/yyprdavl.dbf", stock);
    kw::core::DictionaryRow probe;
    kw::core::dictionaryRow(kw::core::kWorkingLinesArea, probe);
    kw::rt::WorkArea& db1 = kw::rt::workAreas().at(kw::core::kDictionaryArea);
    db1.appendBlank();
    db1.replace("WA", num(kAvailability));
    db1.replace("AL", text("avb"));
    db1.replace("DB", text("yyprdavl"));
    db1.replace("DL", num(1));
    db1.flush();
    kw::core::setPublic("oxseagrp", text("SP27"));
    refreshAll();
    EXPECT_EQ(figures(1), (Figures{{6, 5, 0, 2, 0}, {0, 0, 4, 0, 0}, 2}));
    EXPECT_EQ(figures(3), none);
    EXPECT_FALSE(kw::rt::workAreas().used(kAvailability)) << "closed again after each line";
}

} // namespace
} // namespace kw::test
