#pragma once
// The check box of the class library xx. Its caption comes from check_id,
// its enabled state from the form's field rights (fieldenable with its name
// in upper case). Bound to a global value when both memvarname and
// truevalue are set: it starts ticked when the value equals truevalue and
// remembers that. A change by the user stores truevalue or falsevalue
// (false by default) into the value memvarname names; a refresh right after the Refresh button (src 2) puts
// the remembered state back and stores its value again.
#include "runtime/ui/form_control.h"
#include "runtime/value/value.h"

#include <QCheckBox>
#include <QString>

#include <string>

namespace kw::classes {

class chk_base : public QCheckBox, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString check_id READ check_id WRITE setCheck_id)
    Q_PROPERTY(QString memvarname READ memvarname WRITE setMemvarname)
    Q_PROPERTY(kw::rt::Value truevalue READ truevalue WRITE setTruevalue)
    Q_PROPERTY(kw::rt::Value falsevalue READ falsevalue WRITE setFalsevalue)
    Q_PROPERTY(bool Value READ isChecked WRITE setChecked)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    explicit chk_base(QWidget* parent = nullptr, const char* className = "chk_base");

    QString caption() const;
    void setCaption(const QString& caption);
    QString check_id() const { return checkId_; }
    void setCheck_id(const QString& key) { checkId_ = key; }
    QString memvarname() const { return memvar_; }
    void setMemvarname(const QString& name) { memvar_ = name; }
    rt::Value truevalue() const { return true_; }
    void setTruevalue(const rt::Value& v) { true_ = v; }
    rt::Value falsevalue() const { return false_; }
    void setFalsevalue(const rt::Value& v) { false_ = v; }

    // Both memvarname and truevalue are set.
    bool bound() const;

    void onInit() override;
    void onRefresh() override;

protected:
    void enterEvent(QEnterEvent* e) override;

private:
    // The user changed the box.
    void changedByUser();
    void storeState(bool ticked);

    std::string caption_;
    QString checkId_;
    QString memvar_;
    rt::Value true_ = rt::Value::character("");
    rt::Value false_ = rt::Value::logical(false);
    bool remembered_ = false;
};

} // namespace kw::classes
