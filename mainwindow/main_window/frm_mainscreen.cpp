/*
 * Builds the main window's controls on one base container, restores and saves their places, and
 * runs the work due at each activation. createControls makes the widgets at their designed places,
 * onInit overrides these with the stored ones through reposition, and Resize then derives the
 * other areas from the splitters. From there the splitters' own edges are the only layout state: a
 * drag or a window resize ends in Resize, and onDestroy stores the edges through savepositions.
 * Activation refills the orders list, shows the toolbar, serves the deferred requests and last
 * offers received updates, which may release the window.
 */
#include "mainwindow/main_window/frm_mainscreen.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/title.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "mainwindow/main_window/main_toolbar.h"
#include "mainwindow/main_window/main_window_layout.h"
#include "mainwindow/main_window/update_prompt.h"
#include "mainwindow/main_window/window_settings.h"
#include "mainwindow/navigation/ole_outlooktree.h"
#include "mainwindow/navigation/outlook_bar.h"
#include "mainwindow/panes/current_panes.h"
#include "mainwindow/orders_list/lst_orders.h"
#include "mainwindow/orders_list/orders_area.h"
#include "mainwindow/orders_list/set_header_vars.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "mainwindow/runners/stored_text_guard.h"
#include "runtime/os/files.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/html/html_pane.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/navbar/navigation_bar.h"
#include "runtime/ui/navbar/navigation_pages.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/splitter/splitter_bar.h"
#include "runtime/value/codepage.h"

#include <QFrame>
#include <QMainWindow>
#include <QResizeEvent>

#include <cstdlib>

namespace kw::mainwindow {

using rt::Value;

namespace {

// A layout step counted while it runs, however it ends.
struct LayingOut {
    // A count and not a flag, because the steps nest: Resize raises it to 1, _resizecustomer to 2
    // and back to 1, so layingOut() stays true until the outermost step ends.
    int& depth;
    explicit LayingOut(int& d) : depth(d) { ++depth; }
    ~LayingOut() { --depth; }
};

// The line width of 1 is the border that the web view inside leaves free by starting at 1,1 and
// being 2 smaller each way.
QFrame* paneFrame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    f->setLineWidth(1);
    return f;
}

// Succeeds when the stored text starts with a number: "330" and "330x" both give 330, "x" gives
// false. On false, out keeps its old value, so callers use it only after a true.
bool readNumber(RegistryWrapper& reg, const std::string& key, const char* name, int& out)
{
    std::string text;
    if (reg.readValue(key, name, text) != 0)
        return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

frm_mainscreen::frm_mainscreen(QWidget* parent) : frm_main_screen(parent)
{
    setObjectName(QStringLiteral("frm_mainscreen"));
    resize(kDesignedWidth, kDesignedHeight);
}

frm_mainscreen::~frm_mainscreen() = default;

// Null until the first activation has made the toolbar, and null again once the toolbar is
// destroyed, since toolbar_ is a QPointer.
QObject* frm_mainscreen::toolbar() const { return toolbar_.data(); }

bool frm_mainscreen::onLoad()
{
    // The panes table is optional: it is opened before the base class loads, and only when the
    // vendor folder holds the file.
    if (core::hasProgramRuntime() && rt::fileExists(core::vc_id_path() + "\\XXMAINSC.dbf"))
        core::xxopen(core::kMainScreenPanesArea);
    return frm_main_screen::onLoad();
}

void frm_mainscreen::createControls()
{
    frm_main_screen::createControls();
    // The parent of all areas, so that placeBase can move them below the toolbar in one step; it
    // has to exist before the controls that follow.
    base_ = new QWidget(this);
    base_->setObjectName(QStringLiteral("cntMainBase"));
    base_->resize(kDesignedWidth, kDesignedHeight);
    horizontal_ = new rt::SplitterBar(rt::SplitterBar::Orientation::Horizontal, base_, "HorizontalSplitter");
    horizontal_->setMinimum(0.2);
    horizontal_->setMaximum(0.8);
    outlook_ = new rt::SplitterBar(rt::SplitterBar::Orientation::Vertical, base_, "VerticalOutlookSplitter");
    outlook_->setMinimum(0.1);
    outlook_->setMaximum(0.3);
    orders_ = new cnt_exist_orders(base_);
    orders_->setObjectName(QStringLiteral("cntOrders"));
    splitterApi_ = new QObject(base_);
    splitterApi_->setObjectName(QStringLiteral("Splitterapi1"));
    vertical_ = new rt::SplitterBar(rt::SplitterBar::Orientation::Vertical, base_, "VerticalSplitter");
    vertical_->setMinimum(0.4);
    vertical_->setMaximum(0.7);
    customer_ = paneFrame(base_, "CntCurrentCustomer");
    customerWeb_ = new rt::HtmlPane(customer_, "oleWebCust");
    order_ = paneFrame(base_, "CntCurrentOrder");
    orderWeb_ = new rt::HtmlPane(order_, "OleWebOrder");
    bar_ = new OutlookBar(base_);
    reg_ = new RegistryWrapper(this);

    // The designed places of a first run.
    outlook_->setGeometry(200, kLayoutMargin, kSplitterThickness, kDesignedHeight - 2 * kLayoutMargin);
    // The places fit together: 205 is the outlook splitter's left edge 200 plus its thickness 5,
    // and 335 in the next line is this top 330 plus 5.
    horizontal_->setGeometry(205, 330, kDesignedWidth, kSplitterThickness);
    vertical_->setGeometry(560, 335, kSplitterThickness, 300);
    // Moving a splitter changes only its own place; Resize then fits the areas around it.
    for (rt::SplitterBar* s : {horizontal_, outlook_, vertical_})
        connect(s, &rt::SplitterBar::split, this, [this] { rt::reportingUiErrors([this] { Resize(); }); });
    connect(bar_, &rt::NavigationBar::buttonClick, this, [this] { rt::reportingUiErrors([this] { Resize(); }); });

    // Both pages are made once while the window is made; the bar builds its
    // panes and trees last.
    refreshPanes();
    bar_->Init();
}

bool frm_mainscreen::onInit(std::vector<Value>& args)
{
    if (!frm_main_screen::onInit(args))
        return false;
    // Disabling the old list matters as much as hiding it: ExistingOrderRefresh skips the refill
    // when the list is not enabled.
    if (lusenewlistview_) {
        orders_->list()->hide();
        orders_->list()->setEnabled(false);
    }
    if (QMainWindow* frame = core::desktopFrame())
        frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    // Has to come before Resize, which reads the splitters' places and the base size that
    // reposition restores.
    reposition();
    remakeExistingOrders_ = true;
    Resize();
    return true;
}

void frm_mainscreen::Activate() { onActivate(); }

void frm_mainscreen::onActivate()
{
    frm_main_screen::onActivate();
    rt::reportingUiErrors([this] {
        callOutside("existingorderrefresh");
        if (rt::Form* active = this)
            if (auto* list = active->findChild<lst_orders*>(QStringLiteral("LstOrders")))
                list->update();
        // The toolbar comes before the requests, so its buttons are refreshed for the state before
        // these run.
        showToolbar();
        serveRequests();
        // A served request can run a whole screen and release this window; nothing below may touch
        // the controls then.
        if (isReleased())
            return;
        horizontal_->Split();
        if (askToInstallUpdates()) {
            hide();
            Release();
            // takeCentralWidget passes ownership back from the frame, so the frame no longer
            // deletes a window that is already being released. The loop is told through venclose
            // only after that.
            if (QMainWindow* frame = core::desktopFrame())
                if (frame->centralWidget() == this)
                    frame->takeCentralWidget();
            callOutside("venclose");
        }
    });
}

void frm_mainscreen::showToolbar()
{
    if (!toolbar_) {
        const Value made = callOutside("create_mainscreen_toolbar");
        // A result that is no object or no tbr_mainscreen leaves toolbar_ null, and the window
        // goes on without a toolbar; the next activation tries again.
        if (auto* t = qobject_cast<tbr_mainscreen*>(made.isObject() ? rt::toQObject(made) : nullptr)) {
            toolbar_ = t;
            t->setParent(this);
            // Once a window: the toolbar takes its height off the window's.
            placeBase();
        }
    }
    if (!toolbar_)
        return;
    // Needed at each activation: a newly made child is still hidden, and onDeactivate leaves an
    // existing toolbar disabled.
    toolbar_->setVisible(true);
    toolbar_->setEnabled(true);
    toolbar_->Refresh();
}

void frm_mainscreen::serveRequests()
{
    // Each flag is cleared before its call, so an activation that happens while the called screen
    // runs does not serve the same request twice.
    if (lGoToLineItems_) {
        lGoToLineItems_ = false;
        callOutside("lin_edit");
    }
    if (lGoToSizeRun_) {
        lGoToSizeRun_ = false;
        callHookOutside("itt_edit", {}, {Value::logical(true)});
    }
    if (lDoNewOrder_) {
        lDoNewOrder_ = false;
        callOutside("orderget", {Value::numeric(1, 0)});
        // The new order may have changed what the window shows, but the call may also have
        // released the window.
        if (!isReleased())
            Refresh();
    }
    remakeExistingOrders_ = false;
}

void frm_mainscreen::onDeactivate()
{
    frm_main_screen::onDeactivate();
    if (toolbar_)
        toolbar_->setEnabled(false);
}

void frm_mainscreen::onRefresh()
{
    // Holds back painting while the trees, toolbar and pages are rebuilt one after another.
    rt::PaintLock lock(this);
    frm_main_screen::onRefresh();
    refreshtreeview();
    if (toolbar_) {
        toolbar_->setVisible(true);
        toolbar_->setEnabled(true);
        toolbar_->Refresh();
    }
    refreshPanes();
}

// A call during layout is dropped, not queued; whoever needs new pages has to ask again once the
// layout has ended.
void frm_mainscreen::refreshPanes()
{
    if (layingOut())
        return;
    refreshPane(*customerWeb_, customerPane(), this);
    refreshPane(*orderWeb_, orderPane(), this);
}

void frm_mainscreen::refreshtreeview()
{
    // Clears the nodes first so that Init starts from an empty tree. A pane without a tree in the
    // bar gives null and is skipped.
    const auto rebuild = [](ole_outlooktree* tree) {
        if (!tree)
            return;
        tree->nodes().clear();
        tree->Init();
    };
    ole_outlooktree* all = bar_->treeOf(QStringLiteral("ALL"));
    {
        rt::PaintLock lock(all ? static_cast<QWidget*>(all) : bar_);
        rebuild(all);
        for (const PaneRow& row : paneRows())
            rebuild(bar_->treeOf(rt::toQString(row.group)));
    }
}

void frm_mainscreen::onDestroy()
{
    // The flag is set before saving, so a repeated or nested onDestroy does not save again; the
    // base class still runs each time. Positions are saved before it, while the controls can still
    // be read.
    if (!destroyed_) {
        destroyed_ = true;
        rt::reportingUiErrors([this] {
            savepositions();
            for (auto* list : findChildren<ole_outlookbblistview*>())
                list->saveLayout();
        });
    }
    frm_main_screen::onDestroy();
}

// Takes the highlighted row of the new list view and hands its PRIMARYKEY text to setheadervars.
// Without that list view, a highlighted row or such a column it does nothing; rows and columns
// count from 1, so 0 means none.
void frm_mainscreen::okay_()
{
    QObject* listView = nullptr;
    try {
        listView = rt::resolveObjectPath(this, "cntMainBase.cntOrders.Cnt_Interface.Ole_ListView");
    } catch (const rt::RuntimeError&) {
        return;
    }
    auto* lv = qobject_cast<rt::ListView*>(listView);
    if (!lv || lv->highlightedRow() <= 0)
        return;
    const int key = lv->columnPosition(QStringLiteral("PRIMARYKEY"));
    if (key == 0)
        return;
    callOutside("setheadervars", {Value::character(lv->cellText(lv->highlightedRow(), key))});
}

void frm_mainscreen::datarefresh(const QString& container, const QString& listId)
{
    callOutside("datarefresh",
                {Value::character(rt::fromQString(container)), Value::character(rt::fromQString(listId))});
}

// With the toolbar, a window 680 high gives a base at top 40 and 640 high; without it the base
// fills the window. A window lower than the toolbar gives height 0, not a negative one. The areas
// inside move only at the next Resize.
void frm_mainscreen::placeBase()
{
    const int top = toolbar_ ? tbr_mainscreen::kHeight : 0;
    if (toolbar_)
        toolbar_->setGeometry(0, 0, width(), tbr_mainscreen::kHeight);
    base_->setGeometry(0, top, width(), std::max(0, height() - top));
}

void frm_mainscreen::resizeEvent(QResizeEvent* e)
{
    frm_main_screen::resizeEvent(e);
    // A resize that arrives before createControls has made the base has nothing to place.
    if (!base_)
        return;
    // The base container follows every resize of the window.
    placeBase();
    rt::reportingUiErrors([this] { Resize(); });
}

// Reads the splitters' current places, has layOutMainWindow compute the areas, and applies them. A
// base of width 0 leaves everything as it was. The order counts: the customer pane needs orders_
// placed, and the vertical splitter takes its top and height from the customer pane.
void frm_mainscreen::Resize()
{
    LayingOut laying(layingOut_);
    const int w = base_->width();
    const int h = base_->height();
    rt::PaintLock lock(this);
    SplitterPlaces s;
    s.outlookLeft = outlook_->left();
    s.outlookWidth = outlook_->width();
    s.horizontalTop = horizontal_->top();
    s.horizontalHeight = horizontal_->height();
    s.verticalLeft = vertical_->left();
    s.verticalWidth = vertical_->width();
    const LaidOut l = layOutMainWindow(w, h, s);
    if (!l.valid)
        return;
    const MainWindowLayout& a = l.areas;
    outlook_->setGeometry(a.outlookSplitter);
    horizontal_->setGeometry(a.horizontalSplitter);
    bar_->setGeometry(a.bar);
    bar_->title()->setTitleHeight(a.barTitleHeight);
    orders_->setGeometry(a.orders);
    orders_->layOut();
    _resizecustomer();
    vertical_->setGeometry(vertical_->left(), customer_->y(), vertical_->width(), customer_->height());
    _resizecurrentorder();
}

// Works from the live widgets with the same formula as layOutMainWindow, so a change has to be
// made in both. At the designed places in a base 1000 x 680: left 205, top 330 + 5 = 335, width
// 560 - 205 = 355, height 680 - 335 - 3 = 342.
void frm_mainscreen::_resizecustomer()
{
    LayingOut laying(layingOut_);
    const int top = horizontal_->top() + horizontal_->height();
    const int left = orders_->x();
    customer_->setGeometry(left, top, vertical_->left() - left, base_->height() - top - kLayoutMargin);
    customerWeb_->setGeometry(1, 1, customer_->width() - 2, customer_->height() - 2);
}

// Fills what lies right of the vertical splitter: at the same places, left 560 + 5 = 565 and width
// 1000 - 565 - 3 = 432.
void frm_mainscreen::_resizecurrentorder()
{
    LayingOut laying(layingOut_);
    const int top = horizontal_->top() + horizontal_->height();
    const int left = vertical_->left() + vertical_->width();
    order_->setGeometry(left, top, base_->width() - left - kLayoutMargin, base_->height() - top - kLayoutMargin);
    orderWeb_->setGeometry(1, 1, order_->width() - 2, order_->height() - 2);
}

void frm_mainscreen::reposition()
{
    int height = 0, width = 0;
    const std::string screen = windowKey("MainScreen");
    // Stored sizes count only when both are readable and above 0; otherwise the current size
    // stays. The frame's size is used only when there is no stored key at all.
    if (reg_->keyExists(rt::toQString(screen))) {
        if (readNumber(*reg_, screen, "Height", height) && readNumber(*reg_, screen, "Width", width) && width > 0 &&
            height > 0) {
            resize(width, height);
            // Qt delays the resize event of a window not yet shown, so the base is fitted here for
            // the Resize that follows in onInit.
            placeBase();
        }
    } else if (QMainWindow* frame = core::desktopFrame()) {
        resize(frame->size());
        placeBase();
    }
    // Each value is restored on its own; a missing one leaves that control at its designed place.
    int v = 0;
    if (readNumber(*reg_, windowKey("VerticalOutlookSplitter"), "Left", v))
        outlook_->setLeft(v);
    if (readNumber(*reg_, windowKey("VerticalSplitter"), "Left", v))
        vertical_->setLeft(v);
    if (readNumber(*reg_, windowKey("HorizontalSplitter"), "Top", v))
        horizontal_->setTop(v);
    const std::string barKey = windowKey("OutlookBar");
    if (readNumber(*reg_, barKey, "Height", v))
        bar_->resize(bar_->width(), v);
    if (readNumber(*reg_, barKey, "SplitterTop", v)) {
        bar_->splitter()->setTop(v);
        // The bar's panels have to follow the splitter just moved inside it.
        bar_->AdjustPanelHeight();
    }
    if (readNumber(*reg_, barKey, "SelectedButton", v))
        bar_->setSelectedButton(v);
}

// Writes the names that reposition reads, as decimal text that readNumber can parse. A key that
// cannot be opened loses only its own group; the others are still written, and sync comes last to
// cover them all.
void frm_mainscreen::savepositions()
{
    const auto write = [this](const std::string& sub, const std::vector<std::pair<const char*, int>>& values) {
        const QString key = rt::toQString(windowKey(sub));
        if (reg_->openKey(key) != 0)
            return;
        for (const auto& [name, v] : values)
            reg_->setValue(key, QString::fromLatin1(name), QString::number(v));
    };
    write("MainScreen", {{"Height", height()}, {"Width", width()}});
    write("VerticalOutlookSplitter", {{"Left", outlook_->left()}});
    write("VerticalSplitter", {{"Left", vertical_->left()}});
    write("HorizontalSplitter", {{"Top", horizontal_->top()}});
    write("OutlookBar", {{"Height", bar_->height()},
                         {"SplitterTop", bar_->splitter()->top()},
                         {"SelectedButton", bar_->selectedButton()}});
    windowSettings().sync();
}

void registerMainWindowForm(rt::FormRunner& forms, const std::string& formName)
{
    // The name is captured by value because the maker runs after this call has returned. It
    // replaces the object name set in the constructor.
    forms.registerForm(formName, [formName] {
        auto* w = new frm_mainscreen;
        w->setObjectName(rt::toQString(formName));
        return w;
    });
}

} // namespace kw::mainwindow
