// Whether a date cell of the QEL size run may be entered, asked through the
// date-cell hook: only the line's ship date, on an item row of an unsent
// order whose working table has that column.
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Asks the IWDATE hook whether a date cell may be entered, over a small working table made for the
// purpose. lines() builds the table with or without the DTL_SDATE column and must run before
// editable(), which moves to a row and passes the cell number to the hook. Each test also sets
// o_notsent, the third thing the answer depends on besides the row and the column.
class QelDateCells : public DemoRuntimeTest {
protected:
    void lines(bool withDate)
    {
        const std::string path = home_ + (withDate ? "/qeldated.dbf" : "/qelplain.dbf");
        std::vector<kw::rt::FieldDef> fields = {field("ZORD", 'C', 1)};
        if (withDate)
            fields.push_back(field("DTL_SDATE", 'D'));
        std::vector<std::vector<Value>> rows;
        // Row numbers equal the zord kinds: row 1 has zord 1, row 2 is the item row and row 3 the
        // subtotal row.
        for (const char* kind : {"1", "2", "3"}) {
            rows.push_back({Value::character(kind)});
            // Each row needs as many values as there are fields, so the date value is added under
            // the same condition as the column.
            if (withDate)
                rows.back().push_back(Value::date(0));
        }
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        makeTable(path, fields, rows);
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
    }
    bool editable(uint32_t row, const Value& n)
    {
        // The row is not passed to the hook, so it has to be the current one before the call.
        kw::rt::workAreas().at(kw::core::kWorkingLinesArea).go(row);
        std::vector<Value> args = {n};
        const Value answer = qel::callHook("IWDATE", args);
        EXPECT_TRUE(answer.isLogical());
        // An answer of another type fails the test above and then counts as a refusal, without
        // being read as a logical.
        return answer.isLogical() && answer.logical();
    }
};

TEST_F(QelDateCells, OnlyTheShipDateOfAnItemRowOfAnUnsentOrder)
{
    lines(true);
    kw::core::setPublic("o_notsent", Value::logical(true));
    const struct {
        uint32_t row;
        Value n;
        bool editable;
        const char* why;
    } cases[] = {
        {2, Value::numeric(1, 0), true, "the ship date of an item row"},
        {1, Value::numeric(1, 0), false, "a size-label row"},
        {3, Value::numeric(1, 0), false, "a subtotal row"},
        {2, Value::numeric(2, 0), false, "no second date column"},
        {2, Value::numeric(0, 0), false, "no cell 0"},
        {2, Value::logical(false), false, "no cell number"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editable(c.row, c.n), c.editable) << c.why;

    // Row 2 with cell 1 was accepted in the table above, so the sent order alone accounts for this
    // refusal.
    kw::core::setPublic("o_notsent", Value::logical(false));
    EXPECT_FALSE(editable(2, Value::numeric(1, 0))) << "a sent order";
}

TEST_F(QelDateCells, ATableWithoutTheDateColumnRefuses)
{
    lines(false);
    kw::core::setPublic("o_notsent", Value::logical(true));
    // The row, cell and unsent order that are accepted when the column exists.
    EXPECT_FALSE(editable(2, Value::numeric(1, 0)));
}

} // namespace
} // namespace kw::test
