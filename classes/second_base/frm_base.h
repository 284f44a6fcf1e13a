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
//
// It can host a form menu (_menuname: the menu program run with the form,
// a variable for the name of the bar it defines, and true) and a docked
// toolbar of this library (_toolbarname, made on the first activation and
// refreshed on every one). Both sit above the form's own controls; the
// form grows by their height when they come and gives it back when it
// goes, so the recorded geometry is that of the form without them.
#include "runtime/ui/form.h"

#include <QPointer>
#include <QString>

#include <memory>

#include <string>

class QMenuBar;

namespace kw::rt {
class QtMenuBar;
}

namespace kw::classes::xxbase {

class tbr_base;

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
    Q_PROPERTY(QString _menuname MEMBER menuName_)
    Q_PROPERTY(QString _menusysname MEMBER menuSysName_)
    Q_PROPERTY(int _menuheight MEMBER menuHeight_)
    Q_PROPERTY(QString _toolbarname MEMBER toolbarName_)
    Q_PROPERTY(QObject* _otoolbar READ toolbarObject WRITE setToolbarObject)
    Q_PROPERTY(int _toolbarheight MEMBER toolbarHeight_)

public:
    explicit frm_base(QWidget* parent = nullptr);
    ~frm_base() override;

    // Applies the user's saved rows of this form for the group; with "Init"
    // also takes the normal geometry as it then is.
    Q_INVOKABLE void restoreprops(const QString& group);
    // Replaces the user's rows of this form by the present geometry.
    Q_INVOKABLE void recordformgeometry();
    // Appends one row to fpm, which the caller has open and selected: the
    // group, and the property path with the value of the alternative path
    // (when given) or of the path itself.
    Q_INVOKABLE void saveprop(const QString& method, const QString& path, const QString& alternative = QString());
    // Selects the theme (trimmed, upper case; "GRAY" when empty or unknown)
    // and fills the _ct_ colours and the form's back colour.
    Q_INVOKABLE void colorobjects(const QString& theme);
    // The colour text of an element in the selected theme, "0,0,0" when it
    // has none.
    Q_INVOKABLE QString getpropcolor(const QString& element) const;

    // 0 normal, 1 minimised, 2 maximised.
    int windowStateNumber() const;
    void setWindowStateNumber(int state);

    tbr_base* toolbar() const;
    QMenuBar* formMenuBar() const noexcept { return menuBar_; }
    QObject* toolbarObject() const;
    void setToolbarObject(QObject* toolbar);

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onDestroy() override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void keepOnScreen();
    void runMenu();
    void releaseMenu();
    void hostToolbar();
    // Menu bar, then toolbar, across the top; the controls below them.
    void placeBars();
    // The form grows (or shrinks) by a bar's height; out of the normal
    // state only the normal height that will be recorded changes.
    void growBy(int pixels);

    int stateBefore_ = -1;
    int normTop_ = -1, normLeft_ = -1, normWidth_ = -1, normHeight_ = -1;
    QString theme_;
    QString lblFC_ = "0,0,0", txtBC_ = "0,0,0", txtBDC_ = "0,0,0", txtDBC_ = "0,0,0", txtDFC_ = "0,0,0",
            txtFC_ = "0,0,0", txtSBC_ = "0,0,0", txtSFC_ = "0,0,0";
    std::string themeRowsName_; // the theme colorobjects selected, for getpropcolor
    QString menuName_, menuSysName_, toolbarName_;
    int menuHeight_ = 20, toolbarHeight_ = 31;
    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<rt::QtMenuBar> menuView_;
    QPointer<tbr_base> toolbar_;
    bool toolbarGrown_ = false; // the form grew for the docked toolbar
};

} // namespace kw::classes::xxbase
