#pragma once
// The text box that gives a grid column type-ahead search and quick
// filters. It sits in its column (GridColumn::setControl) and is read-only.
//
// Typing (while lingridactive): a character from "0" to "~" or a blank
// starts a new search text, or adds to it when the pause since the last
// key is within the double-click interval plus ntypedelay seconds; the text
// is kept in upper case and searched (keyseek); Backspace drops the last
// character and searches again (the empty text finds the first row; on an
// empty text or after a long pause it clears the text and sounds the bell);
// Delete does nothing. The search finds the first record
// whose clocateexpression, as text, begins with the search text, or with no
// expression the first key of the index (cseektag) that does; nothing found
// leaves the grid where it was. With lsearchpreview the column's header
// shows the search text. Other keys put the header back; the moving keys
// move the grid.
//
// F6, F8 and F9 are the quick filters (quick_filters.h). While the box has
// the focus those keys are its own: their bindings are set aside on entry
// and put back on leaving.
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_control.h"

#include <QLineEdit>
#include <QString>

#include <optional>

namespace kw::classes {

class GridColumn;
class grd_base;

class ingrid : public QLineEdit, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(bool lingridactive MEMBER lingridactive_)
    Q_PROPERTY(bool lsearchpreview MEMBER lsearchpreview_)
    Q_PROPERTY(QString csearchstring MEMBER csearchstring_)
    Q_PROPERTY(QString clocateexpression READ clocateexpression WRITE setClocateexpression)
    Q_PROPERTY(QString cseektag MEMBER cseektag_)
    Q_PROPERTY(QString cordertag MEMBER cordertag_)
    Q_PROPERTY(double ntypedelay MEMBER ntypedelay_)
    Q_PROPERTY(double nlastpress MEMBER nlastpress_)
    Q_PROPERTY(int nholdrecord MEMBER nholdrecord_)
    Q_PROPERTY(QString choldcaption MEMBER choldcaption_)
    Q_PROPERTY(bool lSeekMode MEMBER lSeekMode_)
    Q_PROPERTY(QString coldf6 READ coldf6)
    Q_PROPERTY(QString coldf8 READ coldf8)
    Q_PROPERTY(QString coldf9 READ coldf9)

public:
    explicit ingrid(QWidget* parent = nullptr, const char* className = "ingrid");

    // Until set, the column's own source.
    QString clocateexpression() const;
    void setClocateexpression(const QString& expression) { locate_ = expression; }
    QString coldf6() const { return QString::fromStdString(old_[0].command); }
    QString coldf8() const { return QString::fromStdString(old_[1].command); }
    QString coldf9() const { return QString::fromStdString(old_[2].command); }
    QString searchText() const { return csearchstring_; }
    bool seekMode() const noexcept { return lSeekMode_; }

    // The search step on the current search text.
    Q_INVOKABLE void keyseek();
    // The filter step of F6 (6), F8 (8) or F9 (9); `count` compares only so
    // many leading (above 0) or trailing (below 0) characters.
    Q_INVOKABLE void varflt(int key, int count = 0);

    GridColumn* column() const;
    grd_base* grid() const;

    void onInit() override;
    void onGotFocus() override;
    void onLostFocus() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setHeader(const QString& caption);
    QString header() const;
    double secondsNow() const;
    bool longPause(double now) const;
    bool handleKey(QKeyEvent* e);

    bool lingridactive_ = true;
    bool lsearchpreview_ = true;
    QString csearchstring_;
    std::optional<QString> locate_;
    QString cseektag_;
    QString cordertag_;
    double ntypedelay_ = 1;
    double nlastpress_ = 0;
    int nholdrecord_ = 0;
    QString choldcaption_;
    bool lSeekMode_ = false;
    rt::UiAction old_[3];
};

} // namespace kw::classes
