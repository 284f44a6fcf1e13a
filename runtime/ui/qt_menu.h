#pragma once
// Menus of the model shown with Qt: the system menu bar on a QMenuBar, and
// shortcut menus as QMenu popups.
#include "runtime/ui/menu_model.h"

#include <QMenuBar>
#include <QPointer>
#include <memory>
#include <string>

class QMenu;

namespace kw::rt {

// "F\<ind" with key text "CTRL+F" -> "&Find\tCTRL+F" ("&" in the prompt
// itself doubled so that it shows).
QString qtMenuText(const std::string& prompt, const std::string& keyText);

// A QMenu for shortcut-menu rows; each action carries its 1-based row in
// the property "row".
std::unique_ptr<QMenu> buildPopupMenu(const std::vector<PopupItem>& items, QWidget* parent);

// Keeps a QMenuBar in step with a menu bar of menus(): the system bar, or
// a form's own bar named by the menu program that defined it. Changes to
// the model rebuild the bar on the next turn of the event loop (a menu
// choice may change the menus while its QMenu is still on the stack);
// the disabling conditions are evaluated again whenever a menu opens.
// Shortcut keys are not given to Qt: the key filter hands them to
// menus().dispatchShortcut, so they also work for keys from the buffer.
class QtMenuBar : public QObject {
public:
    explicit QtMenuBar(QMenuBar* bar, std::string menu = kSystemMenu);
    ~QtMenuBar() override;

    void rebuild();
    // Conditions of the pads evaluated now.
    void refreshEnabled();
    QMenuBar* bar() const { return bar_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleRebuild();
    void fillPopup(QMenu* menu, const std::string& popup);

    QPointer<QMenuBar> bar_;
    std::string menu_;
    QPointer<QObject> built_; // owner of the actions and menus of the last build
    int listener_ = 0;
    bool scheduled_ = false;
};

} // namespace kw::rt
