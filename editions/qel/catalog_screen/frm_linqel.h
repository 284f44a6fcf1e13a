#pragma once
// The catalog line-entry screen (xxlinqel): the order's lines entered from
// the vendor's catalog. Left the catalog header, search box, catalog tree
// and product picture; right the products list, the availability grid and
// the order's lines; the options strip and the prompt box below. Three
// splitters divide it; its size and their places are kept per start-up
// vendor in the settings store. What fills the tree, the products, the grid
// and the picture, and what a tick does, is the callback program xxlinqel,
// handed this screen as its last argument.
#include "classes/base_form/frm_base.h"
#include "runtime/value/value.h"

#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;

namespace kw::rt {
class ImageList;
class SplitterBar;
class TreeView;
} // namespace kw::rt

namespace kw::classes {
class cmd_base;
class grd_list;
namespace xxbase {
class cnt_sherlock;
}
} // namespace kw::classes

namespace kw::mainwindow {
class RegistryWrapper;
class cntordercaption;
} // namespace kw::mainwindow

namespace kw::editions::qel {

class CatalogPicture;

inline constexpr const char* kCatalogProgram = "xxlinqel";
inline constexpr const char* kLineListId = "_3DY0MNSSH";

class frm_linqel : public classes::frm_base {
    Q_OBJECT
    Q_PROPERTY(bool lfromsizerun MEMBER fromSizeRun_)
    Q_PROPERTY(double lpictures MEMBER pictures_)
    Q_PROPERTY(double lavailability MEMBER availability_)
    Q_PROPERTY(double lprice MEMBER price_)
    Q_PROPERTY(double lmsrp MEMBER msrp_)
    Q_PROPERTY(int x_id_length MEMBER xIdLength_)
    Q_PROPERTY(int lin_bcode_length MEMBER barCodeLength_)
    Q_PROPERTY(QString scan_x_id_value MEMBER scannedKey_)
    Q_PROPERTY(QString scan_lin_bcode_value MEMBER scannedBarCode_)
    Q_PROPERTY(QString lst_xxi_array_id MEMBER arrayId_)

public:
    static constexpr int kDesignedWidth = 1000;
    static constexpr int kDesignedHeight = 680;
    static constexpr int kSplitterThickness = 5;

    explicit frm_linqel(QWidget* parent = nullptr);
    ~frm_linqel() override;

    // --- callbacks of the list views, the search box and the tree
    Q_INVOKABLE void sherlock_(const QString& text, int exact = 0);
    Q_INVOKABLE void check_(int row, bool fromAll = false);
    Q_INVOKABLE void uncheck_(int row, bool fromAll = false);
    Q_INVOKABLE void checkall_();
    Q_INVOKABLE void uncheckall_();
    Q_INVOKABLE void afterrowchanged_(int row);
    Q_INVOKABLE void onkeypress_(int keyCode, const QString& listName);
    Q_INVOKABLE void okay_();
    Q_INVOKABLE void showavail();
    Q_INVOKABLE void createtreeviewnodes(QObject* tree);

    // --- what the callback program may use
    Q_INVOKABLE void setnodeprop(const QString& key, const QString& name, const kw::rt::Value& value);
    Q_INVOKABLE kw::rt::Value getnodeprop(const QString& key, const QString& name) const;
    Q_INVOKABLE void makeok2allfalse();
    Q_INVOKABLE void activate_scan(bool on);
    Q_INVOKABLE void scan_x_id();
    Q_INVOKABLE void scan_lin_bcode();

    // --- layout and saved positions
    Q_INVOKABLE void reposition();
    Q_INVOKABLE void Resize();
    Q_INVOKABLE void savepositions();

    // --- the option buttons
    void deleteZeros();
    void sizeRuns();
    void cancel();

    // "@'*$" by the four counters, a blank for each that is 0.
    QString resultText() const;

    QWidget* base() const { return base_; }
    rt::TreeView* tree() const { return tree_; }
    rt::SplitterBar* verticalSplitter() const { return vertical_; }
    rt::SplitterBar* horizontalSplitter() const { return horizontal_; }
    rt::SplitterBar* treeSplitter() const { return treeSplitter_; }
    QFrame* products() const { return products_; }
    QFrame* lineItems() const { return lineItems_; }
    mainwindow::cntordercaption* productsCaption() const { return productsCaption_; }
    mainwindow::cntordercaption* lineItemsCaption() const { return lineItemsCaption_; }
    classes::grd_list* grid() const { return grid_; }
    CatalogPicture* picture() const { return picture_; }

    // The line list built again from the working lines, its list view set
    // up again by its interface text, and the count shown.
    void refreshLineList();

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;
    void onRelease() override;
    void onDestroy() override;
    rt::Value onUnload() override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // A procedure of the callback program, with this screen added last.
    rt::Value callProgram(const char* entry, std::vector<rt::Value> args);
    void setUpLineList();
    void showLineCount();
    void hideToolbars();
    void treeMouseUp(int button, int x, int y);
    std::string readWand(char first, int length);
    void scan_x_id_validate();
    void scan_lin_bcode_find();
    void addLineItem();

    QWidget* base_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* catalogs_ = nullptr;
    classes::xxbase::cnt_sherlock* search_ = nullptr;
    rt::TreeView* tree_ = nullptr;
    rt::ImageList* images_ = nullptr;
    QFrame* imageBox_ = nullptr;
    CatalogPicture* picture_ = nullptr;
    QFrame* products_ = nullptr;
    mainwindow::cntordercaption* productsCaption_ = nullptr;
    QLabel* availabilityLabel_ = nullptr;
    classes::grd_list* grid_ = nullptr;
    QFrame* lineItems_ = nullptr;
    mainwindow::cntordercaption* lineItemsCaption_ = nullptr;
    QFrame* options_ = nullptr;
    classes::cmd_base* sizeRuns_ = nullptr;
    classes::cmd_base* deleteZeros_ = nullptr;
    classes::cmd_base* cancel_ = nullptr;
    QCheckBox* prompt_ = nullptr;
    rt::SplitterBar* vertical_ = nullptr;
    rt::SplitterBar* horizontal_ = nullptr;
    rt::SplitterBar* treeSplitter_ = nullptr;
    QObject* splitterApi_ = nullptr;
    mainwindow::RegistryWrapper* reg_ = nullptr;

    bool fromSizeRun_ = false;
    double pictures_ = 0, availability_ = 0, price_ = 0, msrp_ = 0;
    int xIdLength_ = 10;
    int barCodeLength_ = 0;
    QString scannedKey_, scannedBarCode_;
    QString arrayId_ = QString::fromLatin1(kLineListId);
    std::string scanKey_;
    bool saved_ = false;
};

} // namespace kw::editions::qel
