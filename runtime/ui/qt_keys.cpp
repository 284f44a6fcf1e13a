/*
 * Converts Qt key events into KeyStrokes, a label plus an optional typed character, and builds
 * events from strokes again. Reading tries function keys, then named keys, then Ctrl or Alt
 * combinations and last the typed text. Building strips the modifiers off the label and looks for
 * named keys in the same table. sendStroke() plays a stroke to a widget as a press and a release.
 */
#include "runtime/ui/qt_keys.h"

#include "runtime/value/codepage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cctype>
#include <map>
#include <string>

namespace kw::rt {

namespace {

const std::map<int, std::string>& namedQtKeys()
{
    static const std::map<int, std::string> m = {
        {Qt::Key_Return, "ENTER"},  {Qt::Key_Enter, "ENTER"},     {Qt::Key_Escape, "ESC"},
        {Qt::Key_Tab, "TAB"},       {Qt::Key_Backtab, "BACKTAB"}, {Qt::Key_Home, "HOME"},
        {Qt::Key_End, "END"},       {Qt::Key_Left, "LEFTARROW"},  {Qt::Key_Right, "RIGHTARROW"},
        {Qt::Key_Up, "UPARROW"},    {Qt::Key_Down, "DNARROW"},    {Qt::Key_PageUp, "PGUP"},
        {Qt::Key_PageDown, "PGDN"}, {Qt::Key_Delete, "DEL"},      {Qt::Key_Backspace, "BACKSPACE"},
        {Qt::Key_Insert, "INS"},    {Qt::Key_Space, "SPACEBAR"},  {Qt::Key_Pause, "BREAK"},
    };
    return m;
}

// The order is fixed, so Ctrl+Shift+F5 has the one label "CTRL+SHIFT+F5".
std::string modifierPrefix(Qt::KeyboardModifiers mods, bool withShift)
{
    std::string p;
    if (mods & Qt::ControlModifier)
        p += "CTRL+";
    if (mods & Qt::AltModifier)
        p += "ALT+";
    if (withShift && (mods & Qt::ShiftModifier))
        p += "SHIFT+";
    return p;
}

} // namespace

KeyStroke strokeOfKeyEvent(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrlOrAlt = mods & (Qt::ControlModifier | Qt::AltModifier);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return {modifierPrefix(mods, true) + "F" + std::to_string(key - Qt::Key_F1 + 1), 0};
    if (auto it = namedQtKeys().find(key); it != namedQtKeys().end()) {
        // Shift+Tab arrives as Key_Backtab with Shift held; the label already implies Shift, so no
        // prefix is added for it.
        KeyStroke s{modifierPrefix(mods, it->second != "BACKTAB") + it->second, 0};
        if (!ctrlOrAlt && !(mods & Qt::ShiftModifier)) {
            if (s.label == "ENTER")
                s.text = '\r';
            else if (s.label == "TAB")
                s.text = '\t';
            else if (s.label == "ESC")
                s.text = '\x1b';
            else if (s.label == "SPACEBAR")
                s.text = ' ';
            else if (s.label == "BACKSPACE")
                s.text = '\b';
        } else if (s.label == "SHIFT+SPACEBAR") {
            // Shift does not change what the space bar types, so this is reported as a plain
            // space.
            s = {"SPACEBAR", ' '};
        }
        return s;
    }
    // These strokes carry no text: Ctrl with the A key gives "CTRL+A" and 0.
    if (ctrlOrAlt && key >= 0x21 && key <= 0x7e)
        return {modifierPrefix(mods, true) + std::string(1, static_cast<char>(std::toupper(key))), 0};
    const QString text = event.text();
    // Only one printable character that is a single byte in the code page makes a stroke; anything
    // else, such as a modifier key alone, gives an empty one.
    if (text.size() == 1 && text[0].unicode() >= 0x20) {
        const std::string bytes = fromQString(text);
        if (bytes.size() == 1)
            return strokeOfChar(bytes[0]);
    }
    return {};
}

std::unique_ptr<QKeyEvent> keyEventOfStroke(const KeyStroke& stroke, QEvent::Type type)
{
    Qt::KeyboardModifiers mods;
    std::string_view rest = stroke.label;
    for (;;) {
        if (rest.starts_with("CTRL+")) {
            mods |= Qt::ControlModifier;
            rest.remove_prefix(5);
        } else if (rest.starts_with("ALT+")) {
            mods |= Qt::AltModifier;
            rest.remove_prefix(4);
        } else if (rest.starts_with("SHIFT+")) {
            mods |= Qt::ShiftModifier;
            rest.remove_prefix(6);
        } else
            break;
    }
    int key = 0;
    QString text;
    // The digit test keeps the plain letter F out; "F12" becomes Key_F1 + 11.
    if (rest.size() >= 2 && rest[0] == 'F' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        key = Qt::Key_F1 + std::stoi(std::string(rest.substr(1))) - 1;
    } else {
        // ENTER names two keys, and skipping Key_Enter settles on Key_Return.
        for (const auto& [k, name] : namedQtKeys())
            if (name == rest && k != Qt::Key_Enter) {
                key = k;
                break;
            }
        if (rest == "BACKTAB")
            mods |= Qt::ShiftModifier;
        if (!key && !rest.empty()) {
            // The typed character is preferred to the label, and its case decides Shift: 'A' sends
            // key A with Shift, 'a' sends key A without it.
            const char c = stroke.text ? stroke.text : rest[0];
            key = std::toupper(static_cast<unsigned char>(c));
            if (stroke.text && std::isupper(static_cast<unsigned char>(stroke.text)))
                mods |= Qt::ShiftModifier;
        }
    }
    if (stroke.text && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
        text = toQString(std::string(1, stroke.text));
    // This applies when nothing of the label is left after its modifiers.
    if (!key && stroke.text) // a character of the code page beyond ASCII
        key = text.isEmpty() ? 0 : text[0].toUpper().unicode();
    return std::make_unique<QKeyEvent>(type, key, mods, text);
}

void sendStroke(QWidget* target, const KeyStroke& stroke)
{
    auto press = keyEventOfStroke(stroke, QEvent::KeyPress);
    auto release = keyEventOfStroke(stroke, QEvent::KeyRelease);
    // The press may destroy the target, for example by closing its form; the release is then
    // dropped.
    QPointer<QWidget> guard(target);
    QCoreApplication::sendEvent(target, press.get());
    if (guard)
        QCoreApplication::sendEvent(guard, release.get());
}

} // namespace kw::rt
