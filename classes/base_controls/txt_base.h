#pragma once
// The text box of the class library xx and the family built on it.
//
// txt_base shows the value of its source (ControlSource: a global value or
// a field) on every refresh and stores what the user typed when the focus
// leaves it; a value set by code (Value) is stored at once. Text, numbers,
// dates and logical values keep their kind: what is typed is read back in
// the kind the box holds, and a date that is not one is refused with a
// word in the wait window.
//
// While it holds a date the date keys work (date_keys.h); every date key is
// consumed. On the order's cancel date (a source naming OXCDATE) a
// Ctrl+arrow on an empty date gives the order's start date oxsdate.
//
// Leaving the box trims a text value (rightjustify 0) or puts the trimmed
// text on the right of rightjustify characters (nothing is cut from a
// longer text). A derived box that replaces leaving() without calling it
// neither trims nor right-justifies.
#include "runtime/ui/form_control.h"
#include "runtime/value/value.h"

#include <QLineEdit>
#include <QString>

#include <optional>
#include <string>

namespace kw::classes {

class txt_base : public QLineEdit, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(kw::rt::Value Value READ value WRITE setValue)
    Q_PROPERTY(int rightjustify READ rightjustify WRITE setRightjustify)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool TabStop READ tabStop WRITE setTabStop)

public:
    // The class name is the default object name; screens name their own.
    explicit txt_base(QWidget* parent = nullptr, const char* className = "txt_base");

    QString controlSource() const { return source_; }
    void setControlSource(const QString& source) { source_ = source; }

    // The value the box holds, with what was typed read in.
    rt::Value value() const;
    // Shows the value and stores it into the source.
    void setValue(const rt::Value& v);
    // Shows a value without storing it (what a refresh does).
    void showValue(const rt::Value& v);

    int rightjustify() const noexcept { return rightjustify_; }
    void setRightjustify(int n) { rightjustify_ = n; }
    bool tabStop() const;
    void setTabStop(bool on);

    void onRefresh() override;
    bool onValid() override;
    void onLostFocus() override;

protected:
    // The step of leaving the box: trimming or right-justifying.
    virtual void leaving();
    // How a date is shown; txt_grid shows two-digit years.
    virtual std::string dateText(int32_t jd) const;

    // The look of the family.
    enum class Border { Sunken, Flat };
    void setBorder(Border b);
    void setSelectOnEntry(bool on) { selectOnEntry_ = on; }
    // Text colour while disabled (display boxes stay readable).
    void setDisabledText(const QColor& c);

    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The typed text in the kind of the value held; nothing when it does
    // not read as one (a date that is no date).
    std::optional<rt::Value> typed() const;
    std::string textOf(const rt::Value& v) const;
    void store(const rt::Value& v);

    QString source_;
    rt::Value held_ = rt::Value::character("");
    bool edited_ = false;
    int rightjustify_ = 0;
    bool flat_ = false;
    bool selectOnEntry_ = false;
};

} // namespace kw::classes
