/*
 * Shows one month as a grid of day buttons and keeps the current day in calendarDay_, from which
 * the grid, lists, heading and work cursor are derived. A change of month goes through build,
 * which moves to a selectable day, lays out the weeks, refills the cursor and redraws. A click on
 * a day stays in the month and only moves the pressed button. onInit must store the caller's work
 * area and the day rules before its first build, because build uses both. accept marks the form
 * accepted and hides it, and onUnload picks its answer by that mark.
 */
#include "classes/calendar/frmcalendar.h"

#include "classes/base_controls/date_keys.h"
#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/plain_controls.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/calendar/chkday.h"
#include "classes/calendar/flip_shape.h"
#include "classes/calendar/month_pictures.h"
#include "runtime/expr/fn_common.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"

#include <QIcon>

#include <string>

namespace kw::classes {

using rt::Value;

namespace {

constexpr const char* kCursor = "tmpDays";
constexpr int kCell = 36;
constexpr int kRow = 26;
constexpr int kGridLeft = 26;
constexpr int kGridTop = 98;
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// OK of this dialog hides it instead of releasing it.
class CalendarOk : public cmd_oc_ok {
public:
    explicit CalendarOk(QWidget* parent) : cmd_oc_ok(parent) {}

protected:
    // The base click would release the form, and the caller could then no longer read
    // calendardate; accept only hides it.
    void classClick() override
    {
        if (auto* dialog = qobject_cast<frmcalendar*>(form()))
            dialog->accept();
    }
};

std::string monthTitle(int32_t day)
{
    const rt::Ymd d = rt::ymdFromJulian(day);
    return std::string(rt::fn::monthName(d.month)) + " " + std::to_string(d.year);
}

// 0 stands for no date; build is then given today instead.
int32_t dayOf(const Value& v) { return v.isDate() || v.isDateTime() ? v.julianDay() : 0; }

cmd_base* flipButton(QWidget* parent, const char* name, bool up, int x, int y)
{
    auto* b = new cmd_base(parent, name);
    b->setCaption(QString());
    b->setIcon(QIcon(monthArrow(up)));
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(x, y, 24, 24);
    return b;
}

} // namespace

frmcalendar::frmcalendar(QWidget* parent) : rt::Form(parent)
{
    setObjectName(QStringLiteral("frmcalendar"));
    setModal(true);
    // Movable, without a control box, maximise or minimise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Choose a Date"));
    setFixedSize(304, 304);
}

frmcalendar::~frmcalendar()
{
    if (rt::Runtime::currentOrNull())
        closeCursor();
}

void frmcalendar::createControls()
{
    lblDate_ = new lbl_base(this, "lblDate");
    lblDate_->setAlignment(Qt::AlignCenter);
    QFont bold = lblDate_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    lblDate_->setFont(bold);
    lblDate_->setGeometry(8, 8, 288, 22);

    auto* prevMonth = flipButton(this, "cmdPrevMonth", false, 8, 38);
    months_ = new cbo_base(this, "Combo1");
    months_->setGeometry(34, 38, 110, 24);
    for (int m = 1; m <= 12; ++m)
        months_->addItem(
            QString::fromLatin1(rt::fn::monthName(m).data(), static_cast<int>(rt::fn::monthName(m).size())));
    auto* nextMonth = flipButton(this, "cmdNextMonth", true, 146, 38);
    auto* prevYear = flipButton(this, "cmdPrevYear", false, 178, 38);
    years_ = new cbo_base(this, "Combo2");
    years_->setGeometry(204, 38, 66, 24);
    for (int y = kFirstCalendarYear; y <= kLastCalendarYear; ++y)
        years_->addItem(QString::number(y));
    auto* nextYear = flipButton(this, "cmdNextYear", true, 272, 38);

    // Makes a click handler that holds its own copy of the month count; a year is flipped as 12
    // months.
    const auto flipBy = [this](int months) { return [this, months] { flipcalendar(months); }; };
    prevMonth->setInstanceClick(flipBy(-1));
    nextMonth->setInstanceClick(flipBy(1));
    prevYear->setInstanceClick(flipBy(-12));
    nextYear->setInstanceClick(flipBy(12));
    // Qt emits activated for a user's choice only, so the index that showDate sets does not lead
    // back here. With March shown, picking May gives index 4, and 4 + 1 - 3 flips 2 months on.
    connect(months_, &QComboBox::activated, this, [this](int index) {
        rt::reportingUiErrors([&] { flipcalendar(index + 1 - rt::ymdFromJulian(calendarDay_).month); });
    });
    connect(years_, &QComboBox::activated, this, [this](int index) {
        const int year = kFirstCalendarYear + index;
        // With 2024 shown, picking 2022 gives 12 * (2022 - 2024) = -24 months, so the month of the
        // year is kept.
        rt::reportingUiErrors([&] { flipcalendar(12 * (year - rt::ymdFromJulian(calendarDay_).year)); });
    });

    for (int c = 0; c < 7; ++c) {
        auto* heading = new lbl_base(this, ("lblDay" + std::to_string(c + 1)).c_str());
        heading->setCaption(QString::fromLatin1(kWeekdays[c]));
        heading->setAlignment(Qt::AlignCenter);
        heading->setGeometry(kGridLeft + c * kCell, 72, kCell, 16);
    }
    for (int n = 1; n <= kCalendarCells; ++n) {
        auto* day = new chkday(this);
        day->setObjectName(QStringLiteral("Chkday%1").arg(n));
        // Cells count from 1, left to right, seven to a row. Cell 10 gives row 1 and column 2, so
        // it sits at x 26 + 72 + 1 = 99 and y 98 + 26 = 124.
        const int row = (n - 1) / 7;
        const int col = (n - 1) % 7;
        day->setGeometry(kGridLeft + col * kCell + 1, kGridTop + row * kRow, kCell - 2, kRow - 2);
        day->setOnClick([this, n] { dayClicked(n); });
        // The day is selected before accept, so the accepted date is the one under the mouse.
        day->setOnDoubleClick([this, n] {
            dayClicked(n);
            accept();
        });
        days_[static_cast<size_t>(n - 1)] = day;
    }

    // Nineteen shapes frame the grid: the six on the left flip back, the
    // seven above it and the six on the right flip forward.
    int shape = 0;
    // The counter is captured by reference, so the names run on from Shape1 to Shape19 over the
    // three loops; the click handler copies only the month count and the dialog pointer.
    const auto frame = [&](int x, int y, int w, int h, int months) {
        auto* s =
            new FlipShape(this, ("Shape" + std::to_string(++shape)).c_str(), [this, months] { flipcalendar(months); });
        s->setGeometry(x, y, w, h);
    };
    for (int r = 0; r < 6; ++r)
        frame(12, kGridTop + r * kRow, 12, kRow - 2, -1);
    for (int c = 0; c < 7; ++c)
        frame(kGridLeft + c * kCell + 1, 90, kCell - 2, 6, 1);
    for (int r = 0; r < 6; ++r)
        frame(kGridLeft + 7 * kCell + 2, kGridTop + r * kRow, 12, kRow - 2, 1);

    auto* today = new cmd_base(this, "cmdToday");
    today->setCaption(QStringLiteral("\\<Today"));
    today->setGeometry(12, 266, 72, 28);
    today->setInstanceClick([this] {
        const int32_t now = todayJulian();
        if (yearAllowed(rt::ymdFromJulian(now).year))
            build(now);
    });
    auto* ok = new CalendarOk(this);
    ok->setObjectName(QStringLiteral("cmd_oc_ok1"));
    ok->setGeometry(132, 266, 76, 28);
    auto* cancel = new cmd_oc_cancel(this);
    cancel->setObjectName(QStringLiteral("cmd_oc_cancel1"));
    cancel->setGeometry(214, 266, 76, 28);
    cancel->setInstanceClick([this] { Release(); });
}

bool frmcalendar::onInit(std::vector<Value>& args)
{
    const auto arg = [&args](size_t i) { return i < args.size() ? args[i] : Value::logical(false); };
    if (arg(0).isCharacter())
        setWindowTitle(plainText(arg(0).text()).trimmed());
    // Stored before the first build, because fillCursor selects this area again when it is done.
    callerArea_ = rt::workAreas().selected();
    // The start day is kept as given, even when build moves the shown day past a refused one.
    startDay_ = dayOf(arg(1));
    rules_.noSaturday = arg(2).isLogical() && arg(2).logical();
    rules_.noSunday = arg(3).isLogical() && arg(3).logical();
    rules_.holidayColumn = arg(4).isNumber() ? static_cast<int>(arg(4).number()) : 0;
    build(startDay_ != 0 ? startDay_ : todayJulian());
    return true;
}

void frmcalendar::buildcalendar(const Value& date)
{
    const int32_t day = dayOf(date);
    build(day != 0 ? day : todayJulian());
}

void frmcalendar::flipcalendar(int months)
{
    // The target year is checked before anything is built, so a refused flip leaves calendarDay_
    // and the grid as they were.
    const int32_t target = addMonths(calendarDay_, months);
    if (!yearAllowed(rt::ymdFromJulian(target).year))
        return;
    build(target);
}

bool frmcalendar::yearAllowed(int year) const
{
    if (year >= kFirstCalendarYear && year <= kLastCalendarYear)
        return true;
    rt::ui().messageBox("Dates from " + std::to_string(kFirstCalendarYear) + " to " +
                            std::to_string(kLastCalendarYear) + " can be chosen here.",
                        48, "Choose a Date");
    return false;
}

void frmcalendar::build(int32_t day)
{
    rt::PaintLock lock(this);
    // The day is settled first, since moving past refused days can carry it into the next month;
    // the month laid out below is therefore taken from calendarDay_ and not from the argument.
    calendarDay_ = firstSelectableDay(rules_, day);
    const rt::Ymd shown = rt::ymdFromJulian(calendarDay_);
    weeks_ = monthWeeks(shown.year, shown.month);
    fillCursor();

    // Cells that get no day stay 0. A month needs at most 6 leading blanks plus 31 days, which is
    // 37, so what the limit cuts from a sixth week is empty.
    cellDays_.fill(0);
    int cell = 0;
    for (const CalendarWeek& week : weeks_)
        for (int d : week)
            if (cell < kCalendarCells)
                cellDays_[static_cast<size_t>(cell++)] = d;
    const int32_t first = rt::julianFromYmd(shown.year, shown.month, 1);
    for (int n = 1; n <= kCalendarCells; ++n) {
        chkday* button = days_[static_cast<size_t>(n - 1)];
        const int d = cellDays_[static_cast<size_t>(n - 1)];
        if (d == 0) {
            button->setText(QString());
            button->setPressed(false);
            button->setVisible(false);
            continue;
        }
        button->setText(QString::number(d));
        // The 1st has the Julian day in first, so day d is first + d - 1; the 15th is first + 14.
        button->setEnabled(!refusedDay(rules_, first + d - 1));
        button->setPressed(d == shown.day);
        button->setVisible(true);
    }
    showDate();
}

void frmcalendar::showDate()
{
    const rt::Ymd d = rt::ymdFromJulian(calendarDay_);
    lblDate_->setCaption(rt::toQString(monthTitle(calendarDay_)));
    months_->setCurrentIndex(d.month - 1);
    // The start date and buildcalendar are not held to the listed years, so a year outside them
    // clears the selection instead of giving an index outside the list.
    const bool listed = d.year >= kFirstCalendarYear && d.year <= kLastCalendarYear;
    years_->setCurrentIndex(listed ? d.year - kFirstCalendarYear : -1);
}

void frmcalendar::dayClicked(int cell)
{
    const int d = cellDays_[static_cast<size_t>(cell - 1)];
    if (d == 0)
        return;
    rt::PaintLock lock(this);
    for (chkday* button : days_)
        button->setPressed(false);
    days_[static_cast<size_t>(cell - 1)]->setPressed(true);
    const rt::Ymd shown = rt::ymdFromJulian(calendarDay_);
    // Only the day within the month changes, so weeks_, the cursor and the cell numbers stay valid
    // and no rebuild is needed.
    calendarDay_ = rt::julianFromYmd(shown.year, shown.month, d);
    showDate();
}

void frmcalendar::accept()
{
    // The mark and oc are both set before the dialog hides, so the answer is complete when the
    // caller carries on.
    accepted_ = true;
    setOutcome("oc", 1);
    Hide();
}

void frmcalendar::fillCursor()
{
    std::vector<rt::FieldDef> fields;
    for (int c = 1; c <= 7; ++c) {
        rt::FieldDef f;
        f.name = "DAY" + std::to_string(c);
        f.type = 'N';
        f.width = 2;
        fields.push_back(f);
    }
    std::vector<std::vector<Value>> rows;
    for (const CalendarWeek& week : weeks_) {
        std::vector<Value> row;
        for (int d : week)
            row.push_back(Value::numeric(d, 0));
        rows.push_back(std::move(row));
    }
    rt::WorkAreas& areas = rt::workAreas();
    // A cursor left from an earlier build is closed first and its area number handed on for the
    // new one; the number is 0 when there was none.
    const int area = areas.areaOf(kCursor);
    if (area != 0)
        areas.close(area);
    rt::cursorFromRows(areas, area, kCursor, fields, rows);
    // Filling the cursor must not leave another work area selected for the caller.
    areas.select(callerArea_);
}

void frmcalendar::closeCursor()
{
    rt::WorkAreas& areas = rt::workAreas();
    // A missing cursor is skipped, so this can run from both onDestroy and the destructor.
    if (const int area = areas.areaOf(kCursor); area != 0)
        areas.close(area);
    areas.select(callerArea_);
}

void frmcalendar::onDestroy() { closeCursor(); }

// Days clicked or months flipped before a cancel are not returned, because calendarDay_ counts
// only once accept has run.
Value frmcalendar::onUnload() { return Value::date(accepted_ ? calendarDay_ : startDay_); }

} // namespace kw::classes
