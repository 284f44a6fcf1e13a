#pragma once
// frm_lst: the base form of an edition's product-list screen. The
// representative collects products into a list without writing an order
// (from the whole catalog, or by scanning bar codes with a wand), removes
// them again, saves the list under a name, loads, deletes and forwards
// saved lists. The class keeps the list (the array xxitems in the array
// list view Xxlistview1), drives the scanning, tracks the list's name and
// modified state, enables its buttons, removes products and deletes saved
// lists; a subclass supplies what the edition does with them (the duties
// below) and keeps nrecords and lmodified current when it adds products.
//
// The search box Cnt_line_search1 and the catalog button Cmd_long_bar1 are
// controls of the order-writing layer: the form makes them by class name
// through the program's routines and takes their tagged rows by signal.
// The subclass names the search box's list (searchBox()'s array_id, once
// the controls are made) and takes its tagged rows in search_tag_list_item.
//
// The scan key is the vendor's vscan; it runs scan_<vscanfld> (scan_x_id
// or scan_lin_bcode), which read the wand's keys one by one from the typed
// keys, each waited for at most a second.
#include "classes/base_form/frm_base.h"

#include <QString>

namespace kw::classes {
class cmd_base;
class cmd_oc_cancel;
class txt_gen_noedit;
} // namespace kw::classes

namespace kw::lists {

class xxlistview;

class frm_lst : public classes::frm_base {
    Q_OBJECT
    Q_PROPERTY(QString list_name MEMBER listName_)
    Q_PROPERTY(QString list_repname MEMBER listRepName_)
    Q_PROPERTY(QString list_cpu MEMBER listCpu_)
    Q_PROPERTY(int nrecords READ nrecords WRITE setNrecords)
    Q_PROPERTY(bool lmodified READ lmodified WRITE setLmodified)
    Q_PROPERTY(QString item_array_id MEMBER itemArrayId_)
    Q_PROPERTY(QString savelist_array_id MEMBER saveListArrayId_)
    Q_PROPERTY(QString rep_array_id MEMBER repArrayId_)
    Q_PROPERTY(QString index_tag MEMBER indexTag_)
    Q_PROPERTY(int x_id_length MEMBER xIdLength_)
    Q_PROPERTY(int lin_bcode_length MEMBER barcodeLength_)
    Q_PROPERTY(QString scan_x_id_value MEMBER scanXIdValue_)
    Q_PROPERTY(QString scan_lin_bcode_value MEMBER scanBarcodeValue_)

public:
    explicit frm_lst(QWidget* parent = nullptr);
    ~frm_lst() override;

    int nrecords() const noexcept { return nrecords_; }
    void setNrecords(int n) { nrecords_ = n; }
    bool lmodified() const noexcept { return modified_; }
    void setLmodified(bool on) { modified_ = on; }
    QString listName() const { return listName_; }
    void setListName(const QString& name) { listName_ = name; }
    QString scanXIdValue() const { return scanXIdValue_; }
    QString scanBarcodeValue() const { return scanBarcodeValue_; }
    xxlistview* list() const { return list_; }
    QWidget* searchBox() const { return search_; }

    Q_INVOKABLE void activate_scan(bool on);
    Q_INVOKABLE void scan_lin_bcode();
    Q_INVOKABLE void scan_x_id();
    // Removes the highlighted product after a question.
    Q_INVOKABLE void delete_item();
    // A row of the catalog list taken into the list.
    Q_INVOKABLE void tag_list_item(int row);
    // A row of the search box's list tagged by the user; the subclass takes it.
    Q_INVOKABLE virtual void search_tag_list_item(int row) { (void)row; }

    // The buttons' actions.
    void loadSavedLists();
    void deleteSavedLists();
    void saveList();
    void clearList();
    void forwardList();
    void closeList();

protected:
    // --- the subclass's duties
    // Finds the product of scan_lin_bcode_value and adds it.
    virtual void scan_lin_bcode_find() = 0;
    // Accepts the product found for scan_x_id_value (lin stands on it) and adds it.
    virtual void scan_x_id_validate() = 0;
    // Adds the product held in the global values to the list.
    virtual void Add_Line_Item() = 0;
    // What follows each class step: the tagged saved lists read into the
    // list (oc tells OK), the list written under list_name, the list
    // forwarded to the tagged representatives, the availability shown.
    virtual void savedListsChosen() {}
    virtual void listNamed() {}
    virtual void representativesChosen() {}
    virtual void showProductAvailability() {}

    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;
    void onDestroy() override;
    void keyPressEvent(QKeyEvent* e) override;

    // xxitems built anew from item_array_id; an empty list shows one blank row.
    void buildItems();

private:
    // The Yes/No question, No as default; true for Yes.
    static bool ask(const std::string& text, const std::string& title);
    // The unsaved check of Close and Clear List.
    void offerToSave();
    std::string readWand(char first, int length);
    // A control of a higher layer, made by its class name on this form; its
    // tagged rows (listItemTagged) go to the form's method `rowMethod`.
    QWidget* placeByClass(const char* className, const char* name, const char* rowMethod);
    bool scanning() const noexcept { return scanKeyBound_; }

    QString listName_;
    QString listRepName_;
    QString listCpu_;
    int nrecords_ = 0;
    bool modified_ = false;
    QString itemArrayId_;
    QString saveListArrayId_;
    QString repArrayId_;
    QString indexTag_ = QStringLiteral("x_id");
    int xIdLength_ = 0;
    int barcodeLength_ = 0;
    QString scanXIdValue_;
    QString scanBarcodeValue_;
    std::string scanKey_;
    bool scanKeyBound_ = false;
    bool destroyed_ = false;

    xxlistview* list_ = nullptr;
    classes::txt_gen_noedit* count_ = nullptr;
    QWidget* search_ = nullptr;
    classes::cmd_base* viewAll_ = nullptr;
    classes::cmd_base* open_ = nullptr;
    classes::cmd_base* delete_ = nullptr;
    classes::cmd_base* save_ = nullptr;
    classes::cmd_oc_cancel* clear_ = nullptr;
    classes::cmd_base* send_ = nullptr;
    classes::cmd_base* availability_ = nullptr;
    classes::cmd_oc_cancel* close_ = nullptr;
    bool rights_[6] = {true, true, true, true, true, true};
};

} // namespace kw::lists
