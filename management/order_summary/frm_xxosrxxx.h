#pragma once
// xxosrxxx, "Summary of Orders": every order of the vendor counted into the
// nine categories of order_counts.h, once when the screen opens; each
// category's button explains it in the message area below. The check box
// keeps whether the summary is shown at start-up (m.prfosr_das, saved with
// the vendor's "prf*" group at every change). Continue closes it.
#include "classes/base_form/form_variants.h"

#include <array>

class QPlainTextEdit;

namespace kw::classes {
class chk_base;
class cmd_base;
class txt_base;
} // namespace kw::classes

namespace kw::management {

class frm_xxosrxxx : public classes::frm_640x480 {
    Q_OBJECT

public:
    explicit frm_xxosrxxx(QWidget* parent = nullptr);

    // Shows the title and text of the message in the message area.
    Q_INVOKABLE void showMessage(const QString& key);

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onDestroy() override;

private:
    void count();

    std::array<classes::txt_base*, 9> counts_{};
    std::vector<classes::cmd_base*> buttons_;
    classes::txt_base* title_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    classes::chk_base* display_ = nullptr;
    classes::cmd_base* continue_ = nullptr;
    bool counted_ = false;
    bool menuPushed_ = false;
};

inline constexpr const char* kSummaryForm = "xxosrxxx";

// The screen program xxosrxxx: the main frame made visible, then the form.
void xxosrxxx();

} // namespace kw::management
