/*
 * Keeps a form's position, size and state between runs, colours it from a theme table and makes
 * room for a menu bar and a toolbar. onInit restores the saved geometry, grows the form for the
 * bars, then loads the colours; the toolbar itself is made on activation. Resize, move and state
 * events keep the normal geometry and last usable state up to date in the members. onDestroy takes
 * the bars' height off again before recording, so the names and heights of the bars must not
 * change in between.
 */
#include "classes/second_base/frm_base.h"

#include "classes/second_base/form_geometry.h"
#include "classes/second_base/toolbar.h"
#include "classes/second_base/toolbar_classes.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/qt_menu.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace kw::classes::xxbase {

namespace {

constexpr const char* kDefaultTheme = "GRAY";
// Serves both as the colour of an element the theme lacks and, in colorobjects, as the sign that
// there is no back colour to apply.
constexpr const char* kBlack = "0,0,0";

// The theme's rows: element code (upper case) -> colour text, first row wins.
std::vector<std::pair<std::string, std::string>> themeRows(const std::string& theme)
{
    std::vector<std::pair<std::string, std::string>> rows;
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    core::TableUse use(core::kColourThemeArea);
    if (rt::WorkArea* w = use.area()) {
        const int name = w->fieldIndex("clrthm_nam"), code = w->fieldIndex("clrthm_var"),
                  rgb = w->fieldIndex("clrthm_rgb");
        for (uint32_t r = 1; r <= w->reccount(); ++r) {
            w->go(r);
            // The theme argument must already be trimmed and in upper case, since only the table's
            // side is converted here.
            if (w->deleted() || core::upperTrimmed(w->value(name).text()) != theme)
                continue;
            std::string colour = w->value(rgb).text();
            // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the
            // whole text is erased.
            colour.erase(colour.find_last_not_of(' ') + 1);
            rows.emplace_back(core::upperTrimmed(w->value(code).text()), colour);
        }
        use.close();
    }
    // The selection is put back after the table is closed, so the caller's work area is the one
    // left selected.
    areas.select(selected);
    return rows;
}

QColor colourOf(const QString& text)
{
    const QStringList parts = text.split(',');
    if (parts.size() != 3)
        return {};
    // Blanks around the numbers are accepted, as in "192, 192, 192"; a part that is no number
    // counts as 0. Any other number of parts gives an invalid colour above.
    return QColor(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt());
}

} // namespace

frm_base::frm_base(QWidget* parent) : rt::Form(parent) { setWindowTitle(QStringLiteral("Form")); }

// Defined here because the unique_ptr member needs the complete QtMenuBar type, which the header
// only declares.
frm_base::~frm_base() = default;

tbr_base* frm_base::toolbar() const { return toolbar_.data(); }

QObject* frm_base::toolbarObject() const { return toolbar_.data(); }

void frm_base::setToolbarObject(QObject* toolbar)
{
    // Only a null argument deletes the held toolbar, and deleteLater leaves that to the event
    // loop; passing another object merely lets go of the old one.
    if (!toolbar && toolbar_)
        toolbar_->deleteLater();
    toolbar_ = qobject_cast<tbr_base*>(toolbar);
    placeBars();
}

int frm_base::windowStateNumber() const
{
    const Qt::WindowStates s = windowState();
    // Qt's state flags can combine: a maximised window that is minimised carries both, so
    // minimised has to be tested first.
    if (s & Qt::WindowMinimized)
        return 1;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

void frm_base::setWindowStateNumber(int state)
{
    setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool frm_base::onInit(std::vector<rt::Value>& args)
{
    (void)args;
    // Must precede restoreprops, which raises a saved size to this minimum.
    setMinimumSize(size());
    restoreprops(QStringLiteral("Init"));
    if (!menuName_.trimmed().isEmpty()) {
        // Grow first, then raise the minimum: the other way round Qt would already enlarge a form
        // at its minimum, and growBy would add the height twice. A form of 400 becomes 420 with
        // the menu and 451 with the toolbar.
        growBy(menuHeight_);
        setMinimumHeight(minimumHeight() + menuHeight_);
        runMenu();
    }
    if (!toolbarName_.trimmed().isEmpty()) {
        // The toolbar comes on activation; its room is kept from now on.
        growBy(toolbarHeight_);
        setMinimumHeight(minimumHeight() + toolbarHeight_);
    }
    placeBars();
    // The colours are loaded before Refresh so that controls reading them there find the new
    // theme.
    colorobjects(theme_);
    Refresh();
    return true;
}

void frm_base::restoreprops(const QString& group)
{
    const Geometry g = xxbase::loadGeometry(rt::fromQString(objectName()), rt::fromQString(group));
    // Positions are those of the client area, which every platform keeps
    // as set (the frame around it is the window manager's).
    const QRect now = geometry();
    // A property without a saved row keeps its present value; a saved width of 200 under a minimum
    // of 300 becomes 300.
    setGeometry(g.left.value_or(now.x()), g.top.value_or(now.y()),
                std::max(g.width.value_or(now.width()), minimumWidth()),
                std::max(g.height.value_or(now.height()), minimumHeight()));
    keepOnScreen();
    if (rt::upperAscii(rt::fromQString(group)) == "INIT") {
        // Taken after keepOnScreen, to hold the corrected position, and before the state is set,
        // since maximising would replace the normal geometry.
        normTop_ = geometry().y();
        normLeft_ = geometry().x();
        normWidth_ = width();
        normHeight_ = height();
    }
    if (g.windowState)
        setWindowStateNumber(*g.windowState);
    if (rt::upperAscii(rt::fromQString(group)) == "INIT" && windowStateNumber() != 1)
        stateBefore_ = windowStateNumber();
}

// Geometry saved on another set of screens may lie off every screen now:
// such a form comes back onto the primary one.
void frm_base::keepOnScreen()
{
    const QRect frame = geometry();
    // Any overlap with one screen's available area is enough to leave the form where it is.
    for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(frame))
            return;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect area = primary->availableGeometry();
        // Centres the form: 800 wide on a 1920 area starts 560 from its left. A form larger than
        // the area starts at its top left corner.
        setGeometry(area.left() + std::max(0, (area.width() - width()) / 2),
                    area.top() + std::max(0, (area.height() - height()) / 2), width(), height());
    }
}

void frm_base::recordformgeometry()
{
    std::vector<GeometryRow> rows;
    if (windowStateNumber() == 0)
        rows = {{"Top", geometry().y()}, {"Left", geometry().x()}, {"Width", width()}, {"Height", height()}};
    else if (normLeft_ > -1)
        rows = {{"Top", normTop_}, {"Left", normLeft_}, {"Width", normWidth_}, {"Height", normHeight_}};
    // A form closed while minimised is recorded with the state it had before, so one minimised
    // from maximised is saved as 2.
    rows.push_back({"WindowState", stateBefore_ > -1 ? stateBefore_ : windowStateNumber()});
    xxbase::saveGeometry(rt::fromQString(objectName()), rows);
}

void frm_base::onDestroy()
{
    {
        // No in-between size is shown while the bars give their room back.
        const rt::PaintLock hold(this);
        if (!menuName_.trimmed().isEmpty()) {
            // The reverse of onInit: the minimum has to drop first, or Qt would hold the form at
            // the old height and the resize would have no effect.
            setMinimumHeight(std::max(0, minimumHeight() - menuHeight_));
            growBy(-menuHeight_);
            releaseMenu();
        }
        if (!toolbarName_.trimmed().isEmpty()) {
            setToolbarObject(nullptr);
            setMinimumHeight(std::max(0, minimumHeight() - toolbarHeight_));
            growBy(-toolbarHeight_);
        }
    }
    // Runs after the bars have given back their height; earlier, the form would reopen taller each
    // time.
    recordformgeometry();
}

void frm_base::growBy(int pixels)
{
    if (windowStateNumber() == 0) {
        resize(width(), std::max(1, height() + pixels));
        // Set here as well as in resizeEvent, because a hidden form receives that event late.
        normHeight_ = height();
    } else if (normHeight_ > -1) {
        normHeight_ = std::max(1, normHeight_ + pixels);
    }
}

void frm_base::runMenu()
{
    std::vector<rt::Value> args{rt::objectValue(this), rt::Value::character(""), rt::Value::logical(true)};
    core::ProgramRuntime& program = core::programRuntime();
    // The menu program hands back the bar's name by writing to args[1]. If it leaves that blank no
    // bar is made, but the room onInit added stays until onDestroy.
    program.registry.call(program.interpreter.evaluator(), rt::fromQString(menuName_.trimmed()), args);
    menuSysName_ = args[1].isCharacter() ? rt::toQString(args[1].text()).trimmed() : QString();
    if (menuSysName_.isEmpty())
        return;
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("frm_menu"));
    menuView_ = std::make_unique<rt::QtMenuBar>(menuBar_, rt::fromQString(menuSysName_));
}

void frm_base::releaseMenu()
{
    // The view was built on the bar widget, so it goes before the widget does.
    menuView_.reset();
    delete menuBar_;
    menuBar_ = nullptr;
    const std::string name = rt::fromQString(menuSysName_);
    rt::MenuSystem& menus = rt::menus();
    if (name.empty() || !menus.hasMenu(name))
        return;
    // The names are copied out first, so nothing is released while the menu's pads are being
    // walked. Two pads may share a popup, hence the hasPopup test before each release.
    std::vector<std::string> popups;
    for (const rt::MenuItem& pad : menus.menu(name).pads)
        if (!pad.popup.empty())
            popups.push_back(pad.popup);
    for (const std::string& popup : popups)
        if (menus.hasPopup(popup))
            menus.releasePopup(popup);
    menus.releaseMenu(name);
}

void frm_base::onActivate()
{
    hostToolbar();
    if (toolbar_)
        toolbar_->Refresh();
}

void frm_base::hostToolbar()
{
    // toolbar_ is a QPointer and turns null when the toolbar is destroyed, so the next activation
    // makes a new one.
    if (toolbarName_.trimmed().isEmpty() || toolbar_)
        return;
    tbr_base* bar = toolbarClasses().make(rt::fromQString(toolbarName_), this);
    if (!bar)
        return;
    // Set before the signal is connected and Dock is called, so that a dockChanged raised there
    // finds the toolbar in placeBars.
    toolbar_ = bar;
    connect(bar, &tbr_base::dockChanged, this, [this] { placeBars(); });
    bar->setForm(this);
    bar->Dock(0);
    bar->show();
    placeBars();
}

void frm_base::placeBars()
{
    int top = 0;
    if (menuBar_) {
        menuBar_->setGeometry(0, 0, width(), menuHeight_);
        menuBar_->raise();
        top += menuHeight_;
    }
    if (toolbar_) {
        toolbar_->setGeometry(0, top, width(), toolbarHeight_);
        toolbar_->setVisible(toolbar_->docked());
        toolbar_->raise();
    }
    // The room depends on the name, not on the toolbar being there, so the controls do not jump
    // when it arrives or undocks. With the default heights of 20 and 31 the margin is 51.
    if (!toolbarName_.trimmed().isEmpty())
        top += toolbarHeight_;
    // Changing the margins makes Qt send another resize event, which leads back here; the test
    // ends that round.
    if (contentsMargins().top() != top)
        setContentsMargins(0, top, 0, 0);
}

void frm_base::saveprop(const QString& method, const QString& path, const QString& alternative)
{
    // The value may come from another path than the one it is stored under: path "Width" with
    // alternative "_normwidth" writes the normal width as "Width=...".
    const std::string read = rt::fromQString(alternative.trimmed().isEmpty() ? path : alternative);
    const rt::Value v = rt::objectPropertyByPath(this, read);
    appendPropertyRow(rt::fromQString(objectName()), rt::fromQString(method),
                      rt::fromQString(path.trimmed()) + "=" + propertyLiteral(v));
}

void frm_base::resizeEvent(QResizeEvent* e)
{
    rt::Form::resizeEvent(e);
    placeBars();
    const int state = windowStateNumber();
    // Sizes of a maximised or minimised window are kept out of the normal geometry.
    if (state == 0) {
        normWidth_ = width();
        normHeight_ = height();
    }
    if (state != 1)
        stateBefore_ = state;
}

void frm_base::moveEvent(QMoveEvent* e)
{
    rt::Form::moveEvent(e);
    if (windowStateNumber() == 0) {
        normTop_ = geometry().y();
        normLeft_ = geometry().x();
    }
}

// A change of state counts as a resize would: the state to come back to
// is the last one other than minimised.
void frm_base::changeEvent(QEvent* e)
{
    rt::Form::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && windowStateNumber() != 1)
        stateBefore_ = windowStateNumber();
}

void frm_base::colorobjects(const QString& themeName)
{
    std::string theme = core::upperTrimmed(rt::fromQString(themeName));
    if (theme.empty())
        theme = kDefaultTheme;
    std::vector<std::pair<std::string, std::string>> rows = themeRows(theme);
    if (rows.empty() && theme != kDefaultTheme) {
        theme = kDefaultTheme;
        rows = themeRows(theme);
    }
    theme_ = rt::toQString(theme);
    // Kept apart from theme_, which can be written through the _colortheme property without any
    // colours being loaded.
    themeRowsName_ = theme;
    auto colour = [&](const char* code) {
        for (const auto& [c, rgb] : rows)
            if (c == rt::upperAscii(code))
                return rt::toQString(rgb);
        return QString::fromLatin1(kBlack);
    };
    if (const QString back = colour("frmBC"); back != kBlack) {
        QPalette p = palette();
        p.setColor(QPalette::Window, colourOf(back));
        setPalette(p);
        setAutoFillBackground(true);
    }
    lblFC_ = colour("lblFC");
    txtBC_ = colour("txtBC");
    txtBDC_ = colour("txtBDC");
    txtDBC_ = colour("txtDBC");
    txtDFC_ = colour("txtDFC");
    txtFC_ = colour("txtFC");
    txtSBC_ = colour("txtSBC");
    txtSFC_ = colour("txtSFC");
}

QString frm_base::getpropcolor(const QString& element) const
{
    const std::string code = core::upperTrimmed(rt::fromQString(element));
    // Reads the theme table anew on each call, so a changed row shows at once, at the cost of a
    // full scan.
    for (const auto& [c, rgb] : themeRows(themeRowsName_.empty() ? kDefaultTheme : themeRowsName_))
        if (c == code)
            return rt::toQString(rgb);
    return QString::fromLatin1(kBlack);
}

} // namespace kw::classes::xxbase
