#pragma once
// tbr_exit: the exit toolbar the main screen shows when the edition brings
// none of its own. It cannot be moved; its one button, Cmd_exit, puts an
// Escape into the keyboard buffer for the screen in front to handle.
#include <QToolBar>

namespace kw::classes {

class tbr_exit : public QToolBar {
    Q_OBJECT

public:
    explicit tbr_exit(QWidget* parent = nullptr);
};

} // namespace kw::classes
