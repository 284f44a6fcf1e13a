/*
 * Carries out the interface services with Qt Widgets: modal dialogs, a reusable wait window, the
 * status line, shortcut menus and single-key reads. Dialogs take their parent from dialogParent()
 * and are marked as services before they run. The wait window and inkey() run local event loops
 * and share them with the key filter through its waitLoop, inkeyLoop and captured fields. Each
 * saves the outer loop pointer and puts it back, so such calls can nest.
 */
#include "runtime/ui/qt_ui.h"

#include "runtime/ui/keyboard.h"
#include "runtime/ui/qt_key_filter.h"
#include "runtime/ui/qt_menu.h"
#include "runtime/ui/qt_message_box.h"
#include "runtime/value/codepage.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>

namespace kw::rt {

namespace {

// Marks a window as one of these services, so the key filter leaves its
// keys alone.
void markService(QWidget* w) { w->setProperty("kwUiService", true); }

// Runs the dialog modally; cancelling or an empty selection gives nullopt, otherwise the first
// path comes back with the platform's separators.
std::optional<std::string> chosenPath(QFileDialog& dlg)
{
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return fromQString(QDir::toNativeSeparators(dlg.selectedFiles().constFirst()));
}

} // namespace

// Groups are split at semicolons and extensions at commas. "Programs (*.exe):EXE" gives "Programs
// (*.exe);;All files (*)", and "XLS;CSV" gives "XLS (*.xls);;CSV (*.csv);;All files (*)". Empty
// input leaves just the last entry.
QString fileDialogFilter(const std::string& fileTypes)
{
    QStringList filters;
    const QString all = toQString(fileTypes).trimmed();
    for (const QString& group : all.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString desc;
        QString exts = group.trimmed();
        // The last colon divides description from extensions, so a description may contain colons
        // itself.
        if (const auto colon = exts.lastIndexOf(QLatin1Char(':')); colon >= 0) {
            desc = exts.left(colon).trimmed();
            exts = exts.mid(colon + 1);
            // "Programs (*.exe)" already shows its patterns; they are rebuilt below.
            if (desc.endsWith(QLatin1Char(')')) && desc.contains(QLatin1Char('(')))
                desc = desc.left(desc.lastIndexOf(QLatin1Char('('))).trimmed();
        }
        QStringList patterns;
        for (QString e : exts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            e = e.trimmed();
            // "XLS" and "*.xls" both end as "*.xls", while "*.*" is cut to "*" and stays a match
            // for every file.
            if (e.startsWith(QLatin1String("*.")))
                e = e.mid(2);
            if (!e.isEmpty())
                patterns << (e == QLatin1String("*") ? QStringLiteral("*") : QStringLiteral("*.") + e.toLower());
        }
        // A group such as "Text:" has no extensions and is dropped.
        if (patterns.isEmpty())
            continue;
        if (desc.isEmpty())
            desc = exts.trimmed().toUpper();
        filters << desc + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    filters << QStringLiteral("All files (*)");
    return filters.join(QStringLiteral(";;"));
}

QtUi::QtUi() : filter_(std::make_unique<QtKeyFilter>(*this)) {}

// The menu bar and the filter go while the other members still exist. The wait window may already
// have been deleted with the main window, its parent; the QPointer is null then.
QtUi::~QtUi()
{
    menuBar_.reset();
    filter_.reset();
    if (wait_)
        delete wait_.data();
}

void QtUi::setMainWindow(QMainWindow* window)
{
    main_ = window;
    // The old bar drops its listener before a new one is made. A null window leaves no menu bar.
    menuBar_.reset();
    if (window)
        menuBar_ = std::make_unique<QtMenuBar>(window->menuBar());
}

QMainWindow* QtUi::mainWindow() const { return main_; }

// An open modal dialog comes first, so that a box raised from it belongs to it and not to the
// window it blocks. The result may be null.
QWidget* QtUi::dialogParent() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (main_)
        return main_;
    return QApplication::activeWindow();
}

int QtUi::showMessageBox(const MessageBoxRequest& request)
{
    auto box = buildMessageBox(request, messageStyle(), dialogParent());
    markService(box.get());
    return execMessageBox(*box, request.timeoutMs);
}

// Needs an existing wait_ with its text set, since the width decides the position. With a right
// edge at 999, a width of 200 and the margin of 10, the left edge lands at 789.
void QtUi::placeWaitWindow()
{
    wait_->adjustSize();
    QRect area;
    if (main_ && main_->isVisible())
        area = main_->geometry();
    else if (QScreen* s = QApplication::primaryScreen())
        area = s->availableGeometry();
    const int margin = 10;
    wait_->move(area.right() - wait_->width() - margin, area.top() + margin);
}

void QtUi::waitWindow(const WaitWindowRequest& request)
{
    // Made on first use and then kept hidden between messages; it is made anew if its parent took
    // it along.
    if (!wait_) {
        auto* frame = new QFrame(main_, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                            Qt::WindowDoesNotAcceptFocus);
        frame->setObjectName(QStringLiteral("WaitWindow"));
        frame->setAttribute(Qt::WA_ShowWithoutActivating);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        auto* layout = new QHBoxLayout(frame);
        layout->setContentsMargins(8, 4, 8, 4);
        auto* label = new QLabel(frame);
        label->setObjectName(QStringLiteral("WaitWindowText"));
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        wait_ = frame;
        waitLabel_ = label;
    }
    waitLabel_->setText(toQString(request.text));
    placeWaitWindow();
    wait_->show();
    wait_->raise();
    // Resets what an earlier message left behind, so a waiting call isn't cleared by the old
    // setting.
    filter_->clearOnInput = false;
    if (request.noWait) {
        filter_->clearOnInput = !request.noClear;
        return;
    }
    QEventLoop loop;
    // A call made from an event handler inside another wait finds that wait's loop here.
    QEventLoop* outer = filter_->waitLoop;
    filter_->waitLoop = &loop;
    QTimer timer;
    // 1.5 seconds become 1500 ms; zero or less sets no limit.
    if (request.timeoutSeconds > 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(request.timeoutSeconds * 1000));
    }
    loop.exec();
    // Must happen before the return, as the filter would otherwise keep a pointer to a destroyed
    // local loop.
    filter_->waitLoop = outer;
    if (!request.noClear)
        clearWaitWindow();
}

void QtUi::clearWaitWindow()
{
    filter_->clearOnInput = false;
    if (wait_)
        wait_->hide();
}

std::string QtUi::waitWindowText() const
{
    if (!wait_ || !wait_->isVisible() || !waitLabel_)
        return {};
    return fromQString(waitLabel_->text());
}

QWidget* QtUi::waitWindowWidget() const { return wait_; }

void QtUi::setStatus(const std::string& text)
{
    // Kept here as well, so status() answers even without a main window.
    status_ = text;
    if (main_)
        main_->statusBar()->showMessage(toQString(text));
}

void QtUi::beep() { QApplication::beep(); }

std::optional<std::string> QtUi::openFileDialog(const FileDialogRequest& r)
{
    QFileDialog dlg(dialogParent(), toQString(r.prompt), toQString(r.folder), fileDialogFilter(r.fileTypes));
    markService(&dlg);
    dlg.setObjectName(QStringLiteral("file_open_dialog"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (!r.buttonCaption.empty())
        dlg.setLabelText(QFileDialog::Accept, toQString(r.buttonCaption));
    return chosenPath(dlg);
}

std::optional<std::string> QtUi::saveFileDialog(const FileDialogRequest& r)
{
    QFileDialog dlg(dialogParent(), toQString(r.prompt), toQString(r.folder), fileDialogFilter(r.fileTypes));
    markService(&dlg);
    dlg.setObjectName(QStringLiteral("file_save_dialog"));
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    if (!r.fileName.empty())
        dlg.selectFile(toQString(r.fileName));
    // Takes the first extension of the first group: "Programs (*.exe):EXE,COM;CSV" yields "EXE"
    // and so the suffix "exe". An empty result or "*" sets no suffix.
    const QString first = toQString(r.fileTypes)
                              .section(QLatin1Char(';'), 0, 0)
                              .section(QLatin1Char(':'), -1)
                              .section(QLatin1Char(','), 0, 0)
                              .trimmed();
    if (!first.isEmpty() && first != QLatin1String("*"))
        dlg.setDefaultSuffix(first.toLower());
    if (!r.buttonCaption.empty())
        dlg.setLabelText(QFileDialog::Accept, toQString(r.buttonCaption));
    return chosenPath(dlg);
}

std::optional<std::string> QtUi::folderDialog(const FolderDialogRequest& r)
{
    QFileDialog dlg(dialogParent(), toQString(r.title), toQString(r.folder));
    markService(&dlg);
    dlg.setObjectName(QStringLiteral("folder_dialog"));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    return chosenPath(dlg);
}

std::optional<std::string> QtUi::inputBox(const InputBoxRequest& r)
{
    QInputDialog dlg(dialogParent());
    markService(&dlg);
    dlg.setObjectName(QStringLiteral("input_box"));
    dlg.setWindowTitle(toQString(r.title));
    dlg.setLabelText(toQString(r.prompt));
    dlg.setTextValue(toQString(r.defaultText));
    // Cancelling gives nullopt, which differs from accepting an empty text.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromQString(dlg.textValue());
}

// Returns the 1-based row, or 0 when the menu closes without a choice. popup_ turns null by itself
// when the menu is destroyed on return.
int QtUi::popupMenu(const std::vector<PopupItem>& items)
{
    closePopupMenu();
    auto menu = buildPopupMenu(items, dialogParent());
    popup_ = menu.get();
    QAction* chosen = menu->exec(QCursor::pos());
    return chosen ? chosen->property("row").toInt() : 0;
}

void QtUi::closePopupMenu()
{
    if (popup_)
        popup_->close();
}

// Buffered keys are answered first, without running events. No timeout value means a single look
// at pending events, a positive one a limited wait, and zero or less a wait without limit. The
// result is 0 when no key came.
int QtUi::inkey(std::optional<double> timeoutSeconds)
{
    auto fromBuffer = [] {
        if (auto s = keyboard().takeNext()) {
            keyboard().noteKey(*s);
            return keyCode(*s);
        }
        return 0;
    };
    if (!keyboard().empty())
        return fromBuffer();
    QEventLoop loop;
    QEventLoop* outer = filter_->inkeyLoop;
    filter_->inkeyLoop = &loop;
    // A key left from an earlier read must not answer this one.
    filter_->captured.reset();
    if (!timeoutSeconds) {
        // No waiting: only a key already pressed counts.
        QCoreApplication::processEvents();
    } else {
        QTimer timer;
        if (*timeoutSeconds > 0) {
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
            timer.start(static_cast<int>(*timeoutSeconds * 1000));
        }
        loop.exec();
    }
    filter_->inkeyLoop = outer;
    auto got = std::move(filter_->captured);
    // Moving from an optional leaves it engaged, so it has to be emptied explicitly.
    filter_->captured.reset();
    if (got)
        return keyCode(*got);
    // Handlers run by the loop may have filled the keyboard buffer meanwhile, so it is tried once
    // more.
    return fromBuffer();
}

} // namespace kw::rt
