#pragma once
// The input-error box xxermess: one input error in a modal box titled
// "Kwanta Input Error", with a stop picture, the text in a read-only red
// field and one button, Continue. While it is up no key mapping answers;
// keys typed ahead are dropped when it opens and when it closes.
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"

class QPlainTextEdit;

namespace kw::core {

class InputErrorBox : public rt::Form {
    Q_OBJECT
public:
    explicit InputErrorBox(QWidget* parent = nullptr);

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onDestroy() override;

private:
    QPlainTextEdit* text_ = nullptr;
    bool keysPushed_ = false;
    bool rang_ = false;
};

void registerInputErrorBox(rt::FormRunner& forms);

// xxermess: shows the box with the text and returns once it is closed.
void xxermess(const std::string& text);

} // namespace kw::core
