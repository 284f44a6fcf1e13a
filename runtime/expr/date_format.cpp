/*
 * Turns the date setting into an order of day, month and year and a separator, and converts dates
 * to and from the system's own formats. The fixed settings are answered from tables in the code;
 * the Short and Long settings ask the system locale at each call. Dates travel as Julian day
 * numbers, with 0 standing for the empty date in both directions.
 */
#include "runtime/expr/date_format.h"

#include "runtime/value/codepage.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace kw::rt {

namespace {

QString systemFormat(bool longForm)
{
    return QLocale::system().dateFormat(longForm ? QLocale::LongFormat : QLocale::ShortFormat);
}

// The order of the first d, M and y of a format; month, day, year when the
// format lacks one of them.
std::array<DatePart, 3> orderOfFormat(const QString& f)
{
    struct At {
        qsizetype pos;
        DatePart part;
    };
    // For "dd.MM.yyyy" the positions are 3 for M, 0 for d and 6 for y, which sort to day, month,
    // year.
    std::array<At, 3> at = {At{f.indexOf(QLatin1Char('M')), DatePart::Month},
                            At{f.indexOf(QLatin1Char('d')), DatePart::Day},
                            At{f.indexOf(QLatin1Char('y')), DatePart::Year}};
    // A missing letter has position -1 and would otherwise sort to the front.
    if (std::any_of(at.begin(), at.end(), [](const At& a) { return a.pos < 0; }))
        return {DatePart::Month, DatePart::Day, DatePart::Year};
    std::sort(at.begin(), at.end(), [](const At& a, const At& b) { return a.pos < b.pos; });
    return {at[0].part, at[1].part, at[2].part};
}

} // namespace

std::array<DatePart, 3> datePartOrder(const LangSettings& s)
{
    switch (s.dateOrder) {
    case DateOrder::American:
    case DateOrder::Usa:
    case DateOrder::Mdy: return {DatePart::Month, DatePart::Day, DatePart::Year};
    case DateOrder::Ansi:
    case DateOrder::Japan:
    case DateOrder::Taiwan:
    case DateOrder::Ymd: return {DatePart::Year, DatePart::Month, DatePart::Day};
    case DateOrder::British:
    case DateOrder::French:
    case DateOrder::German:
    case DateOrder::Italian:
    case DateOrder::Dmy: return {DatePart::Day, DatePart::Month, DatePart::Year};
    case DateOrder::Short: return orderOfFormat(systemFormat(false));
    case DateOrder::Long: return orderOfFormat(systemFormat(true));
    }
    // Reached only by a value that none of the cases names.
    return {DatePart::Month, DatePart::Day, DatePart::Year};
}

char defaultDateMark(DateOrder o)
{
    switch (o) {
    case DateOrder::Ansi:
    case DateOrder::German: return '.';
    case DateOrder::Italian:
    case DateOrder::Usa: return '-';
    // Short and Long also get the slash here, whatever mark the system format uses.
    default: return '/';
    }
}

bool isSystemDateFormat(DateOrder o) { return o == DateOrder::Short || o == DateOrder::Long; }

std::string systemDateText(int32_t jd, bool longForm)
{
    if (jd != 0)
        return fromQString(QLocale::system().toString(QDate::fromJulianDay(jd), systemFormat(longForm)));
    // An empty date has no long text, while the short form keeps its separators.
    if (longForm)
        return {};
    // The short form's pattern with its fields blank, as "  /  /    ".
    std::string out;
    // Each d, M or y becomes one space and other characters are kept, so the width follows the
    // pattern: "dd.MM.yyyy" gives ten characters with the two points in place.
    for (const QChar c : systemFormat(false))
        out += c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y') ? std::string(1, ' ')
                                                                                       : fromQString(QString(c));
    return out;
}

int32_t parseSystemDate(const std::string& text, bool longForm)
{
    // The text has to fit the system format apart from spaces around it; one that does not gives
    // 0, which a caller cannot tell from an empty date.
    const QDate d = QLocale::system().toDate(toQString(text).trimmed(), systemFormat(longForm));
    return d.isValid() ? static_cast<int32_t>(d.toJulianDay()) : 0;
}

} // namespace kw::rt
