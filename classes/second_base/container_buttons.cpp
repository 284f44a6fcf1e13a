#include "classes/second_base/container_buttons.h"

#include "runtime/ui/command_runner.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"

namespace kw::classes::xxbase {

using rt::Value;

container_button::container_button(const char* className, const char* caption, const char* method, const char* missing,
                                   QWidget* parent)
    : QPushButton(parent), method_(method), missing_(missing)
{
    setObjectName(QString::fromLatin1(className));
    // "\<" marks the access key.
    QString text = QString::fromLatin1(caption);
    text.replace(QStringLiteral("\\<"), QStringLiteral("&"));
    setText(text);
    connect(this, &QPushButton::clicked, this, [this] { rt::reportingUiErrors([this] { Click(); }); });
}

void container_button::Click()
{
    std::vector<Value> args;
    if (number_ > 0)
        args.push_back(Value::numeric(number_, 0));
    QObject* first = parent();
    QObject* second = first ? first->parent() : nullptr;
    for (QObject* host : {first, second})
        if (host && rt::objectHasMethod(host, method_)) {
            rt::callObjectMethod(host, method_, args);
            return;
        }
    rt::ui().messageBox(missing_);
}

cmd_ok::cmd_ok(QWidget* parent)
    : container_button("cmd_ok", "  \\<Ok", "okay_", "Sorry, Cannot Ok this!  Form does NOT have an Okay method!",
                       parent)
{
}

cmd_cancel::cmd_cancel(QWidget* parent)
    : container_button("cmd_cancel", "  \\<Close", "cancel_",
                       "Sorry, Cannot Cancel this!  Form does NOT have a Cancel method!", parent)
{
}

cmd_checkall::cmd_checkall(QWidget* parent)
    : container_button("cmd_checkall", "  \\<All", "checkall_",
                       "Sorry, Cannot checkall this!  Form does NOT have a checkall method!", parent)
{
}

cmd_uncheckall::cmd_uncheckall(QWidget* parent)
    : container_button("cmd_uncheckall", "  A\\<ll", "uncheckall_",
                       "Sorry, Cannot uncheckall this!  Form does NOT have an uncheckall method!", parent)
{
}

} // namespace kw::classes::xxbase
