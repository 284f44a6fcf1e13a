#pragma once
// cnt_sherlock of xxbase: the search box. Enter in txt_sherlock starts
// Timer1 (100 ms, once); when it fires, tbr_sherlock hands the box's text
// (upper case, trimmed) and the Exact Match value (0 or 1), as they are at
// that moment, to sherlock_ on the box's parent, else on that one's parent,
// else tells the user the form has none. Exact Match is kept per vendor
// folder in the memory file yyexact (match_exact) from one run to the next.
#include <QFrame>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kw::classes::xxbase {

class cnt_sherlock : public QFrame {
    Q_OBJECT

public:
    static constexpr int kSearchDelayMs = 100;

    explicit cnt_sherlock(QWidget* parent = nullptr);
    ~cnt_sherlock() override;

    QLineEdit* searchText() const noexcept { return text_; }
    QCheckBox* exactMatch() const noexcept { return exact_; }
    QTimer* timer() const noexcept { return timer_; }
    // What the search button does.
    Q_INVOKABLE void search();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::string exactFile() const;

    QLineEdit* text_;
    QTimer* timer_;
    QPushButton* button_;
    QCheckBox* exact_;
};

} // namespace kw::classes::xxbase
