/*
 * Draws a simple main screen with the vendor's name at the top and an exit button at the foot. The
 * form runner makes it through the factory registered here, and activation sets the frame title.
 * The button runs the exit command by name, which leaves the question and the clean-up to that
 * routine.
 */
#include "core/startup/main_window_plain.h"

#include "core/messages/messages.h"
#include "core/startup/startup.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/title.h"
#include "runtime/value/codepage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw::core {

MainWindowPlain::MainWindowPlain(QWidget* parent) : rt::Form(parent)
{
    setModal(false);
    // A child widget does not paint its own background by default; without this the white set
    // below would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void MainWindowPlain::createControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(rt::toQString(vendorText("vnamel")), this);
    name->setObjectName("lblVendor");
    QFont f = name->font();
    f.setBold(true);
    // One and a half times the style's size: 10 points become 15.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    name->setFont(f);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    // The stretch takes up the spare height and so keeps the name and the button apart.
    layout->addStretch(1);

    const Message m = get_messag("_SAP16DJAF");
    // The message's text comes first, then its title, then the fixed words, so the button has a
    // caption even when the message is empty.
    const std::string caption = !m.text.empty() ? m.text : !m.title.empty() ? m.title : "Exit Kwanta";
    auto* exit = new QPushButton(rt::toQString(caption), this);
    exit->setObjectName("cmd_exit");
    connect(exit, &QPushButton::clicked, this, [] {
        // An error must not leave through the event loop.
        try {
            callProcedure("exitkwanta");
        } catch (const rt::RuntimeError& e) {
            reportError(e);
        }
    });
    layout->addWidget(exit, 0, Qt::AlignHCenter);
}

void MainWindowPlain::onActivate() { modititle(1); }

void registerPlainMainWindow(rt::FormRunner& forms, const std::string& formName)
{
    // The name is captured by value, because the factory can run after this function has returned.
    forms.registerForm(formName, [formName] {
        auto* w = new MainWindowPlain;
        w->setObjectName(QString::fromStdString(formName));
        return w;
    });
}

} // namespace kw::core
