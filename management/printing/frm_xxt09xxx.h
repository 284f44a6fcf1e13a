#pragma once
// xxt09xxx, "Tag Orders to Print": the order list of "t09" to tag orders
// in, sorted descending by the stored preference, with one action button.
// Opened with the e-mail flag and the spreadsheet flag (lhtml, lxls; both
// optional). In e-mail mode every "Print" of the caption reads "E-Mail" and
// the button "\<E-Mail"; else in spreadsheet mode "to Print" reads "for
// Excel" and the button "\<Excel". The action leaves m.oc 1, Close 2; the
// tagged rows stay marked in xxorders for the caller.
#include "management/order_lists/frm_list_screen.h"

namespace kw::management {

class frm_xxt09xxx : public frm_list_screen {
    Q_OBJECT
    Q_PROPERTY(bool lhtml MEMBER html_)
    Q_PROPERTY(bool lxls MEMBER spreadsheet_)

public:
    explicit frm_xxt09xxx(QWidget* parent = nullptr);

protected:
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;
    void buildList() override;

private:
    void applyMode();

    bool html_ = false;
    bool spreadsheet_ = false;
};

inline constexpr const char* kTagToPrintForm = "xxt09xxx";

} // namespace kw::management
