#pragma once
// xxoutnew: the modal list screen that looks into the outbox, the inbox or
// the document box (in_out) or the other side of it (box_ar): the files in
// an array list whose column headers sort and remember their sort per
// folder, moves to and from the archive, documents deleted and opened, the
// inbox success flag, and orders taken back out of the outbox.
#include "classes/base_form/form_variants.h"

namespace kw::classes {
class cmd_base;
class cmd_tag_all;
class cmd_untag_all;
class txt_gen_noedit;
} // namespace kw::classes

namespace kw::lists {
class xxlistview;
}

namespace kw::comm {

class frm_xxoutbox : public classes::frm_640x480 {
    Q_OBJECT

public:
    explicit frm_xxoutbox(QWidget* parent = nullptr);
    ~frm_xxoutbox() override;

    // Rebuilds the file list of the folder shown.
    Q_INVOKABLE void mak_boxarr();

    // The buttons' actions.
    void moveTagged();
    void whatsInThe();
    void openFile();
    void closeForm();

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;
    void onDestroy() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setCaptions();
    void applySavedSort();
    void sortByHeaders();
    int sortState() const; // header number times direction, 0 unsorted
    std::vector<std::string> taggedNames() const;
    int taggedCount() const;
    std::string currentName() const;
    void redraw();
    void closeDown();

    lists::xxlistview* list_ = nullptr;
    classes::txt_gen_noedit* count_ = nullptr;
    classes::cmd_tag_all* tagAll_ = nullptr;
    classes::cmd_untag_all* untagAll_ = nullptr;
    classes::cmd_base* moveTo_ = nullptr;
    classes::cmd_base* whatsIn_ = nullptr;
    classes::cmd_base* openFile_ = nullptr;
    classes::cmd_base* close_ = nullptr;
    bool moveRight_ = true;
    bool menuPushed_ = false;
    bool keysPushed_ = false;
    bool rangeOn_ = false;
    bool closed_ = false;
    bool headersMade_ = false;
};

} // namespace kw::comm
