#pragma once
// The labels of the class library xx: the caption comes from the message of
// label_id (its text, else its title, else the design caption). A label with
// a buddy underlines its access key ("\<"), and the key moves the focus to
// the buddy.
//   lbl_black, lbl_white, lbl_black_mono   differ in appearance only
#include "runtime/ui/form_control.h"

#include <QLabel>
#include <QString>

#include <string>

namespace kw::classes {

class lbl_base : public QLabel, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString label_id READ label_id WRITE setLabel_id)

public:
    explicit lbl_base(QWidget* parent = nullptr, const char* className = "lbl_base");

    QString caption() const;
    void setCaption(const QString& caption);
    QString label_id() const { return labelId_; }
    void setLabel_id(const QString& key) { labelId_ = key; }

    void onInit() override;

protected:
    void setTextColour(const QColor& c);

private:
    void showCaption();

    std::string caption_;
    QString labelId_;
};

class lbl_black : public lbl_base {
    Q_OBJECT

public:
    explicit lbl_black(QWidget* parent = nullptr, const char* className = "lbl_black");
};

class lbl_white : public lbl_base {
    Q_OBJECT

public:
    explicit lbl_white(QWidget* parent = nullptr, const char* className = "lbl_white");
};

class lbl_black_mono : public lbl_black {
    Q_OBJECT

public:
    explicit lbl_black_mono(QWidget* parent = nullptr, const char* className = "lbl_black_mono");
};

} // namespace kw::classes
