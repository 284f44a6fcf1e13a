#pragma once
// The base form of the class library xx that nearly every modal screen
// derives from: modal, centred when shown, no control box or close box, no
// minimise or maximise button, not movable; a caption by message key
// (caption_id), field rights (fieldenable), the screen's hook program run
// in its ten events, its additional-values function for the pickers, a
// chosen first control of the tab order and a refresh without flicker.
//
// A screen derives, sets its design name (objectName: the stripped name and
// the field-rights alias come from it), its design caption and caption_id in
// its constructor, builds its controls in createControls(), and calls the
// base first in any event it overrides. Its outcome buttons (outcome_
// buttons.h) leave what the user chose in the globals oc and src.
#include "runtime/ui/form.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <string>

namespace kw::classes {

class frm_base : public rt::Form {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString caption_id READ caption_id WRITE setCaption_id)
    Q_PROPERTY(QString initialfocusobjectname READ initialfocusobjectname WRITE setInitialfocusobjectname)
    Q_PROPERTY(QString wwfile READ wwfile WRITE setWwfile)
    Q_PROPERTY(QVariant wgfile READ wgfile WRITE setWgfile)
    Q_PROPERTY(QColor childhighlightbackcolor MEMBER childhighlightbackcolor_)
    Q_PROPERTY(QColor childhighlightforecolor MEMBER childhighlightforecolor_)
    Q_PROPERTY(QString colortheme_name MEMBER colortheme_name_)
    Q_PROPERTY(QString _listviewformname MEMBER listviewformname_)
    Q_PROPERTY(bool Movable READ movable WRITE setMovable)

public:
    explicit frm_base(QWidget* parent = nullptr);
    ~frm_base() override;

    // The enabled state of the control of that name on this screen from the
    // field rights, the default when no row fixes it.
    Q_INVOKABLE bool fieldenable(const QString& field, bool defaultState);
    // Refreshes the whole screen with its painting held.
    Q_INVOKABLE void refresh_form();
    // Makes the control named in initialfocusobjectname (top level) the
    // first of the tab order; the cyclic order stays.
    Q_INVOKABLE void setinitialfocus();

    // The design caption, "\<" marks kept out of the title bar.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString caption_id() const { return captionId_; }
    void setCaption_id(const QString& key) { captionId_ = key; }
    QString initialfocusobjectname() const { return initialFocus_; }
    void setInitialfocusobjectname(const QString& name) { initialFocus_ = name; }
    QString wwfile() const { return wwfile_; }
    void setWwfile(const QString& name) { wwfile_ = name; }
    // The additional-values function's name, or false.
    QVariant wgfile() const { return wgfile_; }
    void setWgfile(const QVariant& v) { wgfile_ = v; }
    bool movable() const noexcept { return movable_; }
    void setMovable(bool movable) { movable_ = movable; }
    // Where code puts the screen; a screen that is not movable goes back
    // here when it is dragged away.
    void placeAt(const QPoint& topLeft);

    std::string strippedName() const;
    std::string alias() const;

    // A screen that binds keys of its own saves the bindings of the screen
    // below on Load (pushkeyclr) and gives them back exactly once however
    // it closes (clear_pop), also when it refuses to open.
    void setKeyDiscipline(bool on) { keyDiscipline_ = on; }
    bool keysPushed() const noexcept { return keysPushed_; }

protected:
    // The base's part of each event; a screen's override calls it first.
    bool onLoad() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onDeactivate() override;
    void onRefresh() override;
    void onGotFocus() override;
    void onLostFocus() override;
    void onRelease() override;
    void onDestroy() override;
    rt::Value onUnload() override;

    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    // Events started by the event loop cannot let an error through Qt.
    void hook(const char* event, bool fromEventLoop = true);
    void centre();
    void popKeys();

    QString caption_;
    QString captionId_;
    QString initialFocus_;
    QString wwfile_;
    QVariant wgfile_ = false;
    QColor childhighlightbackcolor_{45, 45, 45};
    QColor childhighlightforecolor_{255, 255, 255};
    QString colortheme_name_ = QStringLiteral("GRAY");
    QString listviewformname_ = QStringLiteral("go_scr");
    bool keyDiscipline_ = false;
    bool keysPushed_ = false;
    bool movable_ = false;
    bool placed_ = false;
    bool placing_ = false;
    bool revertedMove_ = false;
    QPoint refusedAt_;
    QPoint place_;
};

} // namespace kw::classes
