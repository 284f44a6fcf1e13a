#pragma once
// The toolbars of the size run. Every button acts only by sending its key
// to the grid, so a button does exactly what its key does at that moment.
//
// tbr_itt_size_run is the default size-run toolbar (docked at the top, not
// movable) with the Ratio button, enabled while the order is open, the
// working line table stands on a subtotal row and no filter is set; it
// sends F2. tbrwks is the worksheet toolbar of five key buttons (F2-F5, Esc).
#include "classes/base_controls/plain_controls.h"
#include "classes/base_form/cmd_base.h"

#include <string>

namespace kw::orders {

// A toolbar button that sends a key (a keyboard text such as "{F2}").
class cmd_itt : public classes::cmd_base {
    Q_OBJECT

public:
    explicit cmd_itt(QWidget* parent = nullptr, const char* className = "cmd_itt");
    void setKey(std::string keyboardText) { key_ = std::move(keyboardText); }

protected:
    void classClick() override;

private:
    std::string key_;
};

class cmd_itt_ratio : public cmd_itt {
    Q_OBJECT

public:
    explicit cmd_itt_ratio(QWidget* parent = nullptr);
    // The enable rule, evaluated again on every refresh.
    static bool ratioAllowed();
    void onRefresh() override;
};

class tbr_itt : public classes::tbr_base {
    Q_OBJECT

public:
    explicit tbr_itt(QWidget* parent = nullptr, const char* className = "tbr_itt");
    // Refresh(): every button's rule again (the size run calls it on every
    // row it enters).
    Q_INVOKABLE void Refresh();
};

class tbr_itt_size_run : public tbr_itt {
    Q_OBJECT

public:
    explicit tbr_itt_size_run(QWidget* parent = nullptr);
};

class tbrwks : public classes::tbr_base {
    Q_OBJECT

public:
    explicit tbrwks(QWidget* parent = nullptr);
};

// itt_tbr: the main window's toolbar hidden; the edition's xxtbr<v_id>
// when it has one, else a tbr_itt_size_run docked at the top of the program
// window, shown. Answers the toolbar object.
rt::Value itt_tbr();

} // namespace kw::orders
