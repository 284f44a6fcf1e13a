/*
 * Runs the search box. Typed text is put in upper case; Enter stores it in the history and starts
 * a one-shot timer, the timer clicks the button, and the click hands the text and the Exact Match
 * value to a host that has a sherlock_ method. txt_sherlock keeps its completion list in step with
 * the stored history of its source, while cnt_sherlock wires the controls together and loads and
 * saves Exact Match. Errors from the history are swallowed, so a search goes on without it.
 */
#include "classes/second_base/cnt_sherlock.h"

#include "classes/second_base/search_history.h"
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
#include <QCompleter>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>

namespace kw::classes::xxbase {

using rt::Value;

txt_sherlock::txt_sherlock(QWidget* parent)
    : txt_base(parent), model_(new QStringListModel(this)), completer_(new QCompleter(model_, this))
{
    setObjectName(QStringLiteral("txt_sherlock"));
    setToolTip(QStringLiteral("Sherlock"));
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setModelSorting(QCompleter::CaseSensitivelySortedModel);
    setCompleter(completer_);
    reload();
}

void txt_sherlock::setSource(const QString& source)
{
    // A blank name falls back to general. The reload that follows is needed because the
    // completions belong to the source.
    source_ = source.trimmed().isEmpty() ? QStringLiteral("general") : source.trimmed();
    reload();
}

void txt_sherlock::reload()
{
    QStringList entries;
    try {
        for (const std::string& e : searchHistory(rt::fromQString(source_)))
            entries << rt::toQString(e);
    } catch (...) {
        // Completions are a help; a box without them still searches.
    }
    // Runs after a failure too, so completions of an earlier source do not stay behind.
    model_->setStringList(entries);
}

void txt_sherlock::remember()
{
    // The history gets the trimmed upper-case form; the box's own text is not touched here. Blank
    // text is not stored.
    const QString t = text().trimmed().toUpper();
    if (t.isEmpty())
        return;
    try {
        addToSearchHistory(rt::fromQString(source_), rt::fromQString(t));
    } catch (...) {
        // Nothing was added, so the list on show needs no reload.
        return;
    }
    reload();
}

void txt_sherlock::focusInEvent(QFocusEvent* e)
{
    txt_base::focusInEvent(e);
    // Waits for the next turn of the event loop: a mouse click that gave the focus places the
    // cursor afterwards and would undo a selection made now.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

cnt_sherlock::cnt_sherlock(QWidget* parent)
    : cnt_base(parent, "cnt_sherlock"), text_(new txt_sherlock(this)), timer_(new QTimer(this)),
      button_(new QPushButton(this)), exact_(new QCheckBox(QStringLiteral("&Exact Match"), this))
{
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
        // setText moves the cursor to the end, so its place is put back. Typing b after the A of
        // ACD gives AbCD with the cursor at 2; the text becomes ABCD and the cursor returns to 2.
        // setText does not emit textEdited, so this handler does not call itself.
        const int at = text_->cursorPosition();
        text_->setText(t.toUpper());
        text_->setCursorPosition(at);
    });
    // The filter consumes the Enter keys it sees, so returnPressed does not follow and enter()
    // runs once for each.
    text_->installEventFilter(this);
    // An Enter that picks a completion reaches the box past its filter.
    connect(text_, &QLineEdit::returnPressed, this, [this] { enter(); });
    // Going through the button gives a timed search and a mouse click the same path, with the same
    // error reporting.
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
    // The box can be destroyed after the runtime has gone; the folder name and the memory file
    // both depend on it.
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
    // Adds a separator only where one is missing: C:\\V becomes C:\\V\\yyexact, and an empty
    // folder gives the bare name yyexact.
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
            enter();
            return true;
        }
    }
    return cnt_base::eventFilter(watched, e);
}

void cnt_sherlock::enter()
{
    text_->setText(text_->text().trimmed());
    text_->remember();
    // Starting a timer that is still running restarts it, so a second Enter within the delay leads
    // to one search, not two.
    timer_->start(kSearchDelayMs);
}

void cnt_sherlock::search()
{
    std::vector<Value> args{Value::character(rt::fromQString(text_->text().trimmed().toUpper())),
                            Value::numeric(exact_->isChecked() ? 1 : 0, 0)};
    QObject* first = parent();
    QObject* second = first ? first->parent() : nullptr;
    // Returning after the first match keeps the grandparent's sherlock_ from running as well. A
    // box without a parent goes straight to the message.
    for (QObject* host : {first, second})
        if (host && rt::objectHasMethod(host, "sherlock_")) {
            rt::callObjectMethod(host, "sherlock_", args);
            return;
        }
    rt::ui().messageBox("Sorry, Cannot sherlock this!  Form does NOT have a sherlock method!");
}

} // namespace kw::classes::xxbase
