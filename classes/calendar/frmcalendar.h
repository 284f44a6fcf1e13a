#pragma once
// The calendar dialog frmcalendar: a month drawn as a grid of 37 day
// buttons under the weekday headings, a month list and a year list (1990 to
// 2040), buttons and framing shapes that flip months and years, Today, OK
// and Cancel. Saturdays, Sundays and holidays can be refused: their buttons
// are disabled, and a month opens on its first day that may be chosen.
//
// Created with (caption, start date, no-Saturday flag, no-Sunday flag,
// holiday column) and shown modally. OK hides it and leaves it to the
// caller, who reads calendardate and releases it; Cancel releases it, so
// the caller finds no dialog and keeps its date. A flip that would leave the
// years of the year list is refused with a message.
#include "classes/calendar/day_rules.h"
#include "classes/calendar/month_layout.h"
#include "runtime/ui/form.h"

#include <QVariant>

#include <array>

namespace kw::classes {

class cbo_base;
class chkday;
class lbl_base;

class frmcalendar : public rt::Form {
    Q_OBJECT
    Q_PROPERTY(kw::rt::Value calendardate READ calendardate)
    Q_PROPERTY(kw::rt::Value startdate READ startdate)
    Q_PROPERTY(bool dont_allow_saturday READ noSaturday)
    Q_PROPERTY(bool dont_allow_sunday READ noSunday)
    Q_PROPERTY(int xxholidays_date_column READ holidayColumn)

public:
    explicit frmcalendar(QWidget* parent = nullptr);
    ~frmcalendar() override;

    // The field rights do not apply here: every control is enabled.
    Q_INVOKABLE bool fieldenable(const QVariant& field = {}, const QVariant& state = {}, const QVariant& extra = {})
    {
        (void)field;
        (void)state;
        (void)extra;
        return true;
    }

    // Lays out the month of the date, moved on to its first selectable day.
    Q_INVOKABLE void buildcalendar(const kw::rt::Value& date);
    // The same day that many months on, then its month built.
    Q_INVOKABLE void flipcalendar(int months);

    rt::Value calendardate() const { return rt::Value::date(calendarDay_); }
    rt::Value startdate() const { return rt::Value::date(startDay_); }
    int32_t calendarDay() const noexcept { return calendarDay_; }
    bool noSaturday() const noexcept { return rules_.noSaturday; }
    bool noSunday() const noexcept { return rules_.noSunday; }
    int holidayColumn() const noexcept { return rules_.holidayColumn; }

    // The weeks of the month shown (the work cursor tmpDays holds the same).
    const std::vector<CalendarWeek>& weeks() const noexcept { return weeks_; }
    chkday* dayButton(int cell) const { return days_[static_cast<size_t>(cell - 1)]; }

    // OK: oc 1, the dialog hidden.
    void accept();

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onDestroy() override;
    rt::Value onUnload() override;

private:
    void build(int32_t day);
    void fillCursor();
    void closeCursor();
    void dayClicked(int cell);
    void showDate();
    // True when the year may be shown; otherwise says so.
    bool yearAllowed(int year) const;

    std::array<chkday*, kCalendarCells> days_{};
    std::array<int, kCalendarCells> cellDays_{};
    std::vector<CalendarWeek> weeks_;
    lbl_base* lblDate_ = nullptr;
    cbo_base* months_ = nullptr;
    cbo_base* years_ = nullptr;
    DayRules rules_;
    int32_t calendarDay_ = 0;
    int32_t startDay_ = 0;
    int callerArea_ = 1;
    bool accepted_ = false;
};

} // namespace kw::classes
