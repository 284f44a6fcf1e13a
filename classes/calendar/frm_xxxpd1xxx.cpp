/*
 * Wraps Qt's month calendar in a form that returns a date as its closing value. onInit needs the
 * controls made by createControls, stores the start day and sets oc to 2. choose copies the
 * selected day and sets oc to 1 before it releases the form. onUnload then reads oc to decide
 * between the chosen day and the start day, so oc must not change in between.
 */
#include "classes/calendar/frm_xxxpd1xxx.h"

#include "classes/base_controls/date_keys.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/startup/startup_runtime.h"
#include "runtime/ui/command_runner.h"
#include "runtime/value/date.h"

#include <QCalendarWidget>

namespace kw::classes {

using rt::Value;

namespace {

// The platform counts days from 4713 BC as the Julian day number; Qt
// counts the same way.
QDate qdateOf(int32_t day) { return QDate::fromJulianDay(day); }
// An invalid Qt date becomes 0, the value this dialog uses for no date.
int32_t dayOf(const QDate& d) { return d.isValid() ? static_cast<int32_t>(d.toJulianDay()) : 0; }

// OK takes the calendar's date before it closes the dialog.
class DateOk : public cmd_oc_ok {
public:
    explicit DateOk(QWidget* parent) : cmd_oc_ok(parent) {}

protected:
    // The base click is not called, because choose sets oc and releases the form itself.
    void classClick() override
    {
        if (auto* dialog = qobject_cast<frm_xxxpd1xxx*>(form()))
            dialog->choose();
    }
};

} // namespace

frm_xxxpd1xxx::frm_xxxpd1xxx(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("xxpdtxxx"));
    setCaption(QStringLiteral("Choose a Date"));
    setCaption_id(QStringLiteral("_SAP0S9ORT"));
    setFixedSize(300, 262);
}

void frm_xxxpd1xxx::createControls()
{
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("ole_Calendar"));
    calendar_->setGeometry(10, 10, 280, 200);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A double click on a day, or Enter, chooses it.
    connect(calendar_, &QCalendarWidget::activated, this, [this] { rt::reportingUiErrors([this] { choose(); }); });
    auto* ok = new DateOk(this);
    ok->setObjectName(QStringLiteral("Cmd_oc_ok1"));
    ok->setGeometry(70, 222, 76, 28);
    auto* cancel = new cmd_oc_cancel(this);
    cancel->setObjectName(QStringLiteral("Cmd_oc_cancel1"));
    cancel->setGeometry(154, 222, 76, 28);
    // The button's class click only sets oc, so the closing is added here.
    cancel->setInstanceClick([this] { Release(); });
}

bool frm_xxxpd1xxx::onInit(std::vector<Value>& args)
{
    if (!frm_inside_screen::onInit(args))
        return false;
    // A missing argument reads as logical false, which none of the tests below accepts, so the
    // default stays in place.
    const auto arg = [&args](size_t i) { return i < args.size() ? args[i] : Value::logical(false); };
    if (arg(0).isCharacter())
        setCaption(plainText(arg(0).text()));
    const Value& start = arg(1);
    startDay_ = (start.isDate() || start.isDateTime()) ? start.julianDay() : 0;
    // Today is only displayed: startDay_ stays 0, so cancelling does not return today's date.
    calendar_->setSelectedDate(qdateOf(startDay_ != 0 ? startDay_ : todayJulian()));
    if (arg(2).isLogical() && arg(2).logical())
        calendar_->setFirstDayOfWeek(Qt::Sunday);
    // With 2 set beforehand, closing the dialog without going through choose counts as a cancel.
    setOutcome("oc", 2);
    return true;
}

void frm_xxxpd1xxx::choose()
{
    chosenDay_ = dayOf(calendar_->selectedDate());
    setOutcome("oc", 1);
    Release();
}

Value frm_xxxpd1xxx::onUnload()
{
    frm_inside_screen::onUnload();
    const Value oc = core::globalValue("oc");
    if (!(oc.isNumber() && oc.number() == 1))
        chosenDay_ = startDay_;
    return Value::date(chosenDay_);
}

} // namespace kw::classes
