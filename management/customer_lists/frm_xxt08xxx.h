#pragma once
// xxt08xxx, "Customer Lists": the customers of ven.varr_t08 (cursor
// xxcstprint, m.xxcp, m.nocp) to tag and print or preview as a list or as
// labels, in the format picked from the format list and the order picked
// from the sort list. Beside the shared list controls:
//   lblRepoName, txtRepoName    "REPORT TITLE" and m.repo_name
//   txtRlforms, cmdFormats      the format's name and the pick of another
//   txtCssorts, cmdSortBy       the sort's name and the pick of another
//   txtNumTagged                gnNumTagged, the rows tagged
//   cmdPrint, cmdPreview        Print_Now true / false, then report_ready
#include "management/order_lists/frm_list_screen.h"

namespace kw::classes {
class cmd_base;
class txt_base;
class txt_gen_noedit;
} // namespace kw::classes

namespace kw::management {

class frm_xxt08xxx : public frm_list_screen {
    Q_OBJECT
    Q_PROPERTY(bool Print_Now MEMBER printNow_)

public:
    explicit frm_xxt08xxx(QWidget* parent = nullptr);

    // A print (Print_Now) or preview of the tagged customers in the chosen
    // format, after the questions.
    Q_INVOKABLE void report_ready();
    Q_INVOKABLE void pickFormat();
    Q_INVOKABLE void pickSort();

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;
    void act(int button) override;
    void closing() override;
    std::string definitionId() const override;

private:
    std::string sortListId_; // the definition the list is built from now
    bool printNow_ = false;
    classes::txt_base* title_ = nullptr;
    classes::txt_gen_noedit* format_ = nullptr;
    classes::txt_gen_noedit* sort_ = nullptr;
    classes::txt_gen_noedit* tagged_ = nullptr;
};

inline constexpr const char* kCustomerListsForm = "xxt08xxx";

} // namespace kw::management
