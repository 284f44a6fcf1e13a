#pragma once
// Key strokes to and from Qt key events.
#include "runtime/ui/key_label.h"

#include <QKeyEvent>
#include <memory>

class QWidget;

namespace kw::rt {

// The stroke of a key press; an empty label and no text for keys the
// platform has no name for (modifier keys alone).
KeyStroke strokeOfKeyEvent(const QKeyEvent& event);

// A press event for the stroke, as the keyboard would send it.
std::unique_ptr<QKeyEvent> keyEventOfStroke(const KeyStroke& stroke, QEvent::Type type);

// Sends the stroke's press and release to the widget; the release only
// when the press left the widget standing.
void sendStroke(QWidget* target, const KeyStroke& stroke);

} // namespace kw::rt
