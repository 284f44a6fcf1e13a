/*
 * Drives the life of a modal screen: loading its hooks and caption, running the hook program at
 * each event, and keeping the window in its place. onLoad comes first, because it saves the key
 * bindings and finds the hook program that the later events run. The bindings are given back by
 * onUnload or, failing that, by the destructor. Placement shares place_ and the flags around it
 * between placeAt, showEvent and moveEvent.
 */
#include "classes/base_form/frm_base.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/field_rights.h"
#include "classes/base_form/screen_hooks.h"
#include "classes/base_form/screen_name.h"
#include "core/keys_discipline/function_keys.h"
#include "core/startup/title.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_focus.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace kw::classes {

frm_base::frm_base(QWidget* parent) : rt::Form(parent)
{
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
}

// Covers a screen that is destroyed without an Unload; after an Unload the cleared flag makes this
// do nothing.
frm_base::~frm_base() { popKeys(); }

void frm_base::popKeys()
{
    if (!keysPushed_ || !rt::Runtime::currentOrNull())
        return;
    // Cleared before the call, so one push is never answered by two pops, even if clear_pop
    // throws.
    keysPushed_ = false;
    core::clear_pop();
}

void frm_base::setCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(plainText(rt::fromQString(caption)));
}

std::string frm_base::strippedName() const { return strippedScreenName(rt::fromQString(objectName())); }

std::string frm_base::alias() const { return screenAlias(rt::fromQString(objectName())); }

bool frm_base::fieldenable(const QString& field, bool defaultState)
{
    return fieldRight(alias(), rt::fromQString(field), defaultState);
}

void frm_base::refresh_form()
{
    rt::PaintLock lock(this);
    Refresh();
}

void frm_base::setinitialfocus()
{
    const QString wanted = initialFocus_.trimmed();
    if (wanted.isEmpty())
        return;
    // Looks at direct children only and takes the first whose name matches, ignoring case and
    // outer blanks; child windows are skipped. When no name matches the tab order stays as it is.
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->objectName().trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // A container is first through its first stop.
        QWidget* first = w;
        // A widget that does not take the focus by Tab is treated as a container. If it holds no
        // stop, the widget itself is passed on.
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            for (QWidget* stop : rt::tabOrder(this))
                if (w->isAncestorOf(stop)) {
                    first = stop;
                    break;
                }
        rt::makeFirstInTabOrder(this, first);
        return;
    }
}

void frm_base::hook(const char* event, bool fromEventLoop)
{
    if (wwfile_.isEmpty())
        return;
    const std::string program = rt::fromQString(wwfile_);
    // Load and Init let an error go on to their caller, which can still react; for the other
    // events it is reported here.
    if (!fromEventLoop) {
        runScreenHook(program, rt::fromQString(objectName()), event);
        return;
    }
    try {
        runScreenHook(program, rt::fromQString(objectName()), event);
    } catch (...) {
        rt::reportUiError(std::current_exception());
    }
}

bool frm_base::onLoad()
{
    // The flag keeps a repeated Load from saving the bindings twice, which a single pop could not
    // balance.
    if (keyDiscipline_ && !keysPushed_) {
        core::pushkeyclr();
        keysPushed_ = true;
    }
    const ScreenHooks hooks = findScreenHooks(strippedName());
    // A name found for the screen replaces one set in code; an empty result leaves the property
    // alone.
    if (!hooks.hookProgram.empty())
        wwfile_ = rt::toQString(hooks.hookProgram);
    if (!hooks.additionalValues.empty())
        wgfile_ = rt::toQString(hooks.additionalValues);
    // Runs before the caption lookup, so a caption or key that the hook changes on the screen is
    // still used.
    hook("Load", false);
    const std::string caption = captionByKey(rt::fromQString(captionId_), rt::fromQString(caption_));
    setCaption(rt::toQString(caption));
    return true;
}

bool frm_base::onInit(std::vector<rt::Value>& args)
{
    (void)args;
    hook("Init", false);
    return true;
}

void frm_base::onActivate() { hook("Activate"); }
void frm_base::onDeactivate() { hook("Deactivate"); }
void frm_base::onRefresh() { hook("Refresh"); }
void frm_base::onGotFocus() { hook("GotFocus"); }
void frm_base::onLostFocus() { hook("LostFocus"); }
void frm_base::onRelease() { hook("Release"); }
void frm_base::onDestroy() { hook("Destroy"); }

rt::Value frm_base::onUnload()
{
    hook("Unload");
    // Comes after the Unload hook, which therefore still runs with this screen's bindings in
    // force.
    popKeys();
    return rt::Value::logical(true);
}

void frm_base::placeAt(const QPoint& topLeft)
{
    place_ = topLeft;
    placed_ = true;
    // Marks the move as the code's own, so that moveEvent does not treat it as a drag.
    placing_ = true;
    move(topLeft);
    placing_ = false;
}

void frm_base::centre()
{
    QRect area;
    // Centres on the visible main window, else on the free area of the primary screen. With
    // neither, the screen stays unplaced and the next show tries again.
    if (QMainWindow* frame = core::desktopFrame(); frame && frame->isVisible())
        area = frame->geometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    const QSize size = frameGeometry().size();
    // In an area of 1024 x 768 at 0,0 the centre is 511,383, so a frame of 640 x 480 goes to
    // 191,143.
    placeAt(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void frm_base::showEvent(QShowEvent* e)
{
    rt::Form::showEvent(e);
    // A place given earlier by placeAt wins, and a screen hidden and shown again is not centred
    // anew.
    if (!placed_)
        centre();
}

void frm_base::moveEvent(QMoveEvent* e)
{
    rt::Form::moveEvent(e);
    // Only a visible, placed screen that is not movable is held in place; the code's own moves and
    // arrivals at place_ pass.
    if (movable_ || !placed_ || placing_ || !isVisible() || pos() == place_) {
        revertedMove_ = false;
        return;
    }
    if (revertedMove_ && pos() == refusedAt_) {
        // The window manager put it back where it was refused: it insists
        // on that place, so keep it rather than move back and forth.
        place_ = pos();
        revertedMove_ = false;
        return;
    }
    refusedAt_ = pos();
    revertedMove_ = true;
    placing_ = true;
    move(place_);
    placing_ = false;
}

} // namespace kw::classes
