/*
 * Builds the date picker and keeps its date within the day rules. A typed date goes through
 * validate_txt_date_input, where exclude_certain_days accepts it, moves it or puts the focus-entry
 * date back; a date from the calendar dialog is written directly, the dialog having been given the
 * rules as arguments. Both paths then run the additional steps and refresh the screen, in that
 * order.
 */
#include "classes/pickers/cnt_pick_date_day_base.h"

#include "classes/base_controls/control_source.h"
#include "classes/base_controls/date_keys.h"
#include "classes/base_form/cmd_base.h"
#include "classes/calendar/day_rules.h"
#include "classes/calendar/frmcalendar.h"
#include "classes/pickers/picker_focus.h"
#include "classes/pickers/picker_screen.h"
#include "core/startup/startup_runtime.h"
#include "runtime/expr/fn_common.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"

#include <QHBoxLayout>
#include <QPointer>

namespace kw::classes {

using rt::Value;

namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;
constexpr int kExclamation = 48;

// Day 0 stands for "no date" throughout this code, and a value that is neither a date nor a
// datetime reads as 0 too.
int32_t dayOf(const Value& v) { return v.isDate() || v.isDateTime() ? v.julianDay() : 0; }

} // namespace

cnt_pick_date_day_base::cnt_pick_date_day_base(QWidget* parent, const char* className) : cnt_base(parent, className)
{
    build(false, PickerFamily::Plain, PickerBoxRole::NoEdit);
}

cnt_pick_date_day_base::cnt_pick_date_day_base(QWidget* parent, const char* className, PickerFamily family,
                                               PickerBoxRole dayRole)
    : cnt_base(parent, className)
{
    build(true, family, dayRole);
}

cnt_pick_date_day_base::~cnt_pick_date_day_base() { delete focus_; }

void cnt_pick_date_day_base::build(bool withBoxes, PickerFamily family, PickerBoxRole dayRole)
{
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (withBoxes) {
        date_ =
            makePickerBox(family, PickerBoxRole::Edit, this, "txt_date", [this] { return validate_txt_date_input(); });
        day_ = makePickerBox(family, dayRole, this, "txt_day");
        day_->setEnabled(false);
        // The weekday follows every key, the date keys' too.
        connect(date_, &QLineEdit::textChanged, this, [this] { refresh_day(); });
        row->addWidget(date_, 3);
        row->addWidget(day_, 3);
    }
    pick_ = new cmd_base(this, "cmd_PickDate");
    pick_->setCaption(QStringLiteral("Pick Date"));
    pick_->setInstanceClick([this] { pickDateClicked(); });
    row->addWidget(pick_, 2);
    // The date held on entry is kept because exclude_certain_days puts it back after a refusal;
    // the plain picker has no date box and keeps the empty date.
    focus_ = new PickerFocus(this, [this] { gotfocus_date_ = date_ ? date_->value() : Value::date(0); }, {});
}

void cnt_pick_date_day_base::setDateSource(const QString& source)
{
    if (date_)
        date_->setControlSource(source);
}

Value cnt_pick_date_day_base::dateValue() const { return date_ ? date_->value() : Value::date(0); }

void cnt_pick_date_day_base::refresh_day()
{
    if (!day_)
        return;
    const int32_t d = dayOf(dateValue());
    day_->showValue(Value::character(d == 0 ? std::string(" ") : std::string(rt::fn::dayName(rt::dayOfWeek(d)))));
}

void cnt_pick_date_day_base::onInit() { refresh_day(); }

void cnt_pick_date_day_base::onRefresh() { refresh_day(); }

bool cnt_pick_date_day_base::get_additional_values()
{
    if (additionalValues_)
        return additionalValues_();
    return screenAdditionalValues(this);
}

void cnt_pick_date_day_base::get_additional_descriptions()
{
    if (additionalDescriptions_)
        additionalDescriptions_();
}

bool cnt_pick_date_day_base::exclude_certain_days(const QString& extra)
{
    int32_t date = dayOf(dateValue());
    // An empty date passes the rules. The plain picker stops here as well, since dateValue gives
    // it day 0, so date_ is not null further down.
    if (date == 0)
        return true;
    const DayRules rules{dont_allow_saturday_, dont_allow_sunday_, xxholidays_date_column_};
    const std::vector<int32_t> holidays =
        xxholidays_date_column_ > 0 ? holidaysInColumn(xxholidays_date_column_) : std::vector<int32_t>{};
    const int dow = rt::dayOfWeek(date);
    const bool badSunday = dow == kSunday && dont_allow_sunday_;
    const bool badSaturday = dow == kSaturday && dont_allow_saturday_;

    if (move_date_ != 0) {
        // With move_date 2, day 100 and an answer of 2 from daysToNextWorkingDay, the date becomes
        // 102; with move_date 1 and an answer of 1 it becomes 99.
        const bool forward = move_date_ != 1;
        const auto move = [&] {
            const int n = daysToNextWorkingDay(rules, date, forward);
            date = forward ? date + n : date - n;
        };
        if (badSunday || badSaturday)
            move();
        // The comparison uses the date as moved so far, so a later entry equal to the new day
        // moves it again. Entries of 0 are empty dates and are skipped.
        for (int32_t holiday : holidays)
            if (holiday != 0 && holiday == date)
                move();
        if (date != dayOf(dateValue()))
            date_->setValue(Value::date(date));
        refresh_day();
        return true;
    }

    const std::string tail = rt::fromQString(extra) + ".";
    bool broken = false;
    // Each broken rule shows its own box, so a refused Sunday that is also a listed holiday shows
    // two. The extra text must bring its own leading space: " for delivery" gives "Sundays are not
    // allowed for delivery."
    const auto refuse = [&](const char* rule) {
        broken = true;
        rt::ui().messageBox(std::string(rule) + tail, kExclamation, "Date Check");
    };
    if (badSunday)
        refuse("Sundays are not allowed");
    if (badSaturday)
        refuse("Saturdays are not allowed");
    for (int32_t holiday : holidays)
        if (holiday != 0 && holiday == date)
            refuse("Holidays are not allowed");
    if (!broken)
        return true;
    date_->setValue(gotfocus_date_);
    refresh_day();
    return false;
}

bool cnt_pick_date_day_base::validate_txt_date_input()
{
    refresh_day();
    // The additional steps and the screen refresh run only after the rules have passed or moved
    // the date, so they work with the final one.
    if (!exclude_certain_days())
        return false;
    get_additional_values();
    get_additional_descriptions();
    refreshPickerScreen(this);
    return true;
}

int32_t cnt_pick_date_day_base::startOfCalendar() const
{
    const int32_t today = todayJulian();
    const int32_t shown = dayOf(dateValue());
    // An empty box whose source name contains OXCDATE, in any letter case, opens the calendar at
    // oxsdate, or at today when that holds no date.
    const bool cancelDate = date_ && date_->controlSource().toUpper().contains(QStringLiteral("OXCDATE"));
    if (cancelDate && shown == 0) {
        const int32_t start = dayOf(core::globalValue("oxsdate"));
        return start != 0 ? start : today;
    }
    return shown != 0 ? shown : today;
}

void cnt_pick_date_day_base::pickDateClicked()
{
    // The dialog can be deleted while Show runs; the QPointer then turns null, which the test
    // after Show relies on.
    QPointer<frmcalendar> dialog(new frmcalendar);
    dialog->setTestHook(core::programRuntime().forms.testHook());
    std::vector<Value> args{Value::character(rt::fromQString(pick_->caption())), Value::date(startOfCalendar()),
                            Value::logical(dont_allow_saturday_), Value::logical(dont_allow_sunday_),
                            Value::numeric(xxholidays_date_column_, 0)};
    if (!dialog->create(args)) {
        delete dialog;
        return;
    }
    dialog->Show();
    // Cancel has released the dialog: the date stays as it was.
    if (!dialog || dialog->isReleased())
        return;
    const Value chosen = dialog->calendardate();
    if (date_) {
        date_->setValue(chosen);
        refresh_day();
    }
    // Released only after calendardate has been read, as the dialog may not be used afterwards.
    dialog->Release();
    get_additional_values();
    get_additional_descriptions();
    refreshPickerScreen(this);
    pick_->Next_SetFocus();
}

} // namespace kw::classes
