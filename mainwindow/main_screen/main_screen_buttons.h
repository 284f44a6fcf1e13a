#pragma once
// The command buttons of the main screens (class library xxscr). Each
// carries one of four enable rules, applied again at every refresh of its
// form: always (only the field rights at creation), a customer current
// (m.nrecno not 0), an order current (m.orecno not 0), an order current
// that has lines (m.o_nolines not 0). Each concrete button adds a caption
// by message key and one command; buttons that reach edition code call
// the hook in the form's vendor library (ven_library).
#include "classes/base_form/cmd_base.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::mainwindow {

enum class EnableRule { Always, Customer, Order, OrderWithLines };

// Does the rule hold for the current customer and order now?
bool ruleHolds(EnableRule rule);

// What the rule classes share: the rule, the command and the focus code the
// opened edit form starts at (set_focus_code, per placed button).
class cmd_main_screen : public classes::cmd_base {
    Q_OBJECT
    Q_PROPERTY(int set_focus_code READ set_focus_code WRITE setSet_focus_code)

public:
    cmd_main_screen(QWidget* parent, const char* className, EnableRule rule);

    EnableRule rule() const noexcept { return rule_; }
    int set_focus_code() const noexcept { return focusCode_; }
    void setSet_focus_code(int code) { focusCode_ = code; }
    void setCommand(std::function<void(cmd_main_screen&)> command) { command_ = std::move(command); }

    void onRefresh() override;

protected:
    void classClick() override;

private:
    EnableRule rule_;
    int focusCode_ = 0;
    std::function<void(cmd_main_screen&)> command_;
};

class cmd_always : public cmd_main_screen {
    Q_OBJECT
public:
    explicit cmd_always(QWidget* parent = nullptr) : cmd_main_screen(parent, "cmd_always", EnableRule::Always) {}
};

class cmd_nrecno : public cmd_main_screen {
    Q_OBJECT
public:
    explicit cmd_nrecno(QWidget* parent = nullptr) : cmd_main_screen(parent, "cmd_nrecno", EnableRule::Customer) {}
};

class cmd_orecno : public cmd_main_screen {
    Q_OBJECT
public:
    explicit cmd_orecno(QWidget* parent = nullptr) : cmd_main_screen(parent, "cmd_orecno", EnableRule::Order) {}
};

class cmd_o_nolines : public cmd_main_screen {
    Q_OBJECT
public:
    explicit cmd_o_nolines(QWidget* parent = nullptr)
        : cmd_main_screen(parent, "cmd_o_nolines", EnableRule::OrderWithLines)
    {
    }
};

// One concrete button: its class name (the placed button's objectName), its
// rule, its caption and message key.
struct MainScreenButtonSpec {
    const char* name;
    EnableRule rule;
    const char* caption;
    const char* messageKey; // "" for none
};
const std::vector<MainScreenButtonSpec>& mainScreenButtonSpecs();

// Makes the concrete button of that class name ("cmd_ord_new"), with its
// command; nullptr for a name that is no main-screen button.
cmd_main_screen* makeMainScreenButton(std::string_view name, QWidget* parent);

} // namespace kw::mainwindow
