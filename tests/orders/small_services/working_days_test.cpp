// Working days over the calendar: weekends and holidays add days, a day
// that is both counts once, and left-out arguments take their defaults.
#include "orders/small_services/working_days.h"
#include "runtime/value/date.h"
#include "support/demo_program.h"
#include "support/error_of.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// The tests go through the procedure's name, where arguments can be left out, and compare calendar
// days: the result is how far to move the date, not how many working days lie between.
class WorkingDaysTest : public DemoProgramTest {
protected:
    static Value day(int y, int m, int d) { return Value::date(kw::rt::julianFromYmd(y, m, d)); }
    double skip(std::vector<Value> args) { return kw::core::callProcedure("skipwkends", std::move(args)).number(); }
};

TEST_F(WorkingDaysTest, WeekendsAndHolidaysAddDays)
{
    const Value friday = day(2026, 3, 6);
    const Value monday = day(2026, 3, 9);
    const Value yes = Value::logical(true);
    const Value no = Value::logical(false);
    // The holidays stand in the second column of the list.
    globals().dimension("xxholidays", 2, 2, kw::rt::VarScope::Public);
    globals().setElement("xxholidays", 1, 2, day(2026, 3, 10));      // a Tuesday
    globals().setElement("xxholidays", 2, 2, day(2026, 3, 7));       // a Saturday
    // The holiday column is 2, so this text in column 1 must not disturb the count.
    globals().setElement("xxholidays", 2, 1, text("Founders' day")); // not a date
    const Value column = Value::numeric(2, 0);
    // The arguments are the date, the working days, forward or back, the holiday column (0 for
    // none), and whether Saturdays and Sundays are off. Five days from Friday the 6th end on
    // Friday the 13th, which is 7 calendar days. With Tuesday the 10th a holiday the fifth working
    // day is Monday the 16th, which is 10.
    const struct {
        const char* name;
        std::vector<Value> args;
        double days;
    } cases[] = {
        {"from a Friday, 1 day forward", {friday, Value::numeric(1, 0)}, 3},
        {"from a Monday, 1 day back", {monday, Value::numeric(1, 0), no}, 3},
        {"from a Monday, 1 day forward", {monday, Value::numeric(1, 0)}, 1},
        {"the next day a holiday", {monday, Value::numeric(1, 0), yes, column}, 2},
        {"holidays only with a column", {monday, Value::numeric(1, 0), yes, Value::numeric(0, 0)}, 1},
        {"a Saturday holiday counts once", {friday, Value::numeric(1, 0), yes, column}, 3},
        {"Saturdays worked", {friday, Value::numeric(1, 0), yes, Value::numeric(0, 0), no}, 1},
        {"Sundays worked", {friday, Value::numeric(2, 0), yes, Value::numeric(0, 0), yes, no}, 3},
        {"a week forward", {friday, Value::numeric(5, 0)}, 7},
        {"a week forward with the holidays", {friday, Value::numeric(5, 0), yes, column}, 10},
        {"no working days", {friday, Value::numeric(0, 0)}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skip(c.args), c.days) << c.name;
    // The direct call uses the defaults of the C++ function, which must agree with those of the
    // call by name: Friday to Monday, 3 days.
    EXPECT_EQ(kw::orders::skipwkends(kw::rt::julianFromYmd(2026, 3, 6), 1), 3);
}

TEST_F(WorkingDaysTest, NoHolidayListMeansNoHolidays)
{
    // A holiday column is asked for but no list has been set up. The count goes on as if there
    // were no holidays, and Monday to Tuesday is 1.
    EXPECT_EQ(skip({day(2026, 3, 9), Value::numeric(1, 0), Value::logical(true), Value::numeric(1, 0)}), 1);
    // The name now exists but holds a text and not an array, which must be treated like a missing
    // list.
    kw::core::setPublic("xxholidays", text("not a list"));
    EXPECT_EQ(skip({day(2026, 3, 9), Value::numeric(1, 0), Value::logical(true), Value::numeric(1, 0)}), 1);
    // A date written as text is refused with a type error and not converted.
    EXPECT_EQ(kw::test::errorOf([&] {
                  skip({text("2026-03-09"), Value::numeric(1, 0)});
              }),
              kw::rt::err::DataTypeMismatch);
}

} // namespace
} // namespace kw::test
