/*
 * Runs a push button whose look follows the focus and whose caption is wrapped again whenever its
 * room changes. The raw caption is kept in caption_, and showCaption derives the shown text from
 * it after a new caption, a focus change or a resize. A click goes through Click, and an error
 * thrown there is reported instead of passing into Qt. On Init the form is asked for the enabled
 * state before the caption is looked up.
 */
#include "classes/base_form/cmd_base.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/field_rights.h"
#include "core/utilities/utilities_text.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_buttons.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QFontMetrics>
#include <QStringList>

namespace kw::classes {

namespace {

const QColor kFocusBack(97, 97, 97);
const QColor kFocusText(255, 255, 255);
const QColor kBack(232, 232, 232);
const QColor kText(32, 32, 32);

// Word-wraps a caption to the width; a leading blank stays in front.
QString wrapped(const QString& text, const QFontMetrics& fm, int width)
{
    // Splitting on blanks drops the leading one that onInit puts in front, so it is remembered
    // here and put back at the end.
    const bool lead = text.startsWith(' ');
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    // Measures the text as it appears: "&&" is parked as \x01 so that removing the mnemonic marks
    // leaves one character for it. "&Save && Go" is measured with the width of nine characters,
    // not eleven.
    auto shown = [](QString s) { return s.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&'); };
    for (const QString& w : words) {
        const QString next = line.isEmpty() ? w : line + ' ' + w;
        // A single word wider than the room gets a line of its own and is not broken.
        if (!line.isEmpty() && fm.horizontalAdvance(shown(next)) > width) {
            lines << line;
            line = w;
        } else {
            line = next;
        }
    }
    if (!line.isEmpty())
        lines << line;
    QString out = lines.join('\n');
    return lead ? ' ' + out : out;
}

} // namespace

cmd_base::cmd_base(QWidget* parent, const char* className) : QPushButton(parent)
{
    setObjectName(QString::fromLatin1(className));
    setFocusPolicy(Qt::StrongFocus);
    paintFocus(false);
    // A click comes from the event loop: an error goes to the handler.
    connect(this, &QPushButton::clicked, this, [this] {
        try {
            Click();
        } catch (...) {
            rt::reportUiError(std::current_exception());
        }
    });
}

QString cmd_base::caption() const { return rt::toQString(caption_); }

void cmd_base::setCaption(const QString& caption)
{
    caption_ = rt::fromQString(caption);
    showCaption();
}

bool cmd_base::isCancel() const { return rt::isCancelButton(*this); }

void cmd_base::setCancel(bool cancel) { rt::setCancelButton(*this, cancel); }

rt::Form* cmd_base::form() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = qobject_cast<rt::Form*>(w))
            return f;
    return nullptr;
}

void cmd_base::Click()
{
    classClick();
    if (instanceClick_)
        instanceClick_();
}

void cmd_base::onInit()
{
    // Without an answer from the form the enabled state stays as the screen set it.
    if (const std::optional<bool> enabled = askFieldEnable(this, rt::fromQString(objectName()), true))
        assignEnabled(*enabled);
    const std::string caption = captionByKey(rt::fromQString(captionId_), caption_);
    setCaption(rt::toQString(" " + rt::trimmed(caption)));
}

void cmd_base::onGotFocus() { paintFocus(true); }

void cmd_base::onLostFocus() { paintFocus(false); }

void cmd_base::paintFocus(bool focused)
{
    QFont f = font();
    // The font must be set before showCaption runs, since wrapping measures with the button's
    // current font.
    f.setBold(focused);
    setFont(f);
    // A disabled button keeps the style's greyed look.
    QPalette p = palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Button, focused ? kFocusBack : kBack);
        p.setColor(g, QPalette::ButtonText, focused ? kFocusText : kText);
    }
    setPalette(p);
    showCaption(); // bold text takes more room
}

void cmd_base::showCaption()
{
    // Eight pixels are held back: a button 80 wide wraps at 72. At a width of 8 or less the
    // caption is shown unwrapped.
    const int room = width() - 8;
    // Starts from caption_ and not from the shown text, so line breaks of an earlier width do not
    // pile up.
    setText(room > 0 ? wrapped(mnemonicText(caption_), fontMetrics(), room) : mnemonicText(caption_));
}

void cmd_base::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    showCaption();
}

} // namespace kw::classes
