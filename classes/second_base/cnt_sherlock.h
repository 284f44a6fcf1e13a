#pragma once
// cnt_sherlock of xxbase: the search box. Enter in txt_sherlock starts
// Timer1 (100 ms, once); when it fires, tbr_sherlock hands the box's text
// (upper case, trimmed) and the Exact Match value (0 or 1), as they are at
// that moment, to sherlock_ on the box's parent, else on that one's parent,
// else tells the user the form has none. Exact Match is kept per vendor
// folder in the memory file yyexact (match_exact) from one run to the next.
// The box offers what was searched before under its source name
// (AutoCompSource, "general" unless the host names another).
#include "classes/second_base/plain_controls.h"
#include "classes/second_base/themed_controls.h"

class QCheckBox;
class QCompleter;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QTimer;

namespace kw::classes::xxbase {

// The search text: upper case, its whole text selected on entry; its
// refresh leaves it as it is (no theme colours, the text stays).
class txt_sherlock : public txt_base {
    Q_OBJECT
    Q_PROPERTY(QString AutoCompSource READ source WRITE setSource)
public:
    explicit txt_sherlock(QWidget* parent = nullptr);
    QString source() const { return source_; }
    void setSource(const QString& source);
    void onRefresh() override {}
    // Keeps the text as a completion for later.
    void remember();

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    void reload();
    QString source_ = QStringLiteral("general");
    QStringListModel* model_;
    QCompleter* completer_;
};

class cnt_sherlock : public cnt_base {
    Q_OBJECT

public:
    static constexpr int kSearchDelayMs = 100;

    explicit cnt_sherlock(QWidget* parent = nullptr);
    ~cnt_sherlock() override;

    txt_sherlock* searchText() const noexcept { return text_; }
    QCheckBox* exactMatch() const noexcept { return exact_; }
    QTimer* timer() const noexcept { return timer_; }
    // What the search button does.
    Q_INVOKABLE void search();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::string exactFile() const;
    // Enter: the text is kept and the search starts when the timer fires.
    void enter();

    txt_sherlock* text_;
    QTimer* timer_;
    QPushButton* button_;
    QCheckBox* exact_;
};

} // namespace kw::classes::xxbase
