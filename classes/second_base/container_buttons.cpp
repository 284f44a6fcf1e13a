/*
 * Implements buttons that act by calling a named method on the object holding them.
 * container_button::Click does the searching and calling; the four subclasses supply only a class
 * name, a caption, a picture, the method name and the message shown when no host has that method.
 */
#include "classes/second_base/container_buttons.h"

#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"

namespace kw::classes::xxbase {

using rt::Value;

// Stores the method and missing pointers without copying the text, so both strings must outlive
// the button. The subclasses pass string literals, which do.
container_button::container_button(const char* className, const char* caption, const char* picture, const char* method,
                                   const char* missing, QWidget* parent)
    : tbr_button(parent, className), method_(method), missing_(missing)
{
    setCaption(caption);
    setPicture(picture);
}

void container_button::Click()
{
    std::vector<Value> args;
    // With buttonnumber 3 the host's method receives one numeric argument, 3; with 0 or a negative
    // number it is called without arguments.
    if (number_ > 0)
        args.push_back(Value::numeric(number_, 0));
    QObject* first = parent();
    QObject* second = first ? first->parent() : nullptr;
    // The parent comes first, and the return after its call keeps the grandparent's method from
    // running too.
    for (QObject* host : {first, second})
        if (host && rt::objectHasMethod(host, method_)) {
            rt::callObjectMethod(host, method_, args);
            return;
        }
    rt::ui().messageBox(missing_);
}

cmd_ok::cmd_ok(QWidget* parent)
    : container_button("cmd_ok", "  \\<Ok", "..\\graphics\\_ok.bmp", "okay_",
                       "Sorry, Cannot Ok this!  Form does NOT have an Okay method!", parent)
{
}

cmd_cancel::cmd_cancel(QWidget* parent)
    : container_button("cmd_cancel", "  \\<Close", "..\\graphics\\_cancel.bmp", "cancel_",
                       "Sorry, Cannot Cancel this!  Form does NOT have a Cancel method!", parent)
{
}

cmd_checkall::cmd_checkall(QWidget* parent)
    : container_button("cmd_checkall", "  \\<All", "..\\graphics\\_check.bmp", "checkall_",
                       "Sorry, Cannot checkall this!  Form does NOT have a checkall method!", parent)
{
}

// The marker stands before the first l here and before the A in cmd_checkall, so the two captions
// mark different letters.
cmd_uncheckall::cmd_uncheckall(QWidget* parent)
    : container_button("cmd_uncheckall", "  A\\<ll", "..\\graphics\\_nocheck.bmp", "uncheckall_",
                       "Sorry, Cannot uncheckall this!  Form does NOT have an uncheckall method!", parent)
{
}

} // namespace kw::classes::xxbase
