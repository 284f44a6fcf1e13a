#pragma once
// xxrptxxx, "Report Form" (class frm_report): a report shown as a grid whose
// columns the report program decides. The form is a shell: reading the
// report's definition, building and sizing the grid, sorting by a column and
// saving edits back are the procedures of the report program xxrptpro,
// which get the form object first; Save hands the edits on to the
// edition's xxRSV<v_id>. Until those programs exist every call into them is
// "not available".
//
//   Grid1          the grid over the display cursor; nCurrentRecord,
//                  nActiveRow and nActiveColumn follow every move
//   cmd_save       hidden until the report program shows it: src 1, oc 1,
//                  then xxRSV<v_id> with the report id and the display alias
//   cmd_Close      closes the form, m.oc left as it is
//   oMenuShortcut  the shortcut-menu builder for the report program
//
// Opened with report id, caption, menu, status text and toolbar (texts),
// handed unchanged to init of xxrptpro. The first focus runs the menu
// program named in loadmenu once; closing puts SAFETY back as cSetSafety
// says, closes the display cursor, pops the menu bar when a menu was loaded
// and releases gcsearchstring and otoolbar.
#include "classes/base_form/form_variants.h"

#include <QString>

#include <string>
#include <vector>

namespace kw::classes {
class cmd_base;
class grd_base;
class menulib;
} // namespace kw::classes

namespace kw::management {

class frm_report : public classes::frm_640x480 {
    Q_OBJECT
    Q_PROPERTY(QString creportid MEMBER creportid_)
    Q_PROPERTY(int ndisplaycolumns MEMBER ndisplaycolumns_)
    Q_PROPERTY(QString cdisplayalias MEMBER cdisplayalias_)
    Q_PROPERTY(QString loadmenu MEMBER loadmenu_)
    Q_PROPERTY(bool menuloaded MEMBER menuloaded_)
    Q_PROPERTY(QString cSetSafety MEMBER cSetSafety_)

public:
    explicit frm_report(QWidget* parent = nullptr);

    Q_INVOKABLE void setgridup();
    Q_INVOKABLE void resizescreen();
    Q_INVOKABLE void gridsave();
    Q_INVOKABLE void sortgrid(int column, QObject* grid);

    classes::grd_base* grid() const { return grid_; }

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onGotFocus() override;
    void onDestroy() override;

private:
    // Runs the procedure of xxrptpro with the form first, then the values.
    void runReportProgram(const char* procedure, std::vector<rt::Value> values);
    void save();

    QString creportid_;
    int ndisplaycolumns_ = 0;
    QString cdisplayalias_;
    QString loadmenu_;
    bool menuloaded_ = false;
    QString cSetSafety_;

    classes::grd_base* grid_ = nullptr;
    classes::cmd_base* save_ = nullptr;
    classes::cmd_base* close_ = nullptr;
    classes::menulib* menu_ = nullptr;
};

inline constexpr const char* kReportForm = "xxrptxxx";
// The outside report program whose procedures the form runs.
inline constexpr const char* kReportProgram = "xxrptpro";

} // namespace kw::management
