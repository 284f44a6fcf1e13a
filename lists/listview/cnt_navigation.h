#pragma once
// cnt_navigation: the borderless container the list-view set-up places in
// a target container as Cnt_Interface to hold one ole_listview. It holds no
// members and no code of its own; it only keeps itself anchored to the
// four sides of its target, a strip at the top left free.
#include <QWidget>

namespace kw::lists {

class cnt_navigation : public QWidget {
    Q_OBJECT

public:
    explicit cnt_navigation(QWidget* target);

    // Left 0, full width, from `top` down to the bottom of the target, and
    // kept so when the target is resized.
    void anchorBelow(int top);
    int anchorTop() const noexcept { return top_; }
    // The widget placed inside fills the container.
    void fillWith(QWidget* content);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void follow();

    int top_ = 0;
};

} // namespace kw::lists
