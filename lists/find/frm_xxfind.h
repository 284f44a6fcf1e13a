#pragma once
// The Find dialog xxfind: searches the list of the screen in front of it
// for a text and moves the list to the first row holding it. Find asks for
// the text; Find Again runs at once, out of sight, from the row after the
// current one with the last text. The last text lives in the global
// gcSearchString, which the list screen removes when it closes.
//
// Opened with, by position: the control to search; its kind ("L" list box,
// "G" grid, "V" list view); the start row (1 for Find); the find-again
// flag; the no-menu flag (true: no pad on the menu bar shows the text);
// the column mask of a list array ("1" a column searched; empty: the first
// only). A list box over a list array is searched with dollarfind under the
// definition named by the array_id of the form that holds the list.
#include "classes/base_form/form_variants.h"

#include <QPointer>
#include <QString>

namespace kw::classes {
class cbo_base;
class cmd_base;
class lbl_base;
} // namespace kw::classes

namespace kw::lists {

class frm_xxfind : public classes::frm_base {
    Q_OBJECT
    Q_PROPERTY(QObject* osearched READ osearched)
    Q_PROPERTY(QString ccontroltype MEMBER controlType_)
    Q_PROPERTY(int nfindagain MEMBER startRow_)
    Q_PROPERTY(bool lfindagain MEMBER again_)
    Q_PROPERTY(bool lnomenu MEMBER noMenu_)
    Q_PROPERTY(QString ccolumnsearcher MEMBER mask_)
    Q_PROPERTY(QString xx MEMBER savedPointer_)
    Q_PROPERTY(bool autoclick MEMBER autoclick_)

public:
    explicit frm_xxfind(QWidget* parent = nullptr);

    QObject* osearched() const { return searched_; }

    // The Find button's action.
    Q_INVOKABLE void find();

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onDestroy() override;

private:
    // The kind of the control, from what it is; the argument's for others.
    char controlKind() const;
    int startElement(char kind) const;
    void notFound(bool byKind);

    QPointer<QObject> searched_;
    QString controlType_ = QStringLiteral("L");
    int startRow_ = 1;
    bool again_ = false;
    bool noMenu_ = false;
    QString mask_ = QStringLiteral("1");
    QString savedPointer_;
    bool autoclick_ = false;

    classes::lbl_base* label_ = nullptr;
    classes::cbo_base* text_ = nullptr;
    classes::cmd_base* findButton_ = nullptr;
};

} // namespace kw::lists
