#pragma once
// The four fields of a contact item as both item editors show them, each
// bound to the global value of its field and written back as it is typed:
//   Date       m.cmdate    the date in the program's date format
//   Time       m.cmtime    entry pattern "X9:99AA"
//   Regarding  m.cmregard  30 characters, forced to upper case
//   Memo       m.cmmemo    free text
// A form's Refresh shows the values again. Date, Time and Regarding take
// their enabled state from the form's field rights under their own names
// (enabled when no right is recorded), and select their whole text when
// entered.
#include "runtime/ui/form_control.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

class QGridLayout;

namespace kw::classes {
class frm_base;
}

namespace kw::management {

class ItemLine : public QLineEdit, public rt::FormControl {
    Q_OBJECT

public:
    enum class Kind { Date, Time, Regarding };
    ItemLine(Kind kind, QWidget* parent);

    // Readable: empty, or a real date for the Date box, a real 12-hour
    // time for the Time box. The Regarding box always is.
    bool readable() const;
    bool empty() const;

    std::function<void()> entered;
    std::function<void()> left;

    void onRefresh() override;
    void onGotFocus() override;
    void onLostFocus() override;

private:
    void edited();

    Kind kind_;
    bool showing_ = false;
};

class ItemMemo : public QPlainTextEdit, public rt::FormControl {
    Q_OBJECT

public:
    explicit ItemMemo(QWidget* parent);
    bool empty() const;

    std::function<void()> entered;
    std::function<void()> left;

    void onRefresh() override;
    void onGotFocus() override;
    void onLostFocus() override;

private:
    bool showing_ = false;
};

// The labels and boxes of one editor. Label keys in field order: Date,
// Time, Regarding, Memo.
struct ItemFields {
    ItemLine* date = nullptr;
    ItemLine* time = nullptr;
    ItemLine* regarding = nullptr;
    ItemMemo* memo = nullptr;

    // Builds them into the grid, rows from `row` on.
    void build(QWidget* parent, QGridLayout* grid, int row, const char* const labelKeys[4]);
    // Their enabled state from the form's field rights.
    void applyRights(classes::frm_base& form);
    // Every field empty.
    bool allEmpty() const;
    // Checks what is typed before a Save: shows the message and gives the
    // focus to the first field that cannot be stored; true when all can.
    bool checkBeforeSave();
};

} // namespace kw::management
