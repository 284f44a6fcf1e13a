#pragma once
// frm_base of the second base library xxbase (namespace xxbase; the first
// library's frm_base is kw::classes::frm_base): a form that reopens where
// the user left it and takes the colours of a colour theme.
//
// Created: its design size becomes its minimum size, the user's saved
// geometry (form_geometry.h) is applied and kept on a screen, and the theme
// (_colortheme, "GRAY" when empty) fills the _ct_ colour texts its controls
// read, and the form's own back colour. While it lives it keeps its normal
// geometry (_normtop ...) and the last state other than minimised
// (_windowstatebefore1); destroyed, it records them.
#include "runtime/ui/form.h"

#include <QString>

#include <string>

namespace kw::classes::xxbase {

class frm_base : public rt::Form {
    Q_OBJECT
    Q_PROPERTY(int _windowstatebefore1 MEMBER stateBefore_)
    Q_PROPERTY(int _normtop MEMBER normTop_)
    Q_PROPERTY(int _normleft MEMBER normLeft_)
    Q_PROPERTY(int _normwidth MEMBER normWidth_)
    Q_PROPERTY(int _normheight MEMBER normHeight_)
    Q_PROPERTY(QString _colortheme MEMBER theme_)
    Q_PROPERTY(QString _ct_lblfc MEMBER lblFC_)
    Q_PROPERTY(QString _ct_txtbc MEMBER txtBC_)
    Q_PROPERTY(QString _ct_txtbdc MEMBER txtBDC_)
    Q_PROPERTY(QString _ct_txtdbc MEMBER txtDBC_)
    Q_PROPERTY(QString _ct_txtdfc MEMBER txtDFC_)
    Q_PROPERTY(QString _ct_txtfc MEMBER txtFC_)
    Q_PROPERTY(QString _ct_txtsbc MEMBER txtSBC_)
    Q_PROPERTY(QString _ct_txtsfc MEMBER txtSFC_)

public:
    explicit frm_base(QWidget* parent = nullptr);

    // Applies the user's saved rows of this form for the group; with "Init"
    // also takes the normal geometry as it then is.
    Q_INVOKABLE void restoreprops(const QString& group);
    // Replaces the user's rows of this form by the present geometry.
    Q_INVOKABLE void recordformgeometry();
    // Selects the theme (trimmed, upper case; "GRAY" when empty or unknown)
    // and fills the _ct_ colours and the form's back colour.
    Q_INVOKABLE void colorobjects(const QString& theme);
    // The colour text of an element in the selected theme, "0,0,0" when it
    // has none.
    Q_INVOKABLE QString getpropcolor(const QString& element) const;

    // 0 normal, 1 minimised, 2 maximised.
    int windowStateNumber() const;
    void setWindowStateNumber(int state);

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void onDestroy() override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void keepOnScreen();

    int stateBefore_ = -1;
    int normTop_ = -1, normLeft_ = -1, normWidth_ = -1, normHeight_ = -1;
    QString theme_;
    QString lblFC_ = "0,0,0", txtBC_ = "0,0,0", txtBDC_ = "0,0,0", txtDBC_ = "0,0,0", txtDFC_ = "0,0,0",
            txtFC_ = "0,0,0", txtSBC_ = "0,0,0", txtSFC_ = "0,0,0";
    std::string themeRowsName_; // the theme colorobjects selected, for getpropcolor
};

} // namespace kw::classes::xxbase
