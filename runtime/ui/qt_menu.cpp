/*
 * Draws the menu model as Qt menus and sends choices back to it. A model change reaches the
 * listener, which queues one rebuild for the next event-loop turn; the rebuild empties the bar and
 * makes a new owner object, built_, whose destruction takes the old actions and submenus along.
 * Choices go back by name or number, not by pointer into the model, so they stay valid when the
 * model changes.
 */
#include "runtime/ui/qt_menu.h"

#include "runtime/ui/command_runner.h"
#include "runtime/value/codepage.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTimer>

namespace kw::rt {

namespace {

// The result starts as false, so an item whose condition fails with a reported error shows as
// disabled.
bool enabledNow(const MenuItem& item)
{
    bool on = false;
    reportingUiErrors([&] { on = MenuSystem::isEnabled(item); });
    return on;
}

std::string shownKeyText(const MenuItemOptions& o) { return o.keyText.empty() ? o.key : o.keyText; }

} // namespace

// The access mark is placed before its character and literal ampersands are doubled: text "A&B"
// with accessIndex 2 gives "A&&&B".
QString qtMenuText(const std::string& prompt, const std::string& keyText)
{
    const PromptParts p = parsePrompt(prompt);
    QString out;
    for (size_t i = 0; i < p.text.size(); ++i) {
        if (static_cast<int>(i) == p.accessIndex)
            out += QLatin1Char('&');
        // Converted byte by byte so that accessIndex, a position in the byte string, still meets
        // its character; this relies on one byte per character.
        const QString c = toQString(std::string(1, p.text[i]));
        out += c == QLatin1String("&") ? QStringLiteral("&&") : c;
    }
    if (!keyText.empty())
        out += QLatin1Char('\t') + toQString(keyText);
    return out;
}

std::unique_ptr<QMenu> buildPopupMenu(const std::vector<PopupItem>& items, QWidget* parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    menu->setObjectName(QStringLiteral("shortcut_menu"));
    menu->setProperty("kwUiService", true);
    int row = 0;
    for (const PopupItem& item : items) {
        // Separators count too: item, separator, item carry the rows 1, 2 and 3.
        ++row;
        if (item.separator) {
            menu->addSeparator()->setProperty("row", row);
            continue;
        }
        QAction* a = menu->addAction(qtMenuText(item.prompt, item.keyText));
        a->setProperty("row", row);
        a->setEnabled(item.enabled && !parsePrompt(item.prompt).disabled);
        if (item.bold) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
    }
    return menu;
}

QtMenuBar::QtMenuBar(QMenuBar* bar, std::string menu) : bar_(bar), menu_(std::move(menu))
{
    listener_ = menus().addListener([this] { scheduleRebuild(); });
    bar_->installEventFilter(this);
    rebuild();
}

// The listener goes first because it captures this; a later model change would otherwise call into
// a destroyed object.
QtMenuBar::~QtMenuBar()
{
    menus().removeListener(listener_);
    if (built_)
        delete built_.data();
}

void QtMenuBar::scheduleRebuild()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a change made during it can queue another one.
        scheduled_ = false;
        rebuild();
    });
}

void QtMenuBar::rebuild()
{
    if (!bar_)
        return;
    bar_->clear();
    // Deleted later, not at once, since the caller may still be inside a triggered signal of one
    // of the old actions.
    if (built_)
        built_->deleteLater();
    built_ = new QObject(this);
    if (!menus().hasMenu(menu_))
        return;
    for (const MenuItem& pad : menus().menu(menu_).pads) {
        const std::string padName = pad.name;
        const std::string menuName = menu_;
        QAction* action = nullptr;
        if (!pad.popup.empty()) {
            auto* sub = new QMenu(bar_);
            // The submenu's parent is the bar, which outlives a rebuild; this connection ties its
            // life to built_ instead.
            QObject::connect(built_, &QObject::destroyed, sub, &QObject::deleteLater);
            sub->setTitle(qtMenuText(pad.prompt, {}));
            sub->setObjectName(QString::fromStdString(padName));
            const std::string popupName = pad.popup;
            // Filled again at each opening, so the bars and their conditions are current when the
            // user sees them.
            QObject::connect(sub, &QMenu::aboutToShow, sub, [this, sub, popupName] { fillPopup(sub, popupName); });
            fillPopup(sub, popupName);
            action = bar_->addMenu(sub);
        } else {
            action = new QAction(qtMenuText(pad.prompt, {}), built_);
            QObject::connect(action, &QAction::triggered, built_,
                             [menuName, padName] { reportingUiErrors([&] { menus().choosePad(menuName, padName); }); });
            bar_->addAction(action);
        }
        action->setObjectName(QString::fromStdString(padName));
        action->setProperty("pad", QString::fromStdString(padName));
        action->setStatusTip(toQString(pad.options.message));
        action->setEnabled(enabledNow(pad));
    }
}

void QtMenuBar::fillPopup(QMenu* menu, const std::string& popupName)
{
    menu->clear();
    if (!menus().hasPopup(popupName))
        return;
    for (const MenuItem& b : menus().popup(popupName).bars) {
        if (b.separator()) {
            menu->addSeparator();
            continue;
        }
        // The name of a bar that is no separator must begin with its number, as stoi throws
        // otherwise.
        const int number = std::stoi(b.name);
        QAction* a = menu->addAction(qtMenuText(b.prompt, shownKeyText(b.options)));
        a->setObjectName(QString::fromStdString(popupName + "_" + b.name));
        a->setProperty("bar", number);
        a->setStatusTip(toQString(b.options.message));
        a->setEnabled(enabledNow(b));
        if (b.options.bold) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
        QObject::connect(a, &QAction::triggered, menu,
                         [popupName, number] { reportingUiErrors([&] { menus().chooseBar(popupName, number); }); });
    }
}

// Changes only the enabled state, matching actions to pads by the "pad" property; an action whose
// pad has left the model keeps its state until the rebuild.
void QtMenuBar::refreshEnabled()
{
    if (!bar_ || !menus().hasMenu(menu_))
        return;
    const auto& pads = menus().menu(menu_).pads;
    for (QAction* a : bar_->actions()) {
        const std::string name = a->property("pad").toString().toStdString();
        for (const MenuItem& pad : pads)
            if (pad.name == name)
                a->setEnabled(enabledNow(pad));
    }
}

// Refreshes before the bar handles the event, then passes it on unconsumed.
bool QtMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bar_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Enter))
        refreshEnabled();
    return QObject::eventFilter(watched, event);
}

} // namespace kw::rt
