/*
 * Sets up the list view's first state, ends it, and holds the text accessors behind its named
 * properties. The constructor sets search, header and grid options and then loads the pictures;
 * the destructor writes the layout while the runtimes still exist. The member strings are not Qt
 * strings, so the property accessors convert in both directions.
 */
#include "lists/listview/ole_listview.h"

#include "core/startup/startup_runtime.h"
#include "runtime/os/paths.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QColor>

namespace kw::lists {

using rt::fromQString;
using rt::toQString;

namespace {

// The place in this array decides the slot, counted from 1. The first two must stay in step with
// kAscendingPicture (1) and kDescendingPicture (2); the check pictures follow in slots 3 and 4.
constexpr const char* kPictureFiles[] = {"images\\kwSrtAsc.ico", "images\\kwSrtDsc.ico", "images\\chk_yes.ico",
                                         "images\\chk_no.ico"};

} // namespace

ole_listview::ole_listview(QWidget* parent) : rt::ListView(parent)
{
    setVisible(false);
    setIncrementalSearch(true);
    setIncrementalSearchTimeout(1200);
    setColumnsMovable(true);
    setHeaderToolTips(true);
    setDefaultHeaderToolTip(QStringLiteral("Not much to tell you..."));
    setGridLines(true);
    setGridLineWidth(1);
    setGridLineColor(QColor(225, 225, 255));
    loadPictures();
}

ole_listview::~ole_listview()
{
    // The layout goes to the program's tables, which are gone after the
    // program's runtime; a failure to write it must not stop the screen going.
    if (!rt::Runtime::currentOrNull() || !core::hasProgramRuntime())
        return;
    try {
        // The rt::ListView base is still whole at this point, since base classes are destroyed
        // after this body. An exception leaving a destructor would end the program.
        saveLayout();
    } catch (...) {
    }
}

void ole_listview::loadPictures()
{
    int slot = 0;
    for (const char* file : kPictureFiles) {
        // Counted before the file is looked up: if the third file is missing, the fourth still
        // goes to slot 4.
        ++slot;
        // A picture that is missing leaves its slot empty: the list still works.
        if (const auto native = rt::resolveExisting(file))
            loadPicture(slot, QString::fromStdString(*native));
    }
}

void ole_listview::setCommandTexts(std::string open, std::string iface, std::string close)
{
    open_ = std::move(open);
    iface_ = std::move(iface);
    close_ = std::move(close);
}

void ole_listview::setDefinitionKey(std::string vendor, std::string application, std::string listName)
{
    vendor_ = std::move(vendor);
    application_ = std::move(application);
    // The root is no argument here, so one left from an earlier key is emptied; a caller that
    // needs a root sets _lv_root after this call.
    root_.clear();
    listName_ = std::move(listName);
}

// ---------------------------------------------------------------- properties

QString ole_listview::deopenText() const { return toQString(open_); }
void ole_listview::setDeopenText(const QString& t) { open_ = fromQString(t); }
QString ole_listview::deifaceText() const { return toQString(iface_); }
void ole_listview::setDeifaceText(const QString& t) { iface_ = fromQString(t); }
QString ole_listview::decloseText() const { return toQString(close_); }
void ole_listview::setDecloseText(const QString& t) { close_ = fromQString(t); }
QString ole_listview::lvVenText() const { return toQString(vendor_); }
void ole_listview::setLvVenText(const QString& t) { vendor_ = fromQString(t); }
QString ole_listview::lvAppText() const { return toQString(application_); }
void ole_listview::setLvAppText(const QString& t) { application_ = fromQString(t); }
QString ole_listview::lvRootText() const { return toQString(root_); }
void ole_listview::setLvRootText(const QString& t) { root_ = fromQString(t); }
QString ole_listview::lvNameText() const { return toQString(listName_); }
void ole_listview::setLvNameText(const QString& t) { listName_ = fromQString(t); }
QString ole_listview::checkedItemsText() const { return toQString(checked_); }
// Goes through setCheckedItems so that the element counts are rebuilt with the text; assigning
// checked_ alone would leave lookups answering from the old set.
void ole_listview::setCheckedItemsText(const QString& t) { setCheckedItems(fromQString(t)); }
QString ole_listview::sortColumnText() const { return toQString(sortColumn_); }
// Stores the name only; the list is not sorted by this.
void ole_listview::setSortColumnText(const QString& t) { sortColumn_ = fromQString(t); }

} // namespace kw::lists
