#pragma once
// The plain main window: a vendor's main screen until its edition brings
// its own. It is modeless, titles the frame each time it is activated, and
// its Exit button runs the exit command; its release ends the pass's event
// loop (the loop watches it).
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"

#include <string>

class QPushButton;

namespace kw::core {

class MainWindowPlain : public rt::Form {
    Q_OBJECT
public:
    explicit MainWindowPlain(QWidget* parent = nullptr);

protected:
    void createControls() override;
    void onActivate() override;
};

// Registers the plain main window as a form of that name.
void registerPlainMainWindow(rt::FormRunner& forms, const std::string& formName = "xxscrkwl");

} // namespace kw::core
