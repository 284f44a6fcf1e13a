#pragma once
// The main window: the one modeless form, made once per pass of the vendor
// loop under the global go_scr and alive until exit, a vendor switch or the
// install of received updates. Left the navigation bar with a tree of
// command nodes per pane; right the orders area above the current-customer
// and current-order panes; three splitters between them. Modal screens hand
// work back through deferred requests (lGoToLineItems, lGoToSizeRun,
// lDoNewOrder) that the next activation serves, each once, in that order.
#include "mainwindow/main_screen/frm_main_screen.h"

#include <QPointer>

class QFrame;

namespace kw::rt {
class FormRunner;
class HtmlPane;
class NavigationBar;
class SplitterBar;
} // namespace kw::rt

namespace kw::mainwindow {

class cnt_exist_orders;
class OutlookBar;
class RegistryWrapper;
class tbr_mainscreen;

class frm_mainscreen : public frm_main_screen {
    Q_OBJECT
    Q_PROPERTY(QObject* _otoolbar READ toolbar)
    Q_PROPERTY(bool lusenewlistview MEMBER lusenewlistview_)
    Q_PROPERTY(bool lGoToLineItems MEMBER lGoToLineItems_)
    Q_PROPERTY(bool lGoToSizeRun MEMBER lGoToSizeRun_)
    Q_PROPERTY(bool lDoNewOrder MEMBER lDoNewOrder_)
    Q_PROPERTY(bool _ReMakeExistingOrders MEMBER remakeExistingOrders_)

public:
    // The designed size of the window and places of its splitters, for a
    // first run.
    static constexpr int kDesignedWidth = 1000;
    static constexpr int kDesignedHeight = 680;
    static constexpr int kSplitterThickness = 5;

    explicit frm_mainscreen(QWidget* parent = nullptr);
    ~frm_mainscreen() override;

    QObject* toolbar() const;
    QWidget* base() const { return base_; }
    cnt_exist_orders* orders() const { return orders_; }
    OutlookBar* bar() const { return bar_; }
    rt::HtmlPane* customerWeb() const { return customerWeb_; }
    rt::HtmlPane* orderWeb() const { return orderWeb_; }
    rt::SplitterBar* horizontalSplitter() const { return horizontal_; }
    rt::SplitterBar* outlookSplitter() const { return outlook_; }
    rt::SplitterBar* verticalSplitter() const { return vertical_; }

    // The whole activation again (go_scr.activate).
    Q_INVOKABLE void Activate();
    Q_INVOKABLE void refreshtreeview();
    Q_INVOKABLE void okay_();
    Q_INVOKABLE void datarefresh(const QString& container, const QString& listId);
    Q_INVOKABLE void saveview() {}
    Q_INVOKABLE void reposition();
    Q_INVOKABLE void savepositions();
    Q_INVOKABLE void Resize();
    Q_INVOKABLE void _resizecustomer();
    Q_INVOKABLE void _resizecurrentorder();

    // True while the window is being laid out: the panes do not remake
    // their pages then.
    bool layingOut() const noexcept { return layingOut_ > 0; }

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onDeactivate() override;
    void onRefresh() override;
    void onDestroy() override;
    void resizeEvent(QResizeEvent* e) override;

    // The panes' pages, made again (the current-customer and current-order
    // panes); the navigation trees, built again.
    virtual void refreshPanes();

private:
    void serveRequests();
    void showToolbar();
    void placeBase();

    QWidget* base_ = nullptr;
    rt::SplitterBar* horizontal_ = nullptr;
    rt::SplitterBar* outlook_ = nullptr;
    cnt_exist_orders* orders_ = nullptr;
    QObject* splitterApi_ = nullptr;
    rt::SplitterBar* vertical_ = nullptr;
    QFrame* customer_ = nullptr;
    rt::HtmlPane* customerWeb_ = nullptr;
    QFrame* order_ = nullptr;
    rt::HtmlPane* orderWeb_ = nullptr;
    OutlookBar* bar_ = nullptr;
    RegistryWrapper* reg_ = nullptr;
    QPointer<tbr_mainscreen> toolbar_;

    bool lusenewlistview_ = false;
    bool lGoToLineItems_ = false;
    bool lGoToSizeRun_ = false;
    bool lDoNewOrder_ = false;
    bool remakeExistingOrders_ = true;
    int layingOut_ = 0;
    bool destroyed_ = false;
};

// Registers the main window as the form of that name.
void registerMainWindowForm(rt::FormRunner& forms, const std::string& formName);

} // namespace kw::mainwindow
