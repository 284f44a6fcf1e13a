#pragma once
// What the base forms of the edition's screens share: the menu bar saved
// while the dialog runs (given back exactly once, also when the dialog
// refused to open), a record of a work area loaded into the global values,
// and the row of Save / Refresh / Cancel buttons.
#include <QBoxLayout>
#include <QString>

#include <string_view>

namespace kw::classes {

class cmd_base;
class frm_base;

class PushedMenuBar {
public:
    PushedMenuBar() = default;
    PushedMenuBar(const PushedMenuBar&) = delete;
    PushedMenuBar& operator=(const PushedMenuBar&) = delete;
    ~PushedMenuBar() { pop(); }

    // pushmnuclr, by name: the bar is saved, the main toolbar disabled and,
    // with the flag, every pad removed.
    void push(bool clear);
    void pop();

private:
    bool pushed_ = false;
};

// The work area, opened when it is not; a table that cannot be opened is
// an error.
void openRecordArea(int workArea);
// Goes to the record (when it is one of the table's) and loads every field
// but the memo fields into the global value of the same name.
void loadRecordValues(int workArea, double recordNumber);
// The same for the current record of the area (blanks at its end).
void loadCurrentValues(int workArea);

// The layout of a base form: the body the screen fills, then a row of
// buttons at its foot.
struct FormFrame {
    QVBoxLayout* body = nullptr;
    QHBoxLayout* foot = nullptr;
};
FormFrame frameForm(QWidget* form);

// A button of the row at the foot of a base form.
void addFootButton(QBoxLayout* row, cmd_base* button, const char* name);

} // namespace kw::classes
