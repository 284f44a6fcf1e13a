// The date hot keys: every step of datekey from the points that matter, the
// five bindings datekeys makes and removes, and the screen redisplayed.
#include "comm/date_keys/date_keys.h"
#include "runtime/expr/fn_date.h"
#include "runtime/ui/form.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/value/date.h"
#include "support/comm_program_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace kw::test {
namespace {

using kw::rt::Value;

int32_t day(int y, int m, int d) { return kw::rt::julianFromYmd(y, m, d); }

class DateKeys : public CommProgramTest {
protected:
    void SetUp() override
    {
        CommProgramTest::SetUp();
        // Today is fixed at nine in the morning of 10 June 2026, so the expected dates hold on
        // whatever day the tests run. The cast comes first because a day number of about 2.4
        // million times the milliseconds of a day does not fit 32 bits.
        kw::rt::setClockForTests(static_cast<int64_t>(today_) * kw::rt::kMsPerDay + 9 * 3600 * 1000);
    }
    void TearDown() override
    {
        // The clock and the key bindings live outside the fixture, so both are put back here,
        // before the base fixture takes the program down.
        kw::rt::setClockForTests(0);
        kw::comm::datekeys("");
        CommProgramTest::TearDown();
    }
    int32_t dateOf(const char* name) { return globals().get(name).julianDay(); }

    const int32_t today_ = day(2026, 6, 10);
};

TEST_F(DateKeys, EachStepFromThePointsThatMatter)
{
    // One step of datekey: the variable named in datevar, the date it starts from, the step, and
    // the date it must hold afterwards.
    struct Case {
        const char* name;
        const char* value; // the value datevar names
        int32_t date;      // its date, 0 empty
        int step;
        int32_t expected;
    };
    const int32_t today = day(2026, 6, 10);
    const int32_t ship = day(2026, 8, 3);
    // Forward, a day before the 15th goes to the 15th and a later one to the next 1st. Back, a day
    // after the 15th goes to the 15th, the 2nd to the 15th go to the 1st, and the 1st goes to the
    // 15th of the month before. An empty date becomes today, except that an empty cancel date
    // takes the ship date unless the step is 0.
    const Case cases[] = {
        {"half a month on from the 15th", "m.cmdate", day(2026, 3, 15), 15, day(2026, 4, 1)},
        {"half a month on from the 14th", "m.cmdate", day(2026, 3, 14), 15, day(2026, 3, 15)},
        {"half a month on from the 1st", "m.cmdate", day(2026, 3, 1), 15, day(2026, 3, 15)},
        {"half a month on in late December", "m.cmdate", day(2026, 12, 20), 15, day(2027, 1, 1)},
        {"half a month back from the 16th", "m.cmdate", day(2026, 3, 16), -15, day(2026, 3, 15)},
        {"half a month back from the 15th", "m.cmdate", day(2026, 3, 15), -15, day(2026, 3, 1)},
        {"half a month back from the 2nd", "m.cmdate", day(2026, 3, 2), -15, day(2026, 3, 1)},
        {"half a month back from the 1st", "m.cmdate", day(2026, 3, 1), -15, day(2026, 2, 15)},
        {"half a month back from 1 January", "m.cmdate", day(2026, 1, 1), -15, day(2025, 12, 15)},
        {"a day on over the year's end", "m.cmdate", day(2026, 12, 31), 1, day(2027, 1, 1)},
        {"a day back over February", "m.cmdate", day(2024, 3, 1), -1, day(2024, 2, 29)},
        {"today on any date", "m.cmdate", day(2020, 5, 5), 0, today},
        {"an empty date becomes today", "m.cmdate", 0, 1, today},
        {"an empty date half a month back becomes today", "cmdate", 0, -15, today},
        {"the empty cancel date takes the ship date", "m.oxcdate", 0, 15, ship},
        {"so does it without m.", "OXCDATE", 0, -1, ship},
        {"today on the empty cancel date", "m.oxcdate", 0, 0, today},
        {"a cancel date that is set steps", "m.oxcdate", day(2026, 9, 20), 15, day(2026, 10, 1)},
    };
    // Set once, as no case changes it. It differs from today, so the two ways of filling an empty
    // date cannot be mixed up.
    kw::core::setPublic("oxsdate", Value::date(ship));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables get the start date anew in each round, because the step before has
        // overwritten one of them; datevar alone decides which is stepped.
        kw::core::setPublic("cmdate", Value::date(c.date));
        kw::core::setPublic("oxcdate", Value::date(c.date));
        kw::core::setPublic("datevar", Value::character(c.value));
        kw::comm::datekey(c.step);
        // datevar may come with "m." or in capitals, while the result is read under the bare name:
        // "OXCDATE" has no "cmdate" in small letters, so oxcdate is read.
        const std::string bare = std::string(c.value).find("cmdate") != std::string::npos ? "cmdate" : "oxcdate";
        EXPECT_EQ(dateOf(bare.c_str()), c.expected);
    }
}

TEST_F(DateKeys, RepeatedStepsWalkTheFirstsAndFifteenths)
{
    kw::core::setPublic("cmdate", Value::date(day(2026, 11, 20)));
    kw::core::setPublic("datevar", Value::character("m.cmdate"));
    std::vector<int32_t> walked;
    for (int i = 0; i < 3; ++i) {
        kw::comm::datekey(15);
        walked.push_back(dateOf("cmdate"));
    }
    EXPECT_EQ(walked, (std::vector<int32_t>{day(2026, 12, 1), day(2026, 12, 15), day(2027, 1, 1)}));
    // The way back is 15 December, 1 December, 15 November. It does not return to the 20th it
    // began from: the first step forward gave up the odd day for good.
    for (int i = 0; i < 3; ++i)
        kw::comm::datekey(-15);
    EXPECT_EQ(dateOf("cmdate"), day(2026, 11, 15));
}

TEST_F(DateKeys, StepsAndValuesThatAreNoDates)
{
    kw::core::setPublic("cmdate", Value::date(day(2026, 3, 15)));
    kw::core::setPublic("datevar", Value::character("m.cmdate"));
    // Steps other than those of the keys are refused before the variable is changed, as the
    // unchanged date shows.
    EXPECT_EQ(errorOf([] { kw::comm::datekey(7); }), kw::rt::err::InvalidArgument);
    EXPECT_EQ(dateOf("cmdate"), day(2026, 3, 15));
    // Text that looks like a date is not converted; the variable must hold a real date value. A
    // name that does not exist gives a different error from a wrong type.
    kw::core::setPublic("cmdate", Value::character("15/03/26"));
    EXPECT_EQ(errorOf([] { kw::comm::datekey(1); }), kw::rt::err::DataTypeMismatch);
    kw::core::setPublic("datevar", Value::character("m.nosuch"));
    EXPECT_EQ(errorOf([] { kw::comm::datekey(1); }), kw::rt::err::VariableNotFound);
}

TEST_F(DateKeys, TheFiveKeysAreBoundAndRemoved)
{
    const char* labels[] = {"T", "CTRL+UPARROW", "CTRL+DNARROW", "CTRL+RIGHTARROW", "CTRL+LEFTARROW"};
    kw::core::setPublic("cmdate", Value::date(day(2026, 3, 14)));
    kw::comm::datekeys("m.cmdate");
    EXPECT_EQ(kw::core::globalText("datevar"), "m.cmdate");
    for (const char* l : labels)
        EXPECT_TRUE(kw::rt::keyBindings().isBound(l)) << l;

    kw::rt::KeyBindings& keys = kw::rt::keyBindings();
    // Each stroke starts from the result of the one before: 14 to 15 by half a month, 16 by a day,
    // back to 15 by half a month, 14 by a day, and then today.
    EXPECT_TRUE(keys.dispatch(kw::rt::strokeOfLabel("CTRL+UPARROW")));
    EXPECT_EQ(dateOf("cmdate"), day(2026, 3, 15));
    EXPECT_TRUE(keys.dispatch(kw::rt::strokeOfLabel("CTRL+RIGHTARROW")));
    EXPECT_EQ(dateOf("cmdate"), day(2026, 3, 16));
    EXPECT_TRUE(keys.dispatch(kw::rt::strokeOfLabel("CTRL+DNARROW")));
    EXPECT_EQ(dateOf("cmdate"), day(2026, 3, 15));
    EXPECT_TRUE(keys.dispatch(kw::rt::strokeOfLabel("CTRL+LEFTARROW")));
    EXPECT_EQ(dateOf("cmdate"), day(2026, 3, 14));
    EXPECT_TRUE(keys.dispatch(kw::rt::strokeOfChar('t')));
    EXPECT_EQ(dateOf("cmdate"), today_);

    kw::comm::datekeys("");
    for (const char* l : labels)
        EXPECT_FALSE(kw::rt::keyBindings().isBound(l)) << l;
    // The t above left today in the variable, so another date is put in; otherwise a binding that
    // was still alive would set the same value and go unnoticed.
    kw::core::setPublic("cmdate", Value::date(day(2026, 3, 14)));
    // False means that no binding took the stroke, so it goes on to the field as an ordinary
    // letter.
    EXPECT_FALSE(keys.dispatch(kw::rt::strokeOfChar('t'))) << "a t typed in another field is a t";
    EXPECT_EQ(dateOf("cmdate"), day(2026, 3, 14));
}

// Counts its refreshes, so the test can see that a step redraws the form without looking at what
// is painted.
class RefreshCounting : public kw::rt::Form {
public:
    int refreshed = 0;

protected:
    void onRefresh() override { ++refreshed; }
};

TEST_F(DateKeys, TheScreenInFrontIsRedisplayed)
{
    RefreshCounting form;
    auto* field = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(field);
    form.show();
    form.activateWindow();
    // The window system activates a window in its own time. The test waits for it, since the form
    // that gets redisplayed is the one in front.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    field->setFocus();
    QCoreApplication::processEvents();
    // Showing and activating may already have refreshed the form, so the count is compared with
    // its value just before the step, and one step must add exactly one.
    const int before = form.refreshed;
    kw::core::setPublic("cmdate", Value::date(day(2026, 3, 14)));
    kw::core::setPublic("datevar", Value::character("m.cmdate"));
    kw::comm::datekey(1);
    EXPECT_EQ(form.refreshed, before + 1);
}

} // namespace
} // namespace kw::test
