#pragma once
// What the list screens of order management share: a list of order headers
// or customers built from a list definition, to pick one row or to tag many
// for an action.
//
//   lblQscan, txtQscan    "Find" and the Find box (m.qscan): leaving it with
//                         text finds the text in the list; Ctrl+G then finds
//                         it again (findagain9 on the order screens,
//                         findagain on the customer screens)
//   lblFindStatus         "Ctrl+G - Find Next: <text>" while a hit is kept
//   txtArrPrompt          the list's heading line (m.arr_prompt)
//   the list              bound to the list's current-row value; on a tag
//                         list Enter or a click toggles the row's tag and
//                         the right mouse button sends F2 (tag range), with
//                         Shift, Ctrl or Alt F3 (untag range); on a pick
//                         list a double-click is the action
//   txtNoo                the number of rows
//   cmd_tag_all, cmd_untag_all   tag lists only
//   the action buttons    m.oc 1; enabled only while a row is tagged (tag
//                         list) or current (pick list)
//   cmdClose              m.oc 2
//
// Opening saves and empties the menu bar, runs the screen's menus and the
// edit menu "editap", builds the list, sorts a sortable order list by its
// stored preference and arms range tagging on a tag list; closing undoes it
// all in the reverse order. An empty list disables the list, the action and
// the tag buttons.
#include "classes/base_form/form_variants.h"

#include <QPointer>

class QGridLayout;
class QLayout;

#include <string>
#include <vector>

namespace kw::classes {
class cmd_base;
class cmd_tag_all;
class cmd_untag_all;
class lbl_base;
class lst_base;
class txt_array;
class txt_base;
class txt_gen_noedit;
} // namespace kw::classes

namespace kw::management {

class frm_list_screen : public classes::frm_640x480 {
    Q_OBJECT
    Q_PROPERTY(QString qscanf2 READ qscanf2)

public:
    struct ActionButton {
        std::string name;    // objectName
        std::string caption; // design caption, "\<" before the access key
        std::string key;     // caption key
    };
    struct Design {
        std::string screenName;   // objectName, e.g. "xxt09xxx"
        std::string caption;      // design caption
        std::string captionKey;   // caption_id
        std::string listName;     // objectName of the list, e.g. "lstXxo"
        std::string definitionId; // the list definition (or a vendor field naming it)
        bool definitionInVendorRow = false;
        bool tagList = true;
        bool cursor = false;
        // Sortable order lists: the screen code, the fixed direction and the
        // vendor's sort menu kind; a list pair is built by ordarrmake.
        std::string sortCode;
        bool descending = true;
        std::string sortMenuKind = "sob";
        bool pairBuilt = false;
        // The Find column mask; empty: the definition's own (m.arr_column).
        std::string findMask;
        bool findBox = true;
        bool customerScreen = false;
        std::string rangeStatusKey; // the range-tagging status text by key; empty: caption + "..."
        std::vector<ActionButton> actions;
        // The first action is the standard OK (cmd_oc_ok) and the close
        // button the standard Cancel (cmd_oc_cancel).
        bool okCancel = false;
        std::string closeCaption = "\\<Close";
        std::string closeKey = "_SAQ0GAK8A";
        // A screen whose caller has saved the menu bar already leaves it be.
        bool pushMenu = true;
        bool editMenu = true;
    };

    explicit frm_list_screen(Design design, QWidget* parent = nullptr);
    ~frm_list_screen() override;

    const Design& design() const noexcept { return design_; }
    // The text of the last successful Find, which Find Again looks for.
    QString qscanf2() const;

    // Leaving the Find box with text.
    Q_INVOKABLE void quickfind();
    // Ctrl+G after a successful Find: the order screens' and the customer
    // screens' names for it.
    Q_INVOKABLE void findagain9();
    Q_INVOKABLE void findagain();

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;
    void onDestroy() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // The screen's own menus (get_menu with its menu program), before the
    // edit menu; none by default.
    virtual void loadMenus() {}
    // Builds the list: ordarrmake for a list pair, else makearray.
    virtual void buildList();
    // An action button was pressed (0 = the first): m.oc 1 and the screen
    // closes. A screen with work of its own replaces it.
    virtual void act(int button);
    // The screen's own closing steps (current customer and order back).
    virtual void closing() {}
    // A further condition for enabling an action button beside the row
    // rules (the customer screens check the highlighted row).
    virtual bool actionAllowed(int /*button*/) const { return true; }
    // A row was chosen (Enter, double-click) while the first action is
    // disabled.
    virtual void chooseRefused() {}
    // A Find (again: Find Again) found its text and the pointer is on the
    // hit; or found nothing.
    virtual void findHit(bool /*again*/) {}
    virtual void findMissed(bool /*again*/) {}
    // The definition the list is built from and searched through.
    virtual std::string definitionId() const;

    int count() const;
    int row() const;
    const std::string& pointerName() const noexcept { return pointerName_; }
    const std::string& listName() const noexcept { return list_name_; }
    classes::cmd_base* actionButton(size_t i) const { return i < actions_.size() ? actions_[i] : nullptr; }
    // Forgets the Find text, so that Ctrl+G finds nothing until a new Find.
    void endSearch();
    classes::lst_base* listBox() const { return list_; }
    // A line of the screen's own between the Find row and the heading.
    void addLineAboveList(QWidget* line);
    void addLineAboveList(QLayout* line);

private:
    void runFind(bool again);
    void bindFindAgain();
    void tagCurrentRow();
    void rightReleased(bool plain);
    void choose();
    std::string statusText() const;
    std::string mask() const;
    void closeDown();

    Design design_;
    std::string list_name_;
    std::string pointerName_;
    std::string countName_;
    std::string findText_; // qscanf2: the text of the last successful Find
    int lastHit_ = 0;      // the array search's element of the last hit
    bool menuPushed_ = false;
    bool rangeOn_ = false;
    bool sortOn_ = false;
    bool closed_ = false;
    std::vector<bool> actionRights_;
    bool tagRights_[2] = {true, true};

    QGridLayout* grid_ = nullptr;
    classes::lbl_base* findLabel_ = nullptr;
    classes::txt_base* findBox_ = nullptr;
    classes::lbl_base* findStatus_ = nullptr;
    classes::txt_array* heading_ = nullptr;
    classes::lst_base* list_ = nullptr;
    classes::txt_gen_noedit* counter_ = nullptr;
    classes::cmd_tag_all* tagAll_ = nullptr;
    classes::cmd_untag_all* untagAll_ = nullptr;
    std::vector<classes::cmd_base*> actions_;
    classes::cmd_base* close_ = nullptr;
};

} // namespace kw::management
