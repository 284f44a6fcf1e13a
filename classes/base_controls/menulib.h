#pragma once
// The shortcut-menu builder: an invisible object that shows a shortcut
// menu built from an array at the mouse and runs the chosen command.
//   one column        the prompts; the default command runs
//   two columns       prompt and command; an empty command: the default
//   more columns      prompt, -, a condition that disables the item while
//                     it holds, a shortcut key shown beside the prompt;
//                     the default command runs
// showmenu answers false when nothing ran: no array of texts, no rows,
// nothing chosen, or an empty command.
#include "runtime/ui/form_control.h"
#include "runtime/value/value.h"

#include <QWidget>

#include <string>

namespace kw::classes {

class menulib : public QWidget, public rt::FormControl {
    Q_OBJECT

public:
    explicit menulib(QWidget* parent = nullptr, const char* className = "menulib");
    ~menulib() override;

    Q_INVOKABLE bool showmenu() { return false; }
    Q_INVOKABLE bool showmenu(const kw::rt::Value& menu) { return showmenu(menu, rt::Value::character("")); }
    Q_INVOKABLE bool showmenu(const kw::rt::Value& menu, const kw::rt::Value& defaultCommand);
    // Closes a shortcut menu still open.
    Q_INVOKABLE void deactivatemenu();

private:
    bool open_ = false;
};

} // namespace kw::classes
