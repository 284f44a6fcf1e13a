#pragma once
// xxschxxx (form object frmSchedule): the Calendar. A modal screen that
// lists the contact items of every customer and vendor for a period and the
// kinds ticked, steps the period back and forth, and opens the item editor
// xxecmxxx on a chosen row.
//
// Opening takes one optional period code (10, 20, 30 or 40; none is 40).
// Only 40 chooses the "All" view; another code lists its period. The kind
// boxes show the stored preference ("sch*", all four when nothing is
// stored) and every change of them is stored. While the screen is open the
// program shows four-digit years; closing gives back the setting it found.
// Close leaves m.oc 1. xxschedule stays declared afterwards.
#include "classes/base_form/form_variants.h"

#include <QDate>

#include <array>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace kw::classes {
class cmd_base;
}

namespace kw::management {

class frmSchedule : public classes::frm_640x480 {
    Q_OBJECT
    Q_PROPERTY(bool lPressedAll MEMBER lPressedAll_)
    Q_PROPERTY(bool lPressedAllPlus MEMBER lPressedAllPlus_)
    Q_PROPERTY(bool lPressedAllMinus MEMBER lPressedAllMinus_)
    Q_PROPERTY(int nSchColumns READ nSchColumns)
    Q_PROPERTY(bool lAllOff READ lAllOff)
    Q_PROPERTY(QString cTitle READ cTitle)
    Q_PROPERTY(QDate dStartDate READ dStartDate)
    Q_PROPERTY(QDate dEndDate READ dEndDate)
    Q_PROPERTY(bool cOldSetCent READ cOldSetCent)

public:
    explicit frmSchedule(QWidget* parent = nullptr);
    ~frmSchedule() override;

    // The period of the code (default 40) and its title.
    Q_INVOKABLE void schtimeframe(int code = 40);
    // lAllOff from the boxes; with all clear, xxschedule says so.
    Q_INVOKABLE void schalloff();
    // xxschedule from the items of the ticked kinds in the period and view.
    Q_INVOKABLE void schmakearray();
    // A period button: its view, its period, the array and the screen anew.
    Q_INVOKABLE void period(int code);
    // Edits the item of a list row (1-based), as a double-click or Enter does.
    Q_INVOKABLE void editRow(int position);

    int nSchColumns() const;
    bool lAllOff() const noexcept { return allOff_; }
    QString cTitle() const;
    QDate dStartDate() const;
    QDate dEndDate() const;
    bool cOldSetCent() const noexcept { return oldCentury_; }

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onRefresh() override;
    void onDestroy() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void kindChanged();
    void showKinds();
    void showRows();
    void placeHeadings();
    void giveBackSettings();

    bool lPressedAll_ = false;
    bool lPressedAllPlus_ = false;
    bool lPressedAllMinus_ = false;
    bool allOff_ = false;
    std::string title_;
    int32_t start_ = 0;
    int32_t end_ = 0;
    bool oldCentury_ = false;
    bool centuryTaken_ = false;
    std::array<bool, 4> flagsMadeHere_{};
    int selectRow_ = 0;

    std::array<QCheckBox*, 4> kinds_{};
    QLineEdit* titleBox_ = nullptr;
    QListWidget* list_ = nullptr;
    QWidget* headings_ = nullptr;
    std::array<classes::cmd_base*, 12> periods_{};
    std::array<bool, 12> periodRights_{};
};

inline constexpr const char* kCalendarForm = "xxschxxx";

} // namespace kw::management
