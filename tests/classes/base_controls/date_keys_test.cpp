// The date keys of the text boxes: the key table on its own, then the keys
// pressed in a box bound to a global value.
#include "classes/base_controls/date_keys.h"
#include "classes/base_controls/txt_base.h"
#include "controls_fixture.h"

namespace kw::test {
namespace {

using kw::classes::DateKey;

class DateKeys : public ControlsTest {};

// Calls dateAfterKey directly, with no box or focus involved. Up goes to the next 1st or 15th
// strictly after the date and Down to the nearest one strictly before it, so 2025-12-15 gives
// 2026-01-01 going up and 2025-12-01 going down.
TEST_F(DateKeys, EachKeyFromTheDaysThatMatter)
{
    struct Case {
        const char* from;
        DateKey key;
        const char* to;
    };
    const Case cases[] = {
        {"2025-12-01", DateKey::Up, "2025-12-15"},      {"2025-12-14", DateKey::Up, "2025-12-15"},
        {"2025-12-15", DateKey::Up, "2026-01-01"},      {"2025-12-31", DateKey::Up, "2026-01-01"},
        {"2026-01-01", DateKey::Up, "2026-01-15"},      {"2025-06-20", DateKey::Up, "2025-07-01"},
        {"2025-12-01", DateKey::Down, "2025-11-15"},    {"2025-12-15", DateKey::Down, "2025-12-01"},
        {"2025-12-02", DateKey::Down, "2025-12-01"},    {"2025-12-16", DateKey::Down, "2025-12-15"},
        {"2025-12-31", DateKey::Down, "2025-12-15"},    {"2026-01-01", DateKey::Down, "2025-12-15"},
        {"2025-12-31", DateKey::NextDay, "2026-01-01"}, {"2026-01-01", DateKey::PreviousDay, "2025-12-31"},
        {"2024-02-28", DateKey::NextDay, "2024-02-29"}, {"2025-12-31", DateKey::Today, "2025-07-04"},
        {"empty", DateKey::Up, "2025-06-01"},           {"empty", DateKey::Down, "2025-06-01"},
        {"empty", DateKey::NextDay, "2025-06-01"},      {"empty", DateKey::Today, "2025-07-04"},
    };
    // Today and the start date differ, so a result shows which of the two was used: from an empty
    // date T gives 4 July, while the other keys give 1 June itself without stepping on from it.
    const int32_t today = kw::rt::julianFromYmd(2025, 7, 4);
    const int32_t start = kw::rt::julianFromYmd(2025, 6, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " key " + std::to_string(static_cast<int>(c.key)));
        // Day number 0 is the empty date, the same rule ymd() follows when it turns the result
        // back into text.
        int32_t from = 0;
        if (std::string(c.from) != "empty") {
            int y, m, d;
            std::sscanf(c.from, "%d-%d-%d", &y, &m, &d);
            from = kw::rt::julianFromYmd(y, m, d);
        }
        EXPECT_EQ(ymd(kw::rt::Value::date(kw::classes::dateAfterKey(c.key, from, today, start))), c.to);
    }
}

TEST_F(DateKeys, PressedInABoxTheyChangeTheBoundDateAndAreNotTyped)
{
    // Pins the clock so that T has a fixed answer; TearDown sets it back to 0.
    today(2025, 7, 4);
    set("ddue", date(2025, 12, 15));
    kw::classes::txt_base* box = nullptr;
    show([&](kw::rt::Form& f) {
        box = new kw::classes::txt_base(&f);
        box->setControlSource("m.ddue");
    });
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        const char* after;
    };
    // The steps build on each other: each key starts from the date the one before it left, so a
    // changed or inserted step shifts the expected dates after it.
    const Step steps[] = {
        {Qt::Key_Up, Qt::ControlModifier, "2026-01-01"},   {Qt::Key_Down, Qt::ControlModifier, "2025-12-15"},
        {Qt::Key_Down, Qt::ControlModifier, "2025-12-01"}, {Qt::Key_Down, Qt::ControlModifier, "2025-11-15"},
        {Qt::Key_Left, Qt::ControlModifier, "2025-11-14"}, {Qt::Key_T, Qt::NoModifier, "2025-07-04"},
        {Qt::Key_Right, Qt::ControlModifier, "2025-07-05"}};
    for (const Step& s : steps) {
        QTest::keyClick(box, static_cast<Qt::Key>(s.key), s.mods);
        // The global and the box are both checked after each key, with no change of focus in
        // between, so the key itself has to write the date through.
        EXPECT_EQ(ymd(get("ddue")), s.after);
        EXPECT_EQ(ymd(box->value()), s.after);
    }
    EXPECT_FALSE(box->text().contains('t', Qt::CaseInsensitive));

    // In a text box T is typed as it is.
    set("cname", chars(""));
    // The same box now holds a character value, so it is the bound value and not the class of the
    // box that makes T a date key.
    box->setControlSource("m.cname");
    box->onRefresh();
    QTest::keyClicks(box, "Tt");
    EXPECT_EQ(box->text(), "Tt");
}

TEST_F(DateKeys, AnEmptyCancelDateStartsFromTheOrdersStartDateButTStillGivesToday)
{
    today(2025, 7, 4);
    set("oxsdate", date(2025, 9, 1));
    set("oxcdate", date(0, 0, 0));
    set("ddue", date(0, 0, 0));
    kw::classes::txt_base *cancel = nullptr, *other = nullptr;
    show([&](kw::rt::Form& f) {
        cancel = new kw::classes::txt_base(&f, "txt_oxcdate");
        cancel->setControlSource("m.oxcdate");
        other = new kw::classes::txt_base(&f, "txt_due");
        other->setControlSource("m.ddue");
    });
    QTest::keyClick(cancel, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ymd(get("oxcdate")), "2025-09-01");
    // This box is empty too, but it starts from today although oxsdate is filled: the order's
    // start date counts for the cancel date alone.
    QTest::keyClick(other, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ymd(get("ddue")), "2025-07-04");

    set("oxcdate", date(0, 0, 0));
    // The global was emptied behind the box's back; the refresh makes the box take up the empty
    // date before T is pressed.
    cancel->onRefresh();
    QTest::keyClick(cancel, Qt::Key_T);
    EXPECT_EQ(ymd(get("oxcdate")), "2025-07-04");
}

} // namespace
} // namespace kw::test
