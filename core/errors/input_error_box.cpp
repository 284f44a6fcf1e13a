/*
 * Shows one input error in a modal form and waits for the user to close it. xxermess hands the
 * text to the form runner, which finds the box under the name registered by registerInputErrorBox,
 * so that must run first. The controls must exist before onInit fills the text field. Two flags
 * keep the side effects in balance: one pairs the pushed key bindings with their removal, the
 * other lets the bell ring once.
 */
#include "core/errors/input_error_box.h"

#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_system.h"
#include "runtime/os/paths.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/value/codepage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kw::core {

InputErrorBox::InputErrorBox(QWidget* parent) : rt::Form(parent)
{
    setObjectName("xxermess");
    setModal(true);
    setWindowTitle("Kwanta Input Error");
}

bool InputErrorBox::onLoad()
{
    rt::keyBindings().push(true);
    // Remembered so that onDestroy pops only a level this box has pushed.
    keysPushed_ = true;
    return true;
}

void InputErrorBox::createControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* stop = new QLabel(this);
    stop->setObjectName("xxstoppr");
    QPixmap picture;
    if (const auto file = rt::resolveExisting("images\\xxstoppr.bmp"))
        picture.load(QString::fromStdString(*file));
    // The picture is null when the file is missing or cannot be loaded; the style's own critical
    // icon then takes its place.
    if (picture.isNull())
        picture = style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48);
    stop->setPixmap(picture);
    row->addWidget(stop, 0, Qt::AlignTop);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("edtAlert");
    text_->setReadOnly(true);
    QPalette p = text_->palette();
    p.setColor(QPalette::Text, Qt::red);
    text_->setPalette(p);
    text_->setMinimumSize(320, 90);
    row->addWidget(text_, 1);
    outer->addLayout(row);
    auto* cont = new QPushButton(tr("&Continue"), this);
    cont->setObjectName("cmdContinue");
    cont->setDefault(true);
    connect(cont, &QPushButton::clicked, this, [this] {
        // The bell goes back to its default; ours has no pitch to reset.
        Release();
    });
    outer->addWidget(cont, 0, Qt::AlignHCenter);
}

bool InputErrorBox::onInit(std::vector<rt::Value>& args)
{
    // Without a character argument the field stays empty.
    if (!args.empty() && args[0].isCharacter())
        text_->setPlainText(rt::toQString(args[0].text()));
    return true;
}

void InputErrorBox::onActivate()
{
    // A window is activated again whenever the user comes back to it; without the flag, each
    // return would ring and drop typed keys.
    if (rang_)
        return;
    rang_ = true;
    rt::keyboard().clearTypeahead();
    bellring(1);
}

void InputErrorBox::onDestroy()
{
    rt::keyboard().clearTypeahead();
    if (keysPushed_) {
        rt::keyBindings().pop();
        keysPushed_ = false;
    }
}

void registerInputErrorBox(rt::FormRunner& forms)
{
    forms.registerForm("xxermess", [] { return new InputErrorBox; });
}

void xxermess(const std::string& text)
{
    rt::DoFormOptions o;
    o.args = {rt::Value::character(text)};
    programRuntime().forms.doForm("xxermess", o);
}

} // namespace kw::core
