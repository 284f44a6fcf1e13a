#pragma once
// cnt_toolbar of xxtagger: the tagger's button strip. Four OK buttons,
// Cancel, the item count, Check All, the checked count, Uncheck All and the
// search box, laid out left to right with only the visible members taking
// room. Every button hands its action to the form holding the toolbar; the
// form keeps the two counts and the disable flags the enabling rules read.
#include "classes/base_controls/plain_controls.h"

#include <array>
#include <string_view>

namespace kw::classes::xxbase {
class cmd_cancel;
class cmd_checkall;
class cmd_ok;
class cmd_uncheckall;
class cnt_sherlock;
class txt_base;
} // namespace kw::classes::xxbase

namespace kw::lists {

class cnt_toolbar : public classes::cnt_base {
    Q_OBJECT
    Q_PROPERTY(bool enabled_ok1 MEMBER enabledOk1_)
    Q_PROPERTY(bool enabled_ok2 MEMBER enabledOk2_)
    Q_PROPERTY(bool enabled_ok3 MEMBER enabledOk3_)
    Q_PROPERTY(bool enabled_ok4 MEMBER enabledOk4_)

public:
    static constexpr int kGap = 5;
    static constexpr int kMinOkWidth = 55;

    explicit cnt_toolbar(QWidget* parent = nullptr);

    // A caption as a button shows it: "\<" marks the access key, any other
    // "&" shows as typed.
    static QString buttonText(std::string_view caption);

    classes::xxbase::cmd_ok* okButton(int n) const { return ok_.at(static_cast<size_t>(n - 1)); }
    classes::xxbase::cmd_cancel* cancelButton() const noexcept { return cancel_; }
    classes::xxbase::txt_base* tally() const noexcept { return tally_; }
    classes::xxbase::txt_base* checked() const noexcept { return checked_; }
    classes::xxbase::cmd_checkall* checkAllButton() const noexcept { return checkAll_; }
    classes::xxbase::cmd_uncheckall* uncheckAllButton() const noexcept { return uncheckAll_; }
    classes::xxbase::cnt_sherlock* sherlock() const noexcept { return sherlock_; }

    // Lays the members out; the host calls it once its buttons have their
    // captions and its pick-mode members are hidden.
    Q_INVOKABLE void resize_tbr();
    // Re-applies the enabling rules from the two counts and the host's flags.
    void onRefresh() override;

private:
    // Positions and the toolbar's width from the members' sizes.
    void place();
    bool hostFlag(const char* name) const;
    bool enabledFlag(int n) const;

    std::array<classes::xxbase::cmd_ok*, 4> ok_{};
    classes::xxbase::cmd_cancel* cancel_;
    classes::xxbase::txt_base* tally_;
    classes::xxbase::cmd_checkall* checkAll_;
    classes::xxbase::txt_base* checked_;
    classes::xxbase::cmd_uncheckall* uncheckAll_;
    classes::xxbase::cnt_sherlock* sherlock_;
    bool enabledOk1_ = true;
    bool enabledOk2_ = false;
    bool enabledOk3_ = false;
    bool enabledOk4_ = false;
};

} // namespace kw::lists
