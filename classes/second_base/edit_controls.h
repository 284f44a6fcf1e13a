#pragma once
// The edit-mode controls of xxbase, for record-editing forms: txt_edit,
// edt_edit and chk_edit.
//
// Refreshed, a control shows its source (ControlSource, a global value or a
// field) and enables itself from its form's modes, when the form declares
// them (_lNowInEditMode, _lNowInAddMode): the text and edit boxes while a
// record is edited or added, the check box only while one is edited, read
// from the application's active form. _editable false keeps a control
// disabled. The value it shows first is kept as text in _origval.
//
// Validated, it writes its value to its source and, when the value as text
// differs from _origval, sets _ValuesHaveChanged on the form (txt_edit: its
// own; the other two: the active form) and refreshes that form. The flag is
// never cleared here: a value changed and changed back still counts.
#include "classes/second_base/themed_controls.h"
#include "runtime/value/value.h"

#include <QString>

namespace kw::classes::xxbase {

// What the three share: the source, the kept first value and whether the
// control may be edited at all.
struct EditState {
    QString source;
    QString origval;
    bool editable = true;
    rt::Value held = rt::Value::character("");
};

class txt_edit : public txt_base {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(QString _origval READ origval WRITE setOrigval)
    Q_PROPERTY(bool _editable READ editable WRITE setEditable)
public:
    explicit txt_edit(QWidget* parent = nullptr);
    QString controlSource() const { return state_.source; }
    void setControlSource(const QString& s) { state_.source = s; }
    QString origval() const { return state_.origval; }
    void setOrigval(const QString& v) { state_.origval = v; }
    bool editable() const { return state_.editable; }
    void setEditable(bool on) { state_.editable = on; }
    void onRefresh() override;
    bool onValid() override;

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    EditState state_;
};

class edt_edit : public edt_base {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(QString _origval READ origval WRITE setOrigval)
    Q_PROPERTY(bool _editable READ editable WRITE setEditable)
public:
    explicit edt_edit(QWidget* parent = nullptr);
    QString controlSource() const { return state_.source; }
    void setControlSource(const QString& s) { state_.source = s; }
    QString origval() const { return state_.origval; }
    void setOrigval(const QString& v) { state_.origval = v; }
    bool editable() const { return state_.editable; }
    void setEditable(bool on) { state_.editable = on; }
    void onRefresh() override;
    bool onValid() override;

private:
    EditState state_;
};

class chk_edit : public chk_base {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(QString _origval READ origval WRITE setOrigval)
    Q_PROPERTY(bool _editable READ editable WRITE setEditable)
public:
    explicit chk_edit(QWidget* parent = nullptr);
    QString controlSource() const { return state_.source; }
    void setControlSource(const QString& s) { state_.source = s; }
    QString origval() const { return state_.origval; }
    void setOrigval(const QString& v) { state_.origval = v; }
    bool editable() const { return state_.editable; }
    void setEditable(bool on) { state_.editable = on; }
    void onRefresh() override;
    bool onValid() override;

private:
    EditState state_;
};

} // namespace kw::classes::xxbase
