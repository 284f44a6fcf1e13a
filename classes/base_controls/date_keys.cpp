#include "classes/base_controls/date_keys.h"

#include "runtime/expr/fn_date.h"
#include "runtime/value/date.h"

#include <QKeyEvent>

namespace kw::classes {

std::optional<DateKey> dateKeyOf(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (e.key()) {
        case Qt::Key_Right: return DateKey::NextDay;
        case Qt::Key_Left: return DateKey::PreviousDay;
        case Qt::Key_Up: return DateKey::Up;
        case Qt::Key_Down: return DateKey::Down;
        default: return std::nullopt;
        }
    }
    if ((mods & ~Qt::ShiftModifier) == Qt::NoModifier && e.key() == Qt::Key_T)
        return DateKey::Today;
    return std::nullopt;
}

int32_t dateAfterKey(DateKey key, int32_t current, int32_t today, int32_t emptyStart)
{
    if (key == DateKey::Today)
        return today;
    if (current == 0)
        return emptyStart;
    const rt::Ymd d = rt::ymdFromJulian(current);
    switch (key) {
    case DateKey::NextDay: return current + 1;
    case DateKey::PreviousDay: return current - 1;
    case DateKey::Up:
        if (d.day >= 15)
            return d.month == 12 ? rt::julianFromYmd(d.year + 1, 1, 1) : rt::julianFromYmd(d.year, d.month + 1, 1);
        return rt::julianFromYmd(d.year, d.month, 15);
    case DateKey::Down:
        if (d.day > 15)
            return rt::julianFromYmd(d.year, d.month, 15);
        if (d.day == 1)
            return d.month == 1 ? rt::julianFromYmd(d.year - 1, 12, 15) : rt::julianFromYmd(d.year, d.month - 1, 15);
        return rt::julianFromYmd(d.year, d.month, 1);
    case DateKey::Today: break;
    }
    return current;
}

int32_t todayJulian() { return static_cast<int32_t>(rt::localNowMs() / rt::kMsPerDay); }

} // namespace kw::classes
