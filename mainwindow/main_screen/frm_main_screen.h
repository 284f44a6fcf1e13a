#pragma once
// The base of every main screen (class library xxscr): the one modeless
// form of the system. Creating it runs the vendor's main menu program and
// builds the Reports pad from the report table; each activation checks the
// language, retitles the program window and the form with the current
// customer, unmaps the function keys and shows the order's state in the
// status bar; its end ends the pass's event loop.
#include "classes/app_forms/frm_scr.h"

#include <string>

namespace kw::mainwindow {

// Modeless and free to follow the desktop frame.
class frm_main_screen : public classes::frm_scr {
    Q_OBJECT
    Q_PROPERTY(QString ven_library READ ven_library)

public:
    explicit frm_main_screen(QWidget* parent = nullptr);

    // "xx_" + the vendor's edition code, fixed when the form is made.
    QString ven_library() const { return venLibrary_; }

    // The form's caption for the current customer: the main-screen text,
    // then " - " and the customer's names when a customer is current.
    static std::string mainCaption();

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onDestroy() override;

private:
    QString venLibrary_;
};

// Runs the vendor's main menu program (venscreen "mnu", menu type) when the
// vendor names one.
void runMainMenu();

} // namespace kw::mainwindow
