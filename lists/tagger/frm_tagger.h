#pragma once
// Frm_tagger, the form xxtagger: the modal list dialog behind every command
// that acts on chosen rows. It shows a list of the list-view definitions
// over data its caller has made, with check boxes, filters and search, the
// tagger toolbar, optional picture panes for the highlighted row and an
// availability grid, and answers with one text. Its arguments are those of
// tagger_arguments.h.
//
// Result: "" when cancelled or closed, or when OK in pick mode found no
// highlighted row; else "OK" + the button's digit, then in pick mode
// "<pick>key</pick>", in tag mode the checked set ("<tag>key</tag>" in the
// order the rows were checked), with tag-pick first the highlighted row's
// "<pick>" run. A key is the row's PRIMARYKEY cell as the list shows it.
// oc is 2 from the moment the form opens and 1 only when the result is
// not empty.
//
// While open, the form is named "frm_tagger" + a unique suffix and held in a
// global value of that name: its list's interface text sets the list up
// again through it after every filter change. Closing gives the name back
// to Frm_tagger and releases the global. The close box counts as Cancel.
#include "classes/second_base/frm_base.h"
#include "lists/tagger/tagger_arguments.h"

#include <QString>

#include <array>
#include <string>

namespace kw::classes {
class cnt_base;
class grd_list;
class img_tagger;
} // namespace kw::classes

namespace kw::lists {

class cnt_toolbar;
class ole_listview;

inline constexpr const char* kTaggerFormName = "xxtagger";

class frm_tagger : public classes::xxbase::frm_base {
    Q_OBJECT
    Q_PROPERTY(QString returnvalue READ returnValue)

public:
    explicit frm_tagger(QWidget* parent = nullptr);
    ~frm_tagger() override;

    QString returnValue() const;
    const TaggerArguments& arguments() const noexcept { return args_; }
    // The list set up in cnt_tagger; nullptr before the set-up.
    ole_listview* listView() const;
    cnt_toolbar* toolbar() const noexcept { return toolbar_; }
    // The name the form holds while open ("frm_tagger_..." ).
    const std::string& uniqueName() const noexcept { return uniqueName_; }

    // --- callbacks of the list view and the toolbar
    Q_INVOKABLE void okay_(int button = 1);
    Q_INVOKABLE void cancel_();
    Q_INVOKABLE void check_(int row);
    Q_INVOKABLE void uncheck_(int row);
    Q_INVOKABLE void checkall_();
    Q_INVOKABLE void uncheckall_();
    Q_INVOKABLE void counters_(int rows, int checked);
    Q_INVOKABLE void afterrowchanged_(int row);
    Q_INVOKABLE void sherlock_(const QString& text, int exact = 0);
    // Sizes the form and places its members for the list it shows.
    Q_INVOKABLE void resize_screen();
    // Fills the availability grid for the highlighted row.
    Q_INVOKABLE void showavail();

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    bool onQueryUnload() override;
    void onDestroy() override;
    rt::Value onUnload() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyArguments();
    void applyButtons();
    void makePanes();
    std::string interfaceText() const;
    void startRow();
    void placeAnchored();
    void setCounts(int rows, int checked);
    int counted(bool checked) const;
    std::string keyOf(int row) const;
    std::string keyExpression() const;
    void markTagged();
    void markPicked(const std::string& key);
    void showPanes(int row);
    std::string cellOf(int row, const std::string& column) const;
    void dropUserFilters();
    void finish(int outcome);

    TaggerArguments args_;
    std::string result_;
    std::string uniqueName_;
    int paneCount_ = 0;
    bool laidOut_ = false;
    bool closing_ = false;
    // The anchored members keep these distances to the form's edges.
    QMargins listMargins_;
    int gridBottom_ = 0;

    classes::cnt_base* container_ = nullptr;
    cnt_toolbar* toolbar_ = nullptr;
    classes::grd_list* grid_ = nullptr;
    std::array<classes::img_tagger*, kTaggerPanes> panes_{};
};

} // namespace kw::lists
