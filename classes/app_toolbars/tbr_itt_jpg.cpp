/*
 * Shows a picture in a toolbar that has one size floating and another docked. ItemPicture keeps
 * the unscaled original and turns mouse events into signals; the toolbar answers them and follows
 * Qt's topLevelChanged into AfterDock or UnDock. The floating size is remembered in
 * beforedockheight and beforedockwidth, while amdocked and isdocking keep the steps from
 * disturbing each other during a move.
 */
#include "classes/app_toolbars/tbr_itt_jpg.h"

#include "core/startup/startup_runtime.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"

#include <QMainWindow>
#include <QMouseEvent>

#include <limits>

namespace kw::classes {

namespace {

constexpr int kDockedHeight = 32;
constexpr int kDockedWidth = 48;

bool globalExists(const char* name) { return core::hasProgramRuntime() && core::programRuntime().globals.exists(name); }

QObject* globalObject(const char* name)
{
    return globalExists(name) ? rt::toQObject(core::globalValue(name)) : nullptr;
}

} // namespace

ItemPicture::ItemPicture(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAlignment(Qt::AlignCenter);
}

void ItemPicture::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    rescale();
}

// Takes the height first, where Qt takes the width first. A size below 1 becomes 1. It rescales
// itself because Qt holds back the resize event of a hidden widget.
void ItemPicture::setPictureSize(int height, int width)
{
    setFixedSize(std::max(width, 1), std::max(height, 1));
    rescale();
}

// Scales from the stored original each time, so repeated changes do not add up losses. A picture
// 200 wide and 100 high becomes 48 wide and 24 high at the docked size.
void ItemPicture::rescale()
{
    if (!picture_.isNull())
        setPixmap(picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ItemPicture::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton)
        emit rightReleased(e->modifiers());
    QLabel::mouseReleaseEvent(e);
}

void ItemPicture::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(e);
}

void ItemPicture::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    rescale();
}

tbr_itt_jpg::tbr_itt_jpg(QWidget* parent) : QToolBar(parent), image_(new ItemPicture(this))
{
    setObjectName(QStringLiteral("tbr_itt_jpg"));
    setWindowTitle(QString());
    addWidget(image_);
    connect(image_, &ItemPicture::rightReleased, this, &tbr_itt_jpg::rightReleased);
    connect(image_, &ItemPicture::doubleClicked, this, &tbr_itt_jpg::doubleClicked);
    connect(this, &QToolBar::topLevelChanged, this, [this](bool floating) {
        // Errors are reported here, because an exception must not travel back through Qt's signal
        // code.
        rt::reportingUiErrors([&] {
            if (floating)
                UnDock();
            else
                AfterDock();
        });
    });
}

// A toolbar whose parent is no main window counts as not docked, even when it does not float.
bool tbr_itt_jpg::docked() const
{
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    return frame && !isFloating() && frame->toolBarArea(const_cast<tbr_itt_jpg*>(this)) != Qt::NoToolBarArea;
}

void tbr_itt_jpg::resizeEvent(QResizeEvent* e)
{
    QToolBar::resizeEvent(e);
    Resize();
}

// Records the floating size for BeforeDock; the guards keep the small docked size from being
// recorded.
void tbr_itt_jpg::Resize()
{
    if (!globalExists("tbrjpg") || docked() || amdocked)
        return;
    beforedockheight = image_->height();
    beforedockwidth = image_->width();
}

void tbr_itt_jpg::BeforeDock()
{
    if (!globalExists("tbrjpg") || docked() || amdocked)
        return;
    image_->setPictureSize(beforedockheight, beforedockwidth);
    resize(image_->size());
}

void tbr_itt_jpg::AfterDock()
{
    if (!docked())
        return;
    amdocked = true;
    // While this is set, UnDock ignores a floating signal raised by moving the toolbars below.
    isdocking = true;
    // A picture already at the docked size is not taken for a floating one, so a second call in a
    // row keeps the remembered size.
    if (image_->height() != kDockedHeight && image_->width() != kDockedWidth) {
        beforedockheight = image_->height();
        beforedockwidth = image_->width();
    }
    image_->setPictureSize(kDockedHeight, kDockedWidth);
    QObject* screen = globalObject("xxbplqej");
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    if (!screen && frame) {
        // First in the top dock, the size-run toolbar docked again after it.
        auto* sizeRun = qobject_cast<QToolBar*>(globalObject("lotoolbar"));
        if (sizeRun == this || (sizeRun && sizeRun->parentWidget() != frame))
            sizeRun = nullptr;
        // Taken out before the search, so that it cannot be found as the first bar. Removing also
        // hides it, hence the show() later.
        if (sizeRun)
            frame->removeToolBar(sizeRun);
        QToolBar* first = nullptr;
        for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
            if (bar == this || frame->toolBarArea(bar) != Qt::TopToolBarArea || bar->isHidden())
                continue;
            // Picks the topmost bar, then the leftmost. With bars at x 0, y 30, then x 80, y 0,
            // then x 10, y 0, each replaces the one before and the last is kept.
            if (!first || bar->y() < first->y() || (bar->y() == first->y() && bar->x() < first->x()))
                first = bar;
        }
        if (first)
            frame->insertToolBar(first, this);
        if (sizeRun) {
            frame->addToolBar(Qt::TopToolBarArea, sizeRun);
            sizeRun->show();
        }
    }
    isdocking = false;
    if (screen && rt::objectHasMethod(screen, "resizescreen")) {
        std::vector<rt::Value> none;
        rt::callObjectMethod(screen, "resizescreen", none);
    }
}

void tbr_itt_jpg::UnDock()
{
    if (isdocking)
        return;
    amdocked = false;
    QObject* screen = globalObject("xxbplqej");
    if (!screen)
        return;
    if (QObject* timer = rt::findChildByName(screen, "timer2")) {
        // The interval is set before the timer is enabled, so that it starts with the new value.
        if (rt::objectHasProperty(timer, "Interval"))
            rt::setObjectProperty(timer, "Interval", rt::Value::numeric(500, 0));
        if (rt::objectHasProperty(timer, "Enabled"))
            rt::setObjectProperty(timer, "Enabled", rt::Value::logical(true));
    }
}

void tbr_itt_jpg::Dock()
{
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    if (!frame || docked())
        return;
    // Has to come before addToolBar, since BeforeDock does nothing once the toolbar is docked.
    BeforeDock();
    frame->addToolBar(Qt::TopToolBarArea, this);
    show();
    AfterDock();
}

void tbr_itt_jpg::rightReleased(Qt::KeyboardModifiers modifiers)
{
    if (docked())
        return;
    const int h = image_->height();
    const int w = image_->width();
    const bool shrink = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int sign = shrink ? -1 : 1;
    // The quarter is a whole-number division: 100 grows to 125, but 125 shrinks by 31 to 94, not
    // back to 100. Below 4 the quarter is 0, so shrinking stops at 3.
    image_->setPictureSize(h + sign * (h / 4), w + sign * (w / 4));
    // Fits the toolbar to the picture; the resize event this causes lets Resize record the new
    // size.
    adjustSize();
}

void tbr_itt_jpg::doubleClicked()
{
    rt::reportingUiErrors([] { core::runVendorHook("itt_jpgc"); });
}

} // namespace kw::classes
