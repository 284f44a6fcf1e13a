#pragma once
// The code-and-description pickers of the customer and order screens, and
// the order picker configured by its creation parameters:
//   cnt_pick_code_desc_cst        the boxes of the customer screens
//   cnt_pick_code_desc_ord        the boxes of the order screens
//   cnt_pick_code_desc_ord_parms  created with (list id, array name,
//       make_array_init, make_array_gotfocus, make_array, source of the code
//       box, description column); hands its additional-values and
//       additional-descriptions steps to its parent's methods of the same
//       names, with its own name. On a toolbar a click on its lookup button
//       runs its focus-entry steps first.
#include "classes/pickers/cnt_pick_code_desc_base.h"

namespace kw::classes {

class cnt_pick_code_desc_cst : public cnt_pick_code_desc_base {
    Q_OBJECT

public:
    explicit cnt_pick_code_desc_cst(QWidget* parent = nullptr, const char* className = "cnt_pick_code_desc_cst");
};

class cnt_pick_code_desc_ord : public cnt_pick_code_desc_base {
    Q_OBJECT

public:
    explicit cnt_pick_code_desc_ord(QWidget* parent = nullptr, const char* className = "cnt_pick_code_desc_ord");
};

struct OrdParms {
    QString listId;
    QString arrayName;
    bool makeArrayInit = false;
    bool makeArrayGotFocus = false;
    bool makeArray = false;
    QString codeSource;
    int descriptionColumn = 3;
};

class cnt_pick_code_desc_ord_parms : public cnt_pick_code_desc_ord {
    Q_OBJECT

public:
    cnt_pick_code_desc_ord_parms(QWidget* parent, const OrdParms& parms,
                                 const char* className = "cnt_pick_code_desc_ord_parms");

    bool get_additional_values() override;
    void get_additional_descriptions() override;

protected:
    void lookupClicked() override;

private:
    bool onToolbar() const;
    bool inFocusSteps_ = false;
    bool lookedUp_ = false;
};

} // namespace kw::classes
