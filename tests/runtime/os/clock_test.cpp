#include "runtime/os/clock.h"

#include "runtime/value/date.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <thread>

using namespace kw::rt;

namespace {

int64_t at(int y, int mo, int d, int h, int mi)
{
    return int64_t(julianFromYmd(y, mo, d)) * kMsPerDay + (int64_t(h) * 60 + mi) * 60'000;
}

TEST(Clock, LocalAndUniversalTimeInAFixedZone)
{
    struct Case {
        const char* zone;
        int64_t local;
        int64_t utc;
        int bias; // minutes west
    } cases[] = {
        {"Europe/Berlin", at(2026, 1, 15, 12, 0), at(2026, 1, 15, 11, 0), -60},
        {"Europe/Berlin", at(2026, 7, 15, 12, 0), at(2026, 7, 15, 10, 0), -120},
        {"America/New_York", at(2026, 1, 15, 12, 0), at(2026, 1, 15, 17, 0), 300},
        {"America/New_York", at(2026, 7, 15, 12, 0), at(2026, 7, 15, 16, 0), 240},
        {"Europe/Berlin", at(2026, 12, 31, 23, 30), at(2026, 12, 31, 22, 30), -60}, // same day
        {"America/New_York", at(2026, 12, 31, 22, 0), at(2027, 1, 1, 3, 0), 300},   // next year
    };
    for (const Case& c : cases) {
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid()) << c.zone;
        EXPECT_EQ(localToUniversal(c.local, zone), c.utc) << c.zone;
        EXPECT_EQ(universalToLocal(c.utc, zone), c.local) << c.zone;
        EXPECT_EQ(timeBiasMinutes(c.utc, zone), c.bias) << c.zone;
    }
    // 02:30 on the spring day does not exist in Berlin: it reads as 03:30
    // summer time, 01:30 universal; the autumn 02:30 happens twice and reads
    // as the later one.
    const QTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(localToUniversal(at(2026, 3, 29, 2, 30), berlin), at(2026, 3, 29, 1, 30));
    EXPECT_EQ(universalToLocal(at(2026, 3, 29, 1, 30), berlin), at(2026, 3, 29, 3, 30));
    EXPECT_EQ(localToUniversal(at(2026, 10, 25, 2, 30), berlin), at(2026, 10, 25, 1, 30));
    EXPECT_EQ(localToUniversal(0), 0); // the empty date-time stays empty
    EXPECT_EQ(unixMsFromDateTime(at(1970, 1, 1, 0, 0)), 0);
    EXPECT_EQ(dateTimeFromUnixMs(86'400'000), at(1970, 1, 2, 0, 0));
    const int64_t now = universalNow();
    EXPECT_EQ(activeTimeBiasSeconds(), timeBiasMinutes(now) * 60);
}

TEST(Clock, IdleTimeFollowsInput)
{
    startInputIdleTracking();
    QWidget target;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&target, &press);
    const int64_t afterInput = msSinceLastInput();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(msSinceLastInput(), 300);
    EXPECT_LT(afterInput, 300);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &click);
    EXPECT_LT(msSinceLastInput(), 300);

    const uint32_t t1 = tickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(uint32_t(tickCount() - t1), 20u);
}

} // namespace
