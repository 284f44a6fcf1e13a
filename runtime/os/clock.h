#pragma once
// Time services: the time zone's bias and universal time, the tick count,
// and the time since the user last touched keyboard or mouse.
//
// Date-times are the platform's unit (milliseconds since Julian day 0, no
// zone of their own; see runtime/value/value.h).
#include <QTimeZone>

#include <cstdint>

namespace kw::rt {

// Minutes west of universal time in force at the instant (the sign the old
// platform's time-zone bias has: Berlin in winter is -60).
int timeBiasMinutes(int64_t utcDateTimeMs, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The bias in force now, in seconds (tim_bias).
int activeTimeBiasSeconds();

// Local clock reading in `zone` to universal time and back. A local time that
// falls in a daylight-saving gap moves forward, as the platform's clock does.
int64_t localToUniversal(int64_t localDateTimeMs, const QTimeZone& zone = QTimeZone::systemTimeZone());
int64_t universalToLocal(int64_t utcDateTimeMs, const QTimeZone& zone = QTimeZone::systemTimeZone());
int64_t universalNow();
int64_t localNow();

// Conversions between the platform's unit and milliseconds since 1970 (UTC).
int64_t unixMsFromDateTime(int64_t dateTimeMs);
int64_t dateTimeFromUnixMs(int64_t unixMs);

// Milliseconds since the system started, wrapping at 2^32 as the old tick
// count did.
uint32_t tickCount();

// Starts watching input events of the application (idempotent; needs a
// QCoreApplication). Until the first input the idle time counts from here.
void startInputIdleTracking();
// Milliseconds since the last key or mouse input; 0 before tracking starts.
int64_t msSinceLastInput();
// Records an input now (the watcher calls it; tests may too).
void noteUserInput();

} // namespace kw::rt
