/*
 * Converts date-times between universal time and a zone's clock readings, supplies the current
 * time and a tick count, and measures how long the user has been idle. The zone conversions split
 * a date-time into day and time of day, let Qt apply the zone, and join the parts again. Idle time
 * rests on one atomic, lastInputMs, which an application-wide event filter refreshes through
 * noteUserInput.
 */
#include "runtime/os/clock.h"

#include "runtime/value/date.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>

#include <atomic>
#include <ctime>

namespace kw::rt {

namespace {

constexpr int64_t kUnixEpochJd = 2440588;

// The value must not be negative, or the remainder would be no valid time of day.
QDateTime toQDateTime(int64_t dateTimeMs, const QTimeZone& zone)
{
    const int64_t jd = dateTimeMs / kMsPerDay;
    const int64_t msOfDay = dateTimeMs % kMsPerDay;
    const QDate date = QDate::fromJulianDay(jd);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(msOfDay));
    return QDateTime(date, time, zone);
}

// Takes the reading dt shows in its own zone, so callers convert to the wanted zone first.
int64_t fromQDateTime(const QDateTime& dt)
{
    return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

std::atomic<int64_t> lastInputMs{-1}; // monotonic ms of the last input

int64_t monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

class InputWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    // Only observes: the base class returns false, so the event still reaches its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: noteUserInput(); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int timeBiasMinutes(int64_t utcDateTimeMs, const QTimeZone& zone)
{
    const QDateTime utc = toQDateTime(utcDateTimeMs, QTimeZone::utc());
    // Qt counts seconds east, the bias minutes west: an offset of -18000 becomes 300.
    return -zone.offsetFromUtc(utc) / 60;
}

int activeTimeBiasSeconds() { return timeBiasMinutes(universalNow()) * 60; }

int64_t localToUniversal(int64_t localDateTimeMs, const QTimeZone& zone)
{
    // 0 is passed through unshifted, here and in universalToLocal.
    if (localDateTimeMs == 0)
        return 0;
    const QDateTime local = toQDateTime(localDateTimeMs, zone);
    if (local.isValid())
        return fromQDateTime(local.toUTC());
    // A clock reading the zone skips (the spring gap): read it with the
    // offset in force before the gap, which lands as far past the gap as the
    // reading lies in it.
    const QDateTime dayBefore = toQDateTime(localDateTimeMs - kMsPerDay, QTimeZone::utc());
    // In Berlin, 02:30 on the spring day takes the earlier offset of one hour and gives 01:30
    // universal, which reads back as 03:30.
    return localDateTimeMs - int64_t(zone.offsetFromUtc(dayBefore)) * 1000;
}

int64_t universalToLocal(int64_t utcDateTimeMs, const QTimeZone& zone)
{
    if (utcDateTimeMs == 0)
        return 0;
    return fromQDateTime(toQDateTime(utcDateTimeMs, QTimeZone::utc()).toTimeZone(zone));
}

int64_t universalNow() { return dateTimeFromUnixMs(QDateTime::currentMSecsSinceEpoch()); }

int64_t localNow() { return universalToLocal(universalNow()); }

int64_t unixMsFromDateTime(int64_t dateTimeMs) { return dateTimeMs - kUnixEpochJd * kMsPerDay; }

int64_t dateTimeFromUnixMs(int64_t unixMs) { return unixMs + kUnixEpochJd * kMsPerDay; }

uint32_t tickCount()
{
    timespec ts{};
    // CLOCK_BOOTTIME also counts the time the system is suspended, which CLOCK_MONOTONIC on Linux
    // does not.
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1'000'000u;
    return static_cast<uint32_t>(ms);
}

void startInputIdleTracking()
{
    // The application owns the watcher; when it deletes it, the QPointer turns null and a later
    // application can get a new one.
    static QPointer<InputWatcher> watcher;
    if (watcher || !QCoreApplication::instance())
        return;
    watcher = new InputWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
    int64_t expected = -1;
    // Sets the starting point only while it is still -1, so an input noted earlier is kept.
    lastInputMs.compare_exchange_strong(expected, monotonicMs());
}

int64_t msSinceLastInput()
{
    const int64_t last = lastInputMs.load();
    if (last < 0)
        return 0;
    return monotonicMs() - last;
}

void noteUserInput() { lastInputMs.store(monotonicMs()); }

} // namespace kw::rt
