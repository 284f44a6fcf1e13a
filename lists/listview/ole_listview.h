#pragma once
// ole_listview: the program's list view, the runtime's data-bound list
// (runtime/ui/listview/list_view.h) with the state every list set up from
// the list-view definitions keeps. The set-up (lists/listview_setup) makes
// it as Ole_ListView inside a Cnt_Interface and reuses it; code kept in
// data reaches its properties by name, without regard to case.
//
// Made here: the declared state, the settings and pictures of its creation
// and the sort the set-up asks for; the check boxes and the checked set
// (ole_listview_checks.cpp); the filters the user stacks on the list's data
// (ole_listview_filters.cpp); sorting and the header events
// (ole_listview_sort.cpp); the item events, keys and the event code of the
// list's definition (ole_listview_events.cpp); hover links
// (ole_listview_links.cpp); the shortcut menus (ole_listview_menus.cpp); the
// per-user layout written when the list goes (saved_layout.cpp).
//
// The form callbacks (check_, uncheck_, checkall_, uncheckall_,
// afterrowchanged_) are looked for by name on the form that holds the list
// (the top-level window when it sits on no form), then one level up;
// afterrowchanged_ only on the form.
#include "runtime/table/filter_expr.h"
#include "runtime/ui/listview/list_view.h"

#include <QString>
#include <QVariant>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kw::rt {
class WorkArea;
}

namespace kw::lists {

class ole_listview : public rt::ListView {
    Q_OBJECT
    // The open, interface and close texts of the list's filters.
    Q_PROPERTY(QString _deopen READ deopenText WRITE setDeopenText)
    Q_PROPERTY(QString _deiface READ deifaceText WRITE setDeifaceText)
    Q_PROPERTY(QString _declose READ decloseText WRITE setDecloseText)
    // The key of the list's definition rows: vendor, application, root, list.
    Q_PROPERTY(QString _lv_ven READ lvVenText WRITE setLvVenText)
    Q_PROPERTY(QString _lv_app READ lvAppText WRITE setLvAppText)
    Q_PROPERTY(QString _lv_root READ lvRootText WRITE setLvRootText)
    Q_PROPERTY(QString _lv_lvname READ lvNameText WRITE setLvNameText)
    // "<tag>key</tag>" per checked row, in the order of checking.
    Q_PROPERTY(QString checkeditems READ checkedItemsText WRITE setCheckedItemsText)
    Q_PROPERTY(bool _hasdisableditems MEMBER hasDisabledItems_)
    Q_PROPERTY(QString _InitialSortColumn READ sortColumnText WRITE setSortColumnText)
    Q_PROPERTY(bool _InitialSortAscending MEMBER sortAscending_)
    // The last cell under the mouse and its own font (0: none).
    Q_PROPERTY(int _ssp_lastrow MEMBER hoverRow_)
    Q_PROPERTY(int _ssp_lastcol MEMBER hoverColumn_)
    Q_PROPERTY(int _ssp_logicalfontindex MEMBER hoverFont_)
    // The user's filters on the list's data, newest first, joined by .AND.
    Q_PROPERTY(QString _extra_filters READ extraFiltersText WRITE setExtraFiltersText)
    // Row that starts a pending check or uncheck range; 0: none pending.
    Q_PROPERTY(int checkrangestart MEMBER checkRangeStart_)
    Q_PROPERTY(int uncheckrangestart MEMBER uncheckRangeStart_)
    // The name of the form that holds the list.
    Q_PROPERTY(QString _parentwindowname READ parentWindowName)
    // False: the next header click sorts nothing (a resize or move came first).
    Q_PROPERTY(bool _allowcolumnsort MEMBER allowSort_)
    // The link the mouse is over: its text and kind, .F. when there is none.
    Q_PROPERTY(QVariant _shell_exec_process READ linkValue WRITE setLinkValue)
    Q_PROPERTY(QVariant _shell_exec_type READ linkKindValue WRITE setLinkKindValue)

public:
    static constexpr int kAscendingPicture = 1;
    static constexpr int kDescendingPicture = 2;

    // Hidden until the set-up shows it; incremental search with a pause of
    // 1200 ms, movable columns, header tooltips, grid lines, and the four
    // pictures: sorted ascending, descending, checked, unchecked.
    explicit ole_listview(QWidget* parent = nullptr);
    // Writes the user's layout (unless the definition says not to).
    ~ole_listview() override;

    // --- the state, in the system's text
    const std::string& openText() const noexcept { return open_; }
    const std::string& interfaceText() const noexcept { return iface_; }
    const std::string& closeText() const noexcept { return close_; }
    void setCommandTexts(std::string open, std::string iface, std::string close);
    const std::string& vendor() const noexcept { return vendor_; }
    const std::string& application() const noexcept { return application_; }
    const std::string& listName() const noexcept { return listName_; }
    void setDefinitionKey(std::string vendor, std::string application, std::string listName);
    bool hasDisabledItems() const noexcept { return hasDisabledItems_; }
    void setHasDisabledItems(bool on) noexcept { hasDisabledItems_ = on; }
    const std::string& initialSortColumn() const noexcept { return sortColumn_; }
    void setInitialSortColumn(std::string name) { sortColumn_ = std::move(name); }
    bool initialSortAscending() const noexcept { return sortAscending_; }
    void setInitialSortAscending(bool on) noexcept { sortAscending_ = on; }
    void resetHoverState() noexcept { hoverRow_ = hoverColumn_ = hoverFont_ = 0; }

    // --- the checked set, looked up by its elements
    const std::string& checkedItems() const noexcept { return checked_; }
    void setCheckedItems(std::string items);
    // "<tag>" + key + "</tag>".
    static std::string checkElement(std::string_view key);
    bool isInCheckedSet(const std::string& element) const;
    void appendToCheckedSet(const std::string& element);
    // Takes every occurrence of the elements out of the set.
    void removeFromCheckedSet(const std::unordered_set<std::string>& elements);
    // The element of a row: its PRIMARYKEY cell. A list without that column
    // cannot check rows: a run-time error naming the list.
    std::string rowElement(int row) const;
    // A row's CHECKED cell marks it checked once in the list's life: true
    // the first time a key is offered, false ever after, so a repeated
    // set-up neither checks again what the user unchecked nor adds a key
    // twice.
    bool firstPrecheck(const std::string& key);

    // --- check boxes. Rows and columns are the control's 1-based ones.
    // Row > 0: checks or unchecks that row (a disabled row is not checked);
    // row 0: every shown row, then checkall_ or uncheckall_.
    Q_INVOKABLE void checker(int row, int column, bool check);
    // The first call marks the start, the second checks or unchecks every
    // row from the start to this row, one by one.
    Q_INVOKABLE void checkrange(bool check, int row, int column);
    // A row whose DISABLED cell is ".T.".
    bool isDisabledRow(int row) const;
    // A left click on a check-box cell toggles it; answers whether the
    // click was taken (a disabled row or a check box), so nothing else of
    // the click is to run.
    bool clickCheckBox(int row, int column);

    // --- filters on the data, each run as: open text, the user's filters
    // put on the data, the operation's own step, interface text, close text.
    // Filter To: the column's field equals this cell's value.
    Q_INVOKABLE void setfilterto(int row, int column);
    // Filter By: the user tags values of the column in the tagger.
    Q_INVOKABLE void filterbytagging(int row, int column);
    // Takes off the newest filter, or all of them.
    Q_INVOKABLE void turnofflastfilter(bool all = false);
    // Runs the open text and leaves the data with its own filter only,
    // without reading the rows again: for a screen that goes and hands the
    // data back to its caller.
    Q_INVOKABLE void dropfiltersondata();
    // Replaces every filter by a search of the SHERLOCK column's text; exact
    // 1 matches whole words.
    Q_INVOKABLE void filterbysherlock(const QString& text, int exact = 0);
    const std::vector<rt::BoundExpr>& extraFilters() const noexcept { return extra_; }

    // Writes one row of the user's layout to lvm (column 0: a property of
    // the list).
    Q_INVOKABLE void listviewoverride(const QString& property, int column, const kw::rt::Value& value);

    // --- events of the control
    Q_INVOKABLE void OnHeaderLClick(int column, bool onText, bool onPicture, int x, int y);
    Q_INVOKABLE void OnHeaderLDoubleClick(int column, bool onText, bool onPicture, int x, int y);
    Q_INVOKABLE void OnHeaderDividerLDoubleClick(int column);
    Q_INVOKABLE void OnColumnResize(int column, int width);
    Q_INVOKABLE void OnColumnMoveBegin(int column, bool accepted);
    Q_INVOKABLE void OnColumnMoved(int oldPosition, int newPosition, bool accepted);
    Q_INVOKABLE void OnHeaderRClick(int column, bool onText, bool onPicture, int x, int y);
    Q_INVOKABLE void OnItemLClick(int row, int column, bool onText, bool onPicture);
    Q_INVOKABLE void OnItemLDoubleClick(int row, int column, bool onText, bool onPicture);
    Q_INVOKABLE void OnItemRClick(int row, int column, bool onText, bool onPicture);
    Q_INVOKABLE void OnKeyPress(int keyCode);
    Q_INVOKABLE void OnSetCursorStyle(int element, int row, int column, bool onPicture, bool onText, int style);
    Q_INVOKABLE void AfterRowChanged(int row);
    Q_INVOKABLE void GotFocus();

    // The pending link and its kind ("_PATHFNAME", "_EMAIL", "_HTTP",
    // "_HTTPMAP"); empty when there is none.
    const std::string& pendingLink() const noexcept { return link_; }
    const std::string& pendingLinkKind() const noexcept { return linkKind_; }

    // The form callbacks are called on (see above).
    QObject* callbackForm() const;

    // --- sorting. A header click passes the first five arguments; the
    // set-up also ignoreClick true and the direction to restore. Sorts by the
    // column (or the columns its _SortColumn_<name> property lists), shows
    // the sort in its header and colours the rows again.
    Q_INVOKABLE void sortcolumn(int column, bool onText, bool onPicture, int x, int y, bool ignoreClick = false,
                                bool ascending = true);
    Q_INVOKABLE void clearcolumnheaders();

private:
    QString deopenText() const;
    void setDeopenText(const QString& t);
    QString deifaceText() const;
    void setDeifaceText(const QString& t);
    QString decloseText() const;
    void setDecloseText(const QString& t);
    QString lvVenText() const;
    void setLvVenText(const QString& t);
    QString lvAppText() const;
    void setLvAppText(const QString& t);
    QString lvRootText() const;
    void setLvRootText(const QString& t);
    QString lvNameText() const;
    void setLvNameText(const QString& t);
    QString checkedItemsText() const;
    void setCheckedItemsText(const QString& t);
    QString sortColumnText() const;
    void setSortColumnText(const QString& t);

    void loadPictures();
    QVariant linkValue() const;
    void setLinkValue(const QVariant& v);
    QVariant linkKindValue() const;
    void setLinkKindValue(const QVariant& v);
    // Code of the list's definition for an event; "" when it has none.
    std::string eventCode(const char* property) const;
    void runEventCode(const char* property, std::vector<rt::Value> args);
    // A single-line command text with the right-clicked cell bound as
    // lncurrentrow and lncurrentcolumn.
    void runForCell(const std::string& commands, int row, int column);
    std::vector<int> sortKeys(int column, bool ascending);
    void hoverCell(int row, int column);
    void clearPendingLink();
    void openPendingLink();
    void itemMenu(int row, int column);
    void headerMenu(int column);
    void saveLayout();
    // A developer message once per list and text: hovering must not repeat it.
    void configurationFault(const std::string& text, const std::string& value);
    QString extraFiltersText() const;
    void setExtraFiltersText(const QString& t);
    QString parentWindowName() const;
    void callFormOrParent(const char* method, std::vector<rt::Value> args);
    int columnOrThrow(const char* name) const;
    void checkAll(int column);
    void uncheckAll(int column);

    // The filter frame.
    rt::WorkArea* filterData() const;
    // Open text, then the user's filters on the data: the data's own filter
    // (the base) stays below them.
    rt::WorkArea* openWithFilters();
    void applyFilters(rt::WorkArea& data);
    void pushNewFilter(rt::WorkArea& data, const rt::BoundExpr& condition);
    void rereadAndClose();
    int passingRows(rt::WorkArea& data);

    std::string open_, iface_, close_;
    std::string vendor_, application_, root_, listName_;
    std::string checked_;
    std::unordered_map<std::string, int> checkedCount_; // element -> times in checked_
    std::vector<rt::BoundExpr> extra_;                  // newest first
    rt::BoundExpr base_;                                // the data's own filter below them
    int filteredArea_ = 0;                              // where they were put last
    std::string filteredText_;                          // the data's filter as they left it
    int checkRangeStart_ = 0;
    bool allowSort_ = true;
    std::string link_, linkKind_;
    std::unordered_set<std::string> faultsShown_;
    int uncheckRangeStart_ = 0;
    std::unordered_set<std::string> prechecked_;
    bool hasDisabledItems_ = false;
    std::string sortColumn_;
    bool sortAscending_ = false;
    int hoverRow_ = 0;
    int hoverColumn_ = 0;
    int hoverFont_ = 0;
};

} // namespace kw::lists
