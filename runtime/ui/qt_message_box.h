#pragma once
// The Qt message box: the platform's button sets, icons and default
// button, the optional style, and the time-out that answers -1.
#include "runtime/ui/ui.h"

#include <QMessageBox>
#include <memory>

namespace kw::rt {

// Each button carries its answer in the property "answer" and is named
// "msgbox_<answer name>" ("msgbox_yes"), so tests can find and press it.
std::unique_ptr<QMessageBox> buildMessageBox(const MessageBoxRequest& request, const std::optional<MessageStyle>& style,
                                             QWidget* parent);

// Runs the box modally and returns the answer; -1 when the time-out passed.
int execMessageBox(QMessageBox& box, int timeoutMs);

} // namespace kw::rt
