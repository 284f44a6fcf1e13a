#pragma once
// The date dialog xxpdtxxx around the month-calendar control: run modally
// with (caption, start date, Sunday-first flag), it answers the chosen
// date. OK, a double click or Enter in the calendar take the date shown
// there (oc 1); Cancel or Escape answers the start date (oc 2). A start date given
// as a date - with two arguments as with three - is shown and is what
// Cancel answers, so a caller that stores the answer keeps its date;
// without one the calendar shows today and Cancel answers an empty date.
#include "classes/base_form/form_variants.h"

#include <QVariant>

class QCalendarWidget;

namespace kw::classes {

class frm_xxxpd1xxx : public frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(kw::rt::Value chosendate READ chosendate)
    Q_PROPERTY(kw::rt::Value startdate READ startdate)

public:
    explicit frm_xxxpd1xxx(QWidget* parent = nullptr);

    // The field rights do not apply here: every control is enabled.
    Q_INVOKABLE bool fieldenable(const QVariant& field = {}, const QVariant& state = {}, const QVariant& extra = {})
    {
        (void)field;
        (void)state;
        (void)extra;
        return true;
    }

    rt::Value chosendate() const { return rt::Value::date(chosenDay_); }
    rt::Value startdate() const { return rt::Value::date(startDay_); }
    QCalendarWidget* calendar() const { return calendar_; }

    // Takes the control's date, oc 1, and closes.
    void choose();

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    rt::Value onUnload() override;

private:
    QCalendarWidget* calendar_ = nullptr;
    int32_t chosenDay_ = 0;
    int32_t startDay_ = 0;
};

} // namespace kw::classes
