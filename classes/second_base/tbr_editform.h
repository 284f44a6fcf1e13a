#pragma once
// tbr_editform of xxbase: the record-editing toolbar, with Add New, Edit,
// Save and Close and Save, in that order. On refresh it follows its form's
// modes, when the form declares them (_lNowInEditMode, _lNowInAddMode,
// _userCanAddNewRecord): Add New shows only when the user may add; while
// a record is edited or added the two save buttons are enabled and Edit and
// Add New are not, otherwise the other way round. A form hosts it by
// setting _toolbarname to "tbr_editform".
#include "classes/second_base/toolbar.h"

namespace kw::classes::xxbase {

class tbr_addnew;
class tbr_edit;
class tbr_save;
class tbr_saveandclose;

class tbr_editform : public tbr_base {
    Q_OBJECT
public:
    explicit tbr_editform(QWidget* parent = nullptr);

    void onRefresh() override;

private:
    tbr_addnew* addNew_;
    QAction* addNewAction_ = nullptr; // a toolbar shows and hides its members through these
    tbr_edit* edit_;
    tbr_saveandclose* saveAndClose_;
    tbr_save* save_;
};

} // namespace kw::classes::xxbase
