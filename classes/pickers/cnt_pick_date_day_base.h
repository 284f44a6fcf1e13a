#pragma once
// The date picker: a date box, the weekday of its date and a "Pick Date"
// button that opens the calendar dialog (frmcalendar). Saturdays, Sundays
// and holidays (dates of the global list xxholidays in the column
// xxholidays_date_column) can be refused: with move_date 0 each broken rule
// shows a "Date Check" box and the date goes back to what the box held when
// the focus entered the picker; with move_date 1 the date moves back to the
// nearest day allowed before it, with any other value forward to the
// nearest one after it. After every change the screen's additional-values
// function and the instance's own steps run, as for the code picker.
//
// The plain picker has the button only; its variants add txt_date and
// txt_day.
#include "classes/base_controls/plain_controls.h"
#include "classes/pickers/picker_boxes.h"
#include "runtime/value/value.h"

#include <QString>

#include <functional>

namespace kw::classes {

class cmd_base;
class PickerFocus;

class cnt_pick_date_day_base : public cnt_base {
    Q_OBJECT
    Q_PROPERTY(bool dont_allow_saturday MEMBER dont_allow_saturday_)
    Q_PROPERTY(bool dont_allow_sunday MEMBER dont_allow_sunday_)
    Q_PROPERTY(int xxholidays_date_column MEMBER xxholidays_date_column_)
    Q_PROPERTY(int move_date MEMBER move_date_)
    Q_PROPERTY(kw::rt::Value gotfocus_date READ gotfocus_date WRITE setGotfocus_date)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    explicit cnt_pick_date_day_base(QWidget* parent = nullptr, const char* className = "cnt_pick_date_day_base");
    ~cnt_pick_date_day_base() override;

    txt_base* dateBox() const { return date_; }
    txt_base* dayBox() const { return day_; }
    cmd_base* pickButton() const { return pick_; }

    void setDateSource(const QString& source);
    rt::Value gotfocus_date() const { return gotfocus_date_; }
    void setGotfocus_date(const rt::Value& v) { gotfocus_date_ = v; }

    Q_INVOKABLE bool validate_txt_date_input();
    Q_INVOKABLE bool exclude_certain_days(const QString& extra = QString());
    Q_INVOKABLE virtual bool get_additional_values();
    Q_INVOKABLE virtual void get_additional_descriptions();
    // The weekday box after the date box.
    Q_INVOKABLE void refresh_day();

    void setAdditionalValues(std::function<bool()> fn) { additionalValues_ = std::move(fn); }
    void setAdditionalDescriptions(std::function<void()> fn) { additionalDescriptions_ = std::move(fn); }

    void onInit() override;
    void onRefresh() override;

protected:
    // The variants' boxes of their data area.
    cnt_pick_date_day_base(QWidget* parent, const char* className, PickerFamily family, PickerBoxRole dayRole);
    virtual void pickDateClicked();

private:
    void build(bool withBoxes, PickerFamily family, PickerBoxRole dayRole);
    rt::Value dateValue() const;
    int32_t startOfCalendar() const;

    txt_base* date_ = nullptr;
    txt_base* day_ = nullptr;
    cmd_base* pick_ = nullptr;
    PickerFocus* focus_ = nullptr;

    bool dont_allow_saturday_ = false;
    bool dont_allow_sunday_ = false;
    int xxholidays_date_column_ = 0;
    int move_date_ = 1;
    rt::Value gotfocus_date_ = rt::Value::date(0);

    std::function<bool()> additionalValues_;
    std::function<void()> additionalDescriptions_;
};

} // namespace kw::classes
