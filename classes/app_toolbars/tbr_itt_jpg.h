#pragma once
// tbr_itt_jpg: the item-picture toolbar. Floating, the picture (Image1,
// scaled with its proportions kept) keeps the size it was given and grows
// or shrinks by a quarter on a right click (any of Shift, Ctrl or Alt
// shrinks); docked it is 32 x 48 and goes first in the top dock, before the
// size-run toolbar (lotoolbar). A double click asks the edition's hook
// itt_jpgc. Its creator keeps it in the global tbrjpg; the resize and
// before-dock steps act only while that global exists. xxbplqej, the
// edition screen it may serve, is told through resizescreen and timer2.
#include <QLabel>
#include <QPixmap>
#include <QToolBar>

namespace kw::classes {

class ItemPicture : public QLabel {
    Q_OBJECT

public:
    explicit ItemPicture(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    // The picture's size as the toolbar sets it.
    void setPictureSize(int height, int width);

signals:
    void rightReleased(Qt::KeyboardModifiers modifiers);
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void rescale();
    QPixmap picture_;
};

class tbr_itt_jpg : public QToolBar {
    Q_OBJECT
    Q_PROPERTY(int beforedockheight MEMBER beforedockheight)
    Q_PROPERTY(int beforedockwidth MEMBER beforedockwidth)
    Q_PROPERTY(bool amdocked MEMBER amdocked)
    Q_PROPERTY(bool isdocking MEMBER isdocking)
    Q_PROPERTY(bool Docked READ docked)

public:
    explicit tbr_itt_jpg(QWidget* parent = nullptr);

    ItemPicture* image() const { return image_; }
    bool docked() const;

    Q_INVOKABLE void Resize();
    Q_INVOKABLE void BeforeDock();
    Q_INVOKABLE void AfterDock();
    Q_INVOKABLE void UnDock();
    // Docks it at the top of its main window, with the steps around docking.
    Q_INVOKABLE void Dock();

    int beforedockheight = 0;
    int beforedockwidth = 0;
    bool amdocked = false;
    bool isdocking = false;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rightReleased(Qt::KeyboardModifiers modifiers);
    void doubleClicked();
    ItemPicture* image_;
};

} // namespace kw::classes
