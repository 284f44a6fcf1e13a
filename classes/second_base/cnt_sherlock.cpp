#include "classes/second_base/cnt_sherlock.h"

#include "core/startup/startup_runtime.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/store/memory_file.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"
#include "runtime/ui/runtime.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kw::classes::xxbase {

using rt::Value;

cnt_sherlock::cnt_sherlock(QWidget* parent)
    : QFrame(parent), text_(new QLineEdit(this)), timer_(new QTimer(this)), button_(new QPushButton(this)),
      exact_(new QCheckBox(QStringLiteral("&Exact Match"), this))
{
    setObjectName(QStringLiteral("cnt_sherlock"));
    setFrameShape(QFrame::NoFrame);
    text_->setObjectName(QStringLiteral("txt_sherlock"));
    text_->setToolTip(QStringLiteral("Sherlock"));
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    button_->setObjectName(QStringLiteral("tbr_sherlock"));
    if (const auto picture = rt::resolveExisting("images\\search.bmp"))
        button_->setIcon(QIcon(QString::fromStdString(*picture)));
    button_->setToolTip(QStringLiteral("Search"));
    exact_->setObjectName(QStringLiteral("Chk_exact"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(text_, 1);
    row->addWidget(button_);
    row->addWidget(exact_);

    // Typed text is upper case.
    connect(text_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = text_->cursorPosition();
        text_->setText(t.toUpper());
        text_->setCursorPosition(at);
    });
    text_->installEventFilter(this);
    connect(timer_, &QTimer::timeout, this, [this] { button_->click(); });
    connect(button_, &QPushButton::clicked, this, [this] { rt::reportingUiErrors([this] { search(); }); });

    try {
        const rt::NamedValues saved = rt::loadMemoryFile(exactFile());
        for (const auto& [name, v] : saved)
            if (rt::upperAscii(name) == "MATCH_EXACT" && v.isNumber())
                exact_->setChecked(v.number() != 0);
    } catch (const rt::RuntimeError&) {
        // No file yet (or none readable): Exact Match starts unchecked.
    }
}

cnt_sherlock::~cnt_sherlock()
{
    if (!rt::Runtime::currentOrNull() || !core::hasProgramRuntime())
        return;
    try {
        rt::saveMemoryFile(exactFile(), {{"match_exact", Value::numeric(exact_->isChecked() ? 1 : 0, 0)}});
    } catch (...) {
        // The setting is a convenience; a box that goes must not fail.
    }
}

std::string cnt_sherlock::exactFile() const
{
    std::string folder = core::globalText("avc_path");
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder + "yyexact";
}

bool cnt_sherlock::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == text_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The Enter stops here: no screen behind the box sees it.
            text_->setText(text_->text().trimmed());
            timer_->start(kSearchDelayMs);
            return true;
        }
    }
    return QFrame::eventFilter(watched, e);
}

void cnt_sherlock::search()
{
    std::vector<Value> args{Value::character(rt::fromQString(text_->text().trimmed().toUpper())),
                            Value::numeric(exact_->isChecked() ? 1 : 0, 0)};
    QObject* first = parent();
    QObject* second = first ? first->parent() : nullptr;
    for (QObject* host : {first, second})
        if (host && rt::objectHasMethod(host, "sherlock_")) {
            rt::callObjectMethod(host, "sherlock_", args);
            return;
        }
    rt::ui().messageBox("Sorry, Cannot sherlock this!  Form does NOT have a sherlock method!");
}

} // namespace kw::classes::xxbase
