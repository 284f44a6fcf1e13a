#pragma once
// The code-and-description picker: a code box, the description of the
// code's row beside it and a lookup button. The code is looked up in a list
// built from a pick-list definition (array_id); a code that is not in the
// list, or whose row may not be chosen, clears both boxes and opens the list
// for choosing, and cancelling the list puts the last accepted code back. A
// must-fill picker whose list has one row fills itself in when the focus
// enters it. The list is shown in the tagger when a list-view definition
// names it, else in the pick-list form.
//
// A code matches the list's code column only (codecolumn): a typed text
// equal to another row's description is not a code. A value given through
// alternate_ascan_controlsource (a key made of several fields, evaluated)
// is looked for in every column, as that key has no column of its own.
//
// Entering the picker right after one of the access keys in inkeyvalue
// (Alt+1 to Alt+9, Alt+A to Alt+Z, in this runtime's key codes) does
// nothing. After every change the screen's additional-values function
// (wgfile) is called with the picker's name, then the instance's own steps;
// a screen replaces them with setAdditionalValues / setAdditionalDescriptions
// or by deriving.
#include "classes/base_controls/plain_controls.h"
#include "classes/pickers/picker_boxes.h"
#include "runtime/value/value.h"

#include <QString>

#include <functional>
#include <string>

namespace kw::classes {

class cmd_base;
class PickerFocus;

class cnt_pick_code_desc_base : public cnt_base {
    Q_OBJECT
    Q_PROPERTY(QString array_id MEMBER array_id_)
    Q_PROPERTY(QString array_name MEMBER array_name_)
    Q_PROPERTY(int codecolumn MEMBER codecolumn_)
    Q_PROPERTY(int descriptioncolumn MEMBER descriptioncolumn_)
    Q_PROPERTY(QString alternate_ascan_controlsource MEMBER alternate_)
    Q_PROPERTY(bool mustfillin MEMBER mustfillin_)
    Q_PROPERTY(bool make_array MEMBER make_array_)
    Q_PROPERTY(bool make_array_init MEMBER make_array_init_)
    Q_PROPERTY(bool make_array_gotfocus MEMBER make_array_gotfocus_)
    Q_PROPERTY(QString picklist_title MEMBER picklist_title_)
    Q_PROPERTY(QString listviewname MEMBER listviewname_)
    Q_PROPERTY(int bmp_filename_column MEMBER bmp_filename_column_)
    Q_PROPERTY(int bmp_location MEMBER bmp_location_)
    Q_PROPERTY(int status_column MEMBER status_column_)
    Q_PROPERTY(int waitwindow_column MEMBER waitwindow_column_)
    Q_PROPERTY(int color_column MEMBER color_column_)
    Q_PROPERTY(kw::rt::Value oldcode READ oldcode WRITE setOldcode)
    Q_PROPERTY(bool usercanceled MEMBER usercanceled_)
    Q_PROPERTY(QString inkeyvalue MEMBER inkeyvalue_)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    explicit cnt_pick_code_desc_base(QWidget* parent = nullptr, const char* className = "cnt_pick_code_desc_base",
                                     PickerFamily family = PickerFamily::Plain);
    ~cnt_pick_code_desc_base() override;

    txt_base* codeBox() const { return code_; }
    txt_base* descriptionBox() const { return description_; }
    cmd_base* lookupButton() const { return lookup_; }

    // The code box's source (a global value or a field).
    void setCodeSource(const QString& source);

    Q_INVOKABLE void find_array_row();
    Q_INVOKABLE void get_description();
    Q_INVOKABLE void validate_txt_code_input();
    Q_INVOKABLE virtual bool get_additional_values();
    Q_INVOKABLE virtual void get_additional_descriptions();
    Q_INVOKABLE void make_container_array();
    // The focus-entry steps (also what a toolbar's picker runs before its
    // lookup button's click).
    Q_INVOKABLE void gotfocus_steps();

    // Instance steps in place of the class's.
    void setAdditionalValues(std::function<bool()> fn) { additionalValues_ = std::move(fn); }
    void setAdditionalDescriptions(std::function<void()> fn) { additionalDescriptions_ = std::move(fn); }

    rt::Value oldcode() const { return oldcode_; }
    void setOldcode(const rt::Value& v) { oldcode_ = v; }

    // The list pointer (the row found or chosen), 0 for none.
    int listPointer() const;

    void onInit() override;
    void onRefresh() override;

    // The default of inkeyvalue.
    static QString accessKeyCodes();

protected:
    // The lookup button's click.
    virtual void lookupClicked();
    bool anyBuildFlag() const { return make_array_ || make_array_init_ || make_array_gotfocus_; }

private:
    void entered();
    void left();
    bool enteredByAccessKey() const;
    // openarray of array_id: the list's names become current.
    void loadDefinition() const;
    rt::Value codeValue() const;
    rt::Value emptyOfSource() const;
    void setListPointer(int row) const;
    int listCount() const;
    void takeChosenRow();
    void releasePainting();
    void refreshScreen();

    txt_base* code_ = nullptr;
    txt_base* description_ = nullptr;
    cmd_base* lookup_ = nullptr;
    PickerFocus* focus_ = nullptr;

    QString array_id_ = QStringLiteral("_S0J0USEK8");
    QString array_name_;
    int codecolumn_ = 2;
    int descriptioncolumn_ = 3;
    QString alternate_;
    bool mustfillin_ = false;
    bool make_array_ = false;
    bool make_array_init_ = false;
    bool make_array_gotfocus_ = false;
    QString picklist_title_;
    QString listviewname_;
    int bmp_filename_column_ = 0;
    int bmp_location_ = 0;
    int status_column_ = 0;
    int waitwindow_column_ = 0;
    int color_column_ = 0;
    rt::Value oldcode_ = rt::Value::character("");
    bool usercanceled_ = false;
    QString inkeyvalue_ = accessKeyCodes();

    std::function<bool()> additionalValues_;
    std::function<void()> additionalDescriptions_;
};

} // namespace kw::classes
