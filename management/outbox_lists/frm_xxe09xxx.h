#pragma once
// xxe09xxx, "Place Orders In Outbox": the open orders (ven.varr_e09), or
// with the model flag the model orders (ven.varr_m09), to tag and place in
// the outbox with EXPORT9. Sorted as the representative chose ("e09",
// descending); Find and Find Again search this screen's own list. The
// export kind is the export format (2 when none is given), except that
// model orders in format 1 go as kind 4. Started with the model flag the
// screen saves and empties the menu bar itself; else its caller has.
#include "management/order_lists/frm_list_screen.h"

namespace kw::classes {
class txt_gen_noedit;
}

namespace kw::management {

class frm_xxe09xxx : public frm_list_screen {
    Q_OBJECT
    Q_PROPERTY(int exp_format READ exportFormat)
    Q_PROPERTY(bool exp_model READ model)

public:
    explicit frm_xxe09xxx(QWidget* parent = nullptr);
    int exportFormat() const noexcept { return format_; }
    bool model() const noexcept { return model_; }

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void buildList() override;
    void act(int button) override;
    void closing() override;
    std::string definitionId() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int format_ = 2;
    bool model_ = false;
    bool menuPushed_ = false;
    classes::txt_gen_noedit* kindLine_ = nullptr;
};

inline constexpr const char* kPlaceOrdersForm = "xxe09xxx";

} // namespace kw::management
