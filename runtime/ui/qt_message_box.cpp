/*
 * Builds a message box from a request and runs it to an answer code. The two steps meet in Qt
 * properties: building stores "answer" on each button and "escapeAnswer" on the box, and running
 * reads them back, so a box from elsewhere would need the same properties.
 */
#include "runtime/ui/qt_message_box.h"

#include "runtime/value/codepage.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVariant>

namespace kw::rt {

namespace {

QString buttonCaption(int a)
{
    switch (a) {
    case answer::Ok: return QStringLiteral("OK");
    case answer::Cancel: return QStringLiteral("Cancel");
    case answer::Abort: return QStringLiteral("&Abort");
    case answer::Retry: return QStringLiteral("&Retry");
    case answer::Ignore: return QStringLiteral("&Ignore");
    case answer::Yes: return QStringLiteral("&Yes");
    case answer::No: return QStringLiteral("&No");
    default: return QString();
    }
}

QMessageBox::Icon qtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QColor qtColor(Rgb c) { return QColor(c.r, c.g, c.b); }

} // namespace

std::unique_ptr<QMessageBox> buildMessageBox(const MessageBoxRequest& request, const std::optional<MessageStyle>& style,
                                             QWidget* parent)
{
    const BoxType type = decodeBoxType(request.boxType);
    auto box = std::make_unique<QMessageBox>(parent);
    box->setObjectName(QStringLiteral("msgbox"));
    box->setWindowTitle(toQString(request.title));
    box->setText(toQString(request.text));
    box->setTextFormat(Qt::PlainText); // texts come from data; never markup
    box->setIcon(qtIcon(type.icon));
    if (type.systemModal)
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    const auto answers = type.buttons();
    const int escape = type.escapeAnswer();
    for (size_t i = 0; i < answers.size(); ++i) {
        const int a = answers[i];
        // One role for all keeps the platform's left-to-right order.
        QPushButton* b = box->addButton(buttonCaption(a), QMessageBox::ActionRole);
        // Lower-cased for the object name; the cast to unsigned char matters because tolower is
        // undefined for negative char values.
        std::string name = answerName(a);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        b->setObjectName(QString::fromStdString("msgbox_" + name));
        b->setProperty("answer", a);
        // defaultIndex is a position in the button set, not an answer code: with Yes, No, Cancel
        // an index of 1 picks No.
        if (static_cast<int>(i) == type.defaultIndex)
            box->setDefaultButton(b);
        // With several buttons all in ActionRole, Qt can't work out an escape button itself, and
        // without one Escape doesn't close the box.
        if (a == escape)
            box->setEscapeButton(b);
    }
    // An escape answer of 0 means the set has none; the default button's answer is stored in its
    // place.
    box->setProperty("escapeAnswer", escape ? escape : type.defaultAnswer());
    if (style) {
        QFont font(toQString(style->fontName));
        if (style->fontPointSize > 0)
            font.setPointSize(style->fontPointSize);
        box->setFont(font);
        // Starts from the box's own palette, so the colour roles not set here keep their values.
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, qtColor(style->backColor));
        pal.setColor(QPalette::WindowText, qtColor(style->textColor));
        box->setPalette(pal);
        box->setAutoFillBackground(true);
        if (style->onProgramMonitor && parent && parent->window()->screen())
            box->setScreen(parent->window()->screen());
    }
    return box;
}

// A time-out of zero or less starts no timer, and the box waits for the user. The timer must start
// before exec(), which blocks until the box closes.
int execMessageBox(QMessageBox& box, int timeoutMs)
{
    bool timedOut = false;
    QTimer timer;
    if (timeoutMs > 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &box, [&] {
            timedOut = true;
            box.done(0);
        });
        timer.start(timeoutMs);
    }
    box.exec();
    // Tested first, because a box closed by the timer has no clicked button and would otherwise
    // give the escape answer.
    if (timedOut)
        return answer::TimedOut;
    if (QAbstractButton* b = box.clickedButton())
        return b->property("answer").toInt();
    // Closed without a button (only possible where Escape has a meaning).
    return box.property("escapeAnswer").toInt();
}

} // namespace kw::rt
