#pragma once
// The small modal pickers of the order lines: a list of one global array
// (its first column shown), OK and Cancel. The list's value is the row
// pointer global; m.oc tells the caller how it closed (1 OK, 2 Cancel).
// While a picker is open every function key is unmapped and Esc does
// nothing; the bindings below come back when it closes.
#include "classes/base_form/frm_base.h"

#include <string>

class QListWidget;

namespace kw::classes {
class cmd_base;
}

namespace kw::orders {

class CodePicker : public classes::frm_base {
    Q_OBJECT

public:
    CodePicker(const char* name, std::string array, std::string pointer, std::string count,
               QWidget* parent = nullptr);

protected:
    void createControls() override;
    void onActivate() override;
    void onRefresh() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // A row was chosen (Enter or double click); the default closes with OK.
    virtual void chosen() { close(1); }
    // The list got the focus; the default enables OK when a row is current.
    virtual void listEntered();
    void close(int oc);
    int pointer() const;
    int count() const;
    void setPointer(int row);
    void enableOk(bool on);

    QListWidget* list_ = nullptr;
    classes::cmd_base* ok_ = nullptr;
    classes::cmd_base* cancel_ = nullptr;
    std::string array_, pointer_, count_;
    bool filling_ = false;
};

// xxpickcc: the item options of kind m.ccj for the current working line.
class frm_xxpickcc : public CodePicker {
    Q_OBJECT

public:
    explicit frm_xxpickcc(QWidget* parent = nullptr);

protected:
    bool onInit(std::vector<rt::Value>& args) override;
};

// xxpicktp: the tagging-and-packing codes; starts on the line's tpcode.
class frm_xxpicktp : public CodePicker {
    Q_OBJECT

public:
    explicit frm_xxpicktp(QWidget* parent = nullptr);

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
};

// xxpicksi WITH value name: the special instructions, any number tagged
// (the marker m.marker in front); choosing a row toggles its tag.
class frm_xxpicksi : public CodePicker {
    Q_OBJECT

public:
    explicit frm_xxpicksi(QWidget* parent = nullptr);

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void chosen() override;
    void listEntered() override;
};

} // namespace kw::orders
