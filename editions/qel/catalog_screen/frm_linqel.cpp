/*
 * Builds the catalog screen, places its controls and passes what the user does on to the callback
 * program. onInit works on the controls that createControls made: it opens the catalog, restores
 * the saved places, fills the tree, sets up the list of order lines and runs a first search.
 * Clicks, ticks and scans end in callProgram, which adds the screen as the last argument, and
 * refreshLineList reloads the list once the working lines have changed. Resize reads the
 * splitters, lets layOutCatalog work out the places and applies them. The wand's key is bound for
 * the whole program, so it is released around scans, deletions and size runs, and when the screen
 * closes.
 */
#include "editions/qel/catalog_screen/frm_linqel.h"

#include "classes/base_controls/grd_base.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/second_base/cnt_sherlock.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/title.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "editions/qel/catalog_screen/catalog_layout.h"
#include "editions/qel/catalog_screen/catalog_picture.h"
#include "lists/listview/cnt_navigation.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/code_runners.h"
#include "lists/listview_setup/listview_setup.h"
#include "mainwindow/main_window/window_settings.h"
#include "mainwindow/navigation/node_tag.h"
#include "mainwindow/navigation/ole_outlookimages.h"
#include "mainwindow/orders_list/orders_area.h"
#include "orders/line_entry/line_entry.h"
#include "orders/line_entry/line_steps.h"
#include "orders/working_lines/line_save.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/registry.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/splitter/splitter_bar.h"
#include "runtime/ui/tree/tree_view.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QResizeEvent>

#include <cctype>
#include <cstdlib>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr int kLogoSize = 32;
constexpr int kLabelHeight = 32;
constexpr int kGridHeight = 90;
constexpr int kAvailabilityLabelHeight = 18;
constexpr int kOptionsWidth = 470;
constexpr int kOptionsHeight = 44;
constexpr const char* kLineListName = "XXITEMS";

// A fraction is cut towards zero and anything but a number gives 0, so an unset counter shows as
// 0.
int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }

// storedPrompt reads this file and onDestroy writes it, so both have to take the path from here.
std::string promptFile() { return core::vc_id_path() + "\\yylin"; }

// The prompt box as the vendor left it; ticked when nothing was kept.
bool storedPrompt()
{
    // A file that cannot be loaded counts as nothing kept: the runtime error ends here and the
    // default below applies. The value is a number, 1 or 0, as onDestroy writes it.
    try {
        for (const auto& [name, v] : rt::loadMemoryFile(promptFile()))
            if (rt::memoryNameMatches(name, "lin_prmpt"))
                return whole(v) != 0;
    } catch (const rt::RuntimeError&) {
    }
    return true;
}

// Gives empty text at the end of the table or for a missing column, so callers can compare without
// testing first.
std::string field(rt::WorkArea& w, const char* name)
{
    if (w.eof() || w.table().fieldIndex(name) < 0)
        return {};
    return orders::textOf(w.value(name));
}

double number(rt::WorkArea& w, const char* name)
{
    if (w.eof() || w.table().fieldIndex(name) < 0)
        return 0;
    const Value v = w.value(name);
    return v.isNumber() ? v.number() : 0;
}

// Item rows with no units; the working lines keep their record.
bool zeroLines()
{
    // The search moves the record pointer of a shared table, so the position is noted here and put
    // back before the result is returned.
    rt::WorkArea& w = orders::workingLines();
    const uint32_t at = w.recno();
    const bool atEnd = w.eof();
    bool any = false;
    // Stops after the first hit. The extra skip that follows it does not matter, because the
    // position is restored below.
    for (w.goTop(); !w.eof() && !any; w.skip(1))
        any = !w.deleted() && field(w, "zord") == "2" && number(w, "nztu") == 0;
    // A record number is good for going back only from 1 to reccount; an empty table or a pointer
    // past the last record goes back to the end.
    if (atEnd || at == 0 || at > w.reccount())
        w.goEof();
    else
        w.go(at);
    return any;
}

// Leaves out unchanged unless a number was read, so the caller's default survives a missing or
// unusable value.
bool readNumber(const mainwindow::RegistryWrapper& reg, const std::string& key, const char* name, int& out)
{
    std::string text;
    if (reg.readValue(key, name, text) != 0)
        return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol leaves end at the start when it finds no digits, so "" and "abc" fail, while "250px"
    // still gives 250.
    if (end == text.c_str())
        return false;
    out = static_cast<int>(v);
    return true;
}

// The frame belongs to its parent, which deletes it. Its border takes a pixel on each side, which
// Resize leaves free around the contents.
QFrame* pane(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    return f;
}

// Does nothing for a value that holds no object or an object that is not a widget, so a toolbar
// that was not created needs no test by the caller.
void hideObject(const Value& v)
{
    if (QObject* o = v.isObject() ? rt::toQObject(v) : nullptr)
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setVisible(false);
}

} // namespace

frm_linqel::frm_linqel(QWidget* parent) : frm_base(parent)
{
    // Run as xxlinqel: the list views and the stored list texts address the
    // screen by that global name.
    setObjectName(QString::fromLatin1(kCatalogProgram));
    setCaption(QStringLiteral("Catalogs"));
    setProperty("_listviewformname", QString::fromLatin1(kCatalogProgram));
    resize(kDesignedWidth, kDesignedHeight);
}

frm_linqel::~frm_linqel() = default;

void frm_linqel::createControls()
{
    base_ = new QWidget(this);
    // The object names form a path: setUpLineList reaches the list as
    // xxlinqel.CntLinBase.cntLineItems, so a change to one of these names must be made there too.
    base_->setObjectName(QStringLiteral("CntLinBase"));
    base_->setGeometry(0, 0, width(), height());

    auto* logo = new CatalogPicture(base_, "imgPlonet", false);
    logo->resize(kLogoSize, kLogoSize);
    logo->setPicture(QStringLiteral("data\\qel\\bitmaps\\qelcat.bmp"));
    logo_ = logo;
    catalogs_ = new QLabel(QStringLiteral("Catalogs"), base_);
    catalogs_->setObjectName(QStringLiteral("lblCatalogs"));
    QFont big = catalogs_->font();
    big.setPointSize(14);
    big.setBold(true);
    catalogs_->setFont(big);
    catalogs_->resize(160, kLabelHeight);

    search_ = new classes::xxbase::cnt_sherlock(base_);
    search_->setObjectName(QStringLiteral("cnt_sherlock"));
    search_->exactMatch()->setVisible(false);
    search_->adjustSize();

    tree_ = new rt::TreeView(base_, "oleTreeview");
    images_ = new mainwindow::ole_outlookimages(this);
    images_->setObjectName(QStringLiteral("oleImageList"));
    // An exception must not leave a slot and pass through Qt's event loop, so the work runs inside
    // reportingUiErrors, as do the other event handlers here.
    connect(tree_, &rt::TreeView::mouseUp, this, [this](int button, int, int x, int y) {
        rt::reportingUiErrors([this, button, x, y] { treeMouseUp(button, x, y); });
    });

    imageBox_ = pane(base_, "cntImage");
    picture_ = new CatalogPicture(imageBox_, "img_ShowBmp", true);
    // Without a program runtime the vendor's folder is not asked for, and the picture starts
    // empty.
    picture_->setPicture(
        rt::toQString(core::hasProgramRuntime() ? core::vc_id_path() + "\\bitmaps\\nojpg.jpg" : std::string()));

    products_ = pane(base_, "cntProducts");
    productsCaption_ = new mainwindow::cntordercaption(products_);
    productsCaption_->setObjectName(QStringLiteral("cntProductsCaption"));
    productsCaption_->caption()->setText(QStringLiteral("ALL PRODUCTS"));
    productsCaption_->count()->setVisible(false);

    availabilityLabel_ = new QLabel(QStringLiteral("Availability"), base_);
    availabilityLabel_->setObjectName(QStringLiteral("lblAvailability"));
    availabilityLabel_->resize(120, kAvailabilityLabelHeight);
    grid_ = new classes::grd_list(base_);
    grid_->setObjectName(QStringLiteral("Grd_avail"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->resize(grid_->width(), kGridHeight);

    lineItems_ = pane(base_, "cntLineItems");
    lineItemsCaption_ = new mainwindow::cntordercaption(lineItems_);
    lineItemsCaption_->setObjectName(QStringLiteral("cntLineItemsCaption"));
    lineItemsCaption_->caption()->setText(QStringLiteral("Line Items"));

    options_ = new QFrame(base_);
    options_->setObjectName(QStringLiteral("cntOptions"));
    options_->resize(kOptionsWidth, kOptionsHeight);
    // The buttons are 110 wide and start 118 apart at 0, 118, 236 and 354, which leaves gaps of 8
    // and ends at 464 within the strip's 470. The top of 7 centres a height of 30 in the strip's
    // 44.
    const auto button = [](classes::cmd_base* b, const char* name, int left) {
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 7, 110, 30);
        return b;
    };
    // OK stands at the right end, where it stays while the callback program
    // keeps the other three hidden.
    button(new classes::cmd_oc_ok(options_), "Cmd_oc_ok1", 354);
    sizeRuns_ = button(new classes::cmd_base(options_), "Cmd_Size_Runs", 0);
    sizeRuns_->setCaption(QStringLiteral("Size \\<Runs"));
    sizeRuns_->setCaption_id(QStringLiteral("_SAQ0G3U21"));
    sizeRuns_->setInstanceClick([this] { sizeRuns(); });
    deleteZeros_ = button(new classes::cmd_base(options_), "Cmd_Del_Zeros", 118);
    deleteZeros_->setCaption(QStringLiteral("\\<Delete 0's"));
    deleteZeros_->setCaption_id(QStringLiteral("_SAQ0G24SR"));
    deleteZeros_->setInstanceClick([this] { deleteZeros(); });
    cancel_ = button(new classes::cmd_oc_cancel(options_), "Cmd_oc_cancel1", 236);
    cancel_->setInstanceClick([this] { cancel(); });
    for (QWidget* hidden :
         {static_cast<QWidget*>(sizeRuns_), static_cast<QWidget*>(deleteZeros_), static_cast<QWidget*>(cancel_)})
        hidden->setVisible(false);

    prompt_ = new QCheckBox(base_);
    prompt_->setObjectName(QStringLiteral("chkPrompt"));
    prompt_->setText(
        classes::mnemonicText(classes::captionByKey("_SAR0HHG8O", "\\<Prompt for size scale when adding line items")));
    prompt_->adjustSize();
    // The stored choice lies in the vendor's folder, so without a runtime the box simply starts
    // ticked.
    prompt_->setChecked(core::hasProgramRuntime() ? storedPrompt() : true);

    using Bar = rt::SplitterBar;
    vertical_ = new Bar(Bar::Orientation::Vertical, base_, "VerticalSplitter");
    vertical_->setMinimum(0.1);
    vertical_->setMaximum(0.3);
    horizontal_ = new Bar(Bar::Orientation::Horizontal, base_, "HorizontalSplitter");
    horizontal_->setMinimum(0.2);
    horizontal_->setMaximum(0.8);
    treeSplitter_ = new Bar(Bar::Orientation::Horizontal, base_, "HorizontalTreeViewSplitter");
    treeSplitter_->setMinimum(0.2);
    treeSplitter_->setMaximum(0.8);
    // The design places before the first save.
    vertical_->setGeometry(250, kCatalogMargin, kSplitterThickness, kDesignedHeight - 2 * kCatalogMargin);
    horizontal_->setGeometry(255, 380, kDesignedWidth, kSplitterThickness);
    treeSplitter_->setGeometry(kCatalogMargin, 420, 247, kSplitterThickness);
    // A moved splitter leaves the panes beside it to Resize, which reads the places of the three
    // bars and arranges the rest around them.
    for (Bar* s : {vertical_, horizontal_, treeSplitter_})
        connect(s, &Bar::split, this, [this] { rt::reportingUiErrors([this] { Resize(); }); });
    splitterApi_ = new QObject(base_);
    splitterApi_->setObjectName(QStringLiteral("Splitterapi1"));
    reg_ = new mainwindow::RegistryWrapper(this);
}

bool frm_linqel::onInit(std::vector<Value>& args)
{
    if (!frm_base::onInit(args))
        return false;
    // The first argument tells that the screen was opened from a size run; onRefresh then disables
    // Size Runs and Cancel. A missing or other value counts as false.
    fromSizeRun_ = !args.empty() && args[0].isLogical() && args[0].logical();
    // Cuts the blanks at both ends. A name of blanks alone becomes empty: the first erase removes
    // everything, and the second starts at npos + 1, which is 0, and finds nothing left.
    std::string name = core::globalText("nxname");
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    setCaption(rt::toQString("Catalogs - " + name));
    activate_scan(true);
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kCatalogLinesArea))
        core::xxopen(core::kCatalogLinesArea);
    // The area is tested again because the opening may not have succeeded; the two lengths then
    // keep their initial values.
    if (areas.used(core::kCatalogLinesArea)) {
        const rt::TableFile& lin = areas.at(core::kCatalogLinesArea).table();
        const int key = lin.fieldIndex("x_id"), code = lin.fieldIndex("lin_bcode");
        // The field widths tell readWand how many characters to expect. A bar code length of 0
        // switches the bar code scan off.
        xIdLength_ = key >= 0 ? lin.fieldDef(key).width : 0;
        barCodeLength_ = code >= 0 ? lin.fieldDef(code).width : 0;
    }
    // Comes before Resize, which starts from the splitters' places as it finds them.
    reposition();
    setWindowState(windowState() | Qt::WindowMaximized);
    Resize();
    tree_->setImageList(images_);
    createtreeviewnodes(tree_);
    setUpLineList();
    showLineCount();
    // The blank is trimmed to an empty search, which has no words to filter by and so lists all
    // orderable products.
    sherlock_(QStringLiteral(" "), 0);
    hideToolbars();
    return true;
}

void frm_linqel::setUpLineList()
{
    // The list is addressed by object path in command texts, because these texts are stored with
    // the list and run again later, when no C++ pointer is at hand.
    const std::string lineItems = std::string(kCatalogProgram) + ".CntLinBase.cntLineItems";
    const std::string list = lineItems + ".Cnt_Interface.Ole_ListView";
    const std::string open = "DO makearray WITH '" + rt::fromQString(arrayId_) + "'";
    const std::string iface = "=listview_setup(" + lineItems + ", '" + kLineListName + "', '" + kLineListName + "', " +
                              list + "._deopen, " + list + "._deiface, " + list +
                              "._declose, '', .T., ven.v_id, 'KWANTA', '')";
    // Runs before listview_setup so that the array exists when the list is set up from it.
    lists::singlelinecommands(open);
    lists::ListViewSetup s;
    s.list = kLineListName;
    s.source = kLineListName;
    s.openText = open;
    // refreshLineList runs this text again to reload the list.
    s.interfaceText = iface;
    s.kind = "";
    s.noFocus = true;
    s.vendor = core::vendorText("v_id");
    lists::listview_setup(*lineItems_, s);
}

void frm_linqel::refreshLineList()
{
    // The array has to be rebuilt before the list's interface text runs, or the list would show
    // the lines as they were. Resize comes last to place the interface again within its pane.
    core::callProcedure("makearray", {Value::character(rt::fromQString(arrayId_))});
    if (lists::ole_listview* list = lists::listViewIn(*lineItems_))
        lists::singlelinecommands(list->interfaceText());
    showLineCount();
    Resize();
}

// The number comes from the global noi and not from counting the rows of the list.
void frm_linqel::showLineCount()
{
    lineItemsCaption_->count()->setText(QString::number(whole(core::globalValue("noi"))));
    lineItemsCaption_->Refresh();
}

void frm_linqel::hideToolbars()
{
    const Value main = core::globalValue("go_scr");
    // The main screen may be absent or have no toolbar, so the property is tested for before its
    // object is fetched.
    if (QObject* screen = main.isObject() ? rt::toQObject(main) : nullptr)
        if (screen->property("_otoolbar").isValid())
            hideObject(rt::objectProperty(screen, "_otoolbar"));
    for (const char* name : {"lotoolbar", "lolintoolbar", "lolsttoolbar"})
        hideObject(core::globalValue(name));
}

void frm_linqel::onActivate()
{
    frm_base::onActivate();
    rt::reportingUiErrors([this] {
        // Repeated on each activation, as a toolbar may have been shown again while another window
        // was active.
        hideToolbars();
        horizontal_->Split();
        // Painting is switched on only when no paint lock is held on the screen; otherwise a pass
        // that still holds one would show its half-finished state.
        if (rt::PaintLock::depth(this) == 0)
            setUpdatesEnabled(true);
    });
}

void frm_linqel::onRefresh()
{
    frm_base::onRefresh();
    // Delete 0's is offered only while the order has an item line without units.
    deleteZeros_->assignEnabled(zeroLines());
    sizeRuns_->assignEnabled(!fromSizeRun_);
    cancel_->assignEnabled(!fromSizeRun_);
}

void frm_linqel::onRelease()
{
    // The key binding is shared by the program and would outlive the screen, so it is taken off
    // here.
    activate_scan(false);
    frm_base::onRelease();
}

void frm_linqel::onDestroy()
{
    // The flag is set before the work, so a second call does not write again, even when the first
    // attempt failed.
    if (!saved_) {
        saved_ = true;
        rt::reportingUiErrors([this] {
            savepositions();
            rt::saveMemoryFile(promptFile(), {{"lin_prmpt", Value::numeric(prompt_->isChecked() ? 1 : 0, 0)}});
        });
    }
    frm_base::onDestroy();
}

Value frm_linqel::onUnload()
{
    frm_base::onUnload();
    // The caller of the screen receives this text in place of the base class's own result.
    return Value::character(rt::fromQString(resultText()));
}

// Each mark has a fixed position and a blank stands where its counter is 0, so the text is four
// characters long in any case. With pictures and price counted and the other two at 0 it is "@ *
// ".
QString frm_linqel::resultText() const
{
    QString r;
    r += pictures_ > 0 ? '@' : ' ';
    r += availability_ > 0 ? '\'' : ' ';
    r += price_ > 0 ? '*' : ' ';
    r += msrp_ > 0 ? '$' : ' ';
    return r;
}

// ------------------------------------------------------------ callbacks

Value frm_linqel::callProgram(const char* entry, std::vector<Value> args)
{
    core::ProgramRuntime& r = core::programRuntime();
    const rt::ProcedureFn* fn = r.registry.findIn(kCatalogProgram, entry);
    // An entry that is not registered raises an error instead of passing as a click without
    // effect.
    if (!fn)
        rt::throwNotAvailable(std::string("The entry ") + entry + " of " + kCatalogProgram);
    // The handlers look for the screen in the last argument, so it is added after the caller's
    // own.
    args.push_back(rt::objectValue(this));
    rt::ProcedureCall call(r.interpreter.evaluator(), args, {});
    return (*fn)(call);
}

void frm_linqel::sherlock_(const QString& text, int exact)
{
    callProgram("sherlock", {Value::character(rt::fromQString(text)), Value::numeric(exact, 0)});
}

void frm_linqel::check_(int row, bool fromAll)
{
    callProgram("check", {Value::numeric(row, 0), Value::logical(fromAll)});
}

void frm_linqel::uncheck_(int row, bool fromAll)
{
    callProgram("uncheck", {Value::numeric(row, 0), Value::logical(fromAll)});
}

void frm_linqel::checkall_()
{
    rt::Globals& g = core::programRuntime().globals;
    // The three flags are private to this frame and vanish with the guard, also when adding a
    // product throws.
    rt::FrameGuard frame(g, "checkall_");
    for (const char* flag : {"llok2all", "llyes2all", "llno2all"})
        g.setPrivate(flag, Value::logical(false));
    lists::ole_listview* list = lists::listViewIn(*products_);
    const int rows = list ? list->rowCount() : 0;
    // The message counts down the products still to do: with 5 rows it shows 5 first and 1 last.
    // noWait lets the loop run on while the message stands.
    for (int i = 1; i <= rows; ++i) {
        rt::WaitWindowRequest w;
        w.text = "Adding Products..." + std::to_string(rows - i + 1);
        w.noWait = true;
        rt::ui().waitWindow(w);
        check_(i, true);
    }
}

void frm_linqel::uncheckall_()
{
    lists::ole_listview* list = lists::listViewIn(*products_);
    const int rows = list ? list->rowCount() : 0;
    // Takes off only what ticks have added; order lines without the newitem mark stay.
    for (int i = 1; i <= rows; ++i)
        uncheck_(i, true);
}

void frm_linqel::afterrowchanged_(int row) { callProgram("afterrowchanged", {Value::numeric(row, 0)}); }

void frm_linqel::onkeypress_(int keyCode, const QString& listName)
{
    callProgram("onkeypress", {Value::numeric(keyCode, 0), Value::character(rt::fromQString(listName))});
}

void frm_linqel::okay_() { callProgram("okay", {}); }

void frm_linqel::showavail() { callProgram("showavail", {}); }

void frm_linqel::createtreeviewnodes(QObject* tree)
{
    // The tree is the one argument: the screen is not added here.
    core::ProgramRuntime& r = core::programRuntime();
    const rt::ProcedureFn* fn = r.registry.findIn(kCatalogProgram, "createtreeviewnodes");
    if (!fn)
        rt::throwNotAvailable(std::string("The entry createtreeviewnodes of ") + kCatalogProgram);
    std::vector<Value> args{rt::objectValue(tree)};
    rt::ProcedureCall call(r.interpreter.evaluator(), args, {});
    (*fn)(call);
}

void frm_linqel::treeMouseUp(int button, int x, int y)
{
    // A click beside the nodes gives a negative index and starts no search.
    const int node = tree_->hitTest(QPoint(x, y));
    // The node's key goes out as the search text. The 1 makes the program look it up in the tree
    // first, so the node's codes select and not the words of the key.
    if (button == 1 && node >= 0)
        sherlock_(rt::toQString(tree_->nodes().node(node).key), 1);
    tree_->viewport()->update();
}

// ------------------------------------------------------------ node properties

void frm_linqel::setnodeprop(const QString& key, const QString& name, const Value& value)
{
    rt::TreeModel& nodes = tree_->nodes();
    const int node = nodes.find(rt::fromQString(key));
    // A key the tree does not hold is ignored.
    if (node < 0)
        return;
    // The tag keeps all properties of a node in one text, so changing one means writing the whole
    // tag back.
    nodes.setTag(node, mainwindow::withNodeTagValue(nodes.node(node).tag, rt::fromQString(name), value));
}

Value frm_linqel::getnodeprop(const QString& key, const QString& name) const
{
    const rt::TreeModel& nodes = tree_->nodes();
    const int node = nodes.find(rt::fromQString(key));
    // An unknown key gives empty text, the same kind of value as a code, so selectionFor can use
    // the answer directly.
    if (node < 0)
        return Value::character("");
    return mainwindow::nodeTagValue(nodes.node(node).tag, rt::fromQString(name));
}

void frm_linqel::makeok2allfalse()
{
    rt::Globals& g = core::programRuntime().globals;
    // The variables are released first, so this happens even when the working table has no ok2all
    // column and the method ends below.
    g.releaseLike("cf*", false, rt::Globals::ReleaseRange::Everything);
    rt::WorkArea& w = orders::workingLines();
    if (w.table().fieldIndex("ok2all") < 0)
        return;
    const uint32_t at = w.recno();
    const bool atEnd = w.eof();
    // Goes by record number and so also clears the mark on lines that are flagged as deleted.
    for (uint32_t r = 1; r <= w.reccount(); ++r) {
        w.go(r);
        w.replace("ok2all", Value::logical(false));
    }
    w.flush();
    // Puts the record pointer back under the same rule as zeroLines.
    if (atEnd || at == 0 || at > w.reccount())
        w.goEof();
    else
        w.go(at);
}

// ------------------------------------------------------------ the wand

void frm_linqel::activate_scan(bool on)
{
    if (!on) {
        // An empty scanKey_ means that nothing is bound, so switching off twice does no harm.
        if (!scanKey_.empty())
            rt::keyBindings().unbind(scanKey_);
        scanKey_.clear();
        return;
    }
    // A vendor without a scan key gets no binding, and scanKey_ stays empty.
    const std::string label = core::vendorText("vscan");
    if (label.empty())
        return;
    // The vendor's field picks the method: x_id leads to scan_x_id and lin_bcode to
    // scan_lin_bcode. These methods can therefore not be renamed freely.
    const std::string method = "scan_" + core::vendorText("vscanfld");
    // The label is kept so that the key bound here is the one unbound later, even if the vendor
    // text changes in between.
    scanKey_ = label;
    // The key runs the method on whichever screen is active; one without it
    // lets the key go.
    rt::keyBindings().bind(label, rt::UiAction(std::function<void()>([method] {
                               rt::reportingUiErrors([method] {
                                   QWidget* active = QApplication::activeWindow();
                                   if (active && rt::objectHasMethod(active, method)) {
                                       std::vector<Value> none;
                                       rt::callObjectMethod(active, method, none);
                                   }
                               });
                           })));
}

void frm_linqel::scan_x_id()
{
    // The key stays unbound while the wand is read and the product is added, so the same key
    // cannot start a second scan inside the first.
    activate_scan(false);
    const std::string key = orders::readWand('_', xIdLength_);
    scannedKey_ = rt::toQString(key);
    // The validation reads the current catalog line, so it may run only after the key has been
    // found.
    if (orders::findCatalogKey(key))
        scan_x_id_validate();
    else
        core::messbox("_0220NQMBS");
    activate_scan(true);
}

void frm_linqel::scan_x_id_validate()
{
    rt::WorkArea& lin = rt::workAreas().at(core::kCatalogLinesArea);
    const Value pick = lin.value("lin_pick");
    // A product that cannot be ordered is passed over without a message.
    if (!pick.isLogical() || !pick.logical())
        return;
    addLineItem();
}

void frm_linqel::scan_lin_bcode()
{
    // Without a bar code column there is nothing to compare, so the method leaves before it
    // touches the key binding.
    if (barCodeLength_ == 0)
        return;
    activate_scan(false);
    scannedBarCode_ = rt::toQString(orders::readWand('+', barCodeLength_));
    scan_lin_bcode_find();
    activate_scan(true);
}

void frm_linqel::scan_lin_bcode_find()
{
    rt::WorkArea& lin = rt::workAreas().at(core::kCatalogLinesArea);
    const std::string code = rt::trimmedRight(rt::fromQString(scannedBarCode_));
    for (uint32_t r = 1; r <= lin.reccount(); ++r) {
        lin.go(r);
        if (lin.deleted())
            continue;
        const Value pick = lin.value("lin_pick");
        // The first orderable line with the code wins. A code that only matches deleted or
        // unorderable lines adds nothing.
        if (field(lin, "lin_bcode") == code && pick.isLogical() && pick.logical()) {
            addLineItem();
            // The new line has no units, so the refresh lets onRefresh enable Delete 0's.
            Refresh();
            return;
        }
    }
}

// The product of the current catalog line goes to the order's lines, as a
// tick in the products list does.
void frm_linqel::addLineItem()
{
    rt::WorkArea& lin = rt::workAreas().at(core::kCatalogLinesArea);
    // The style and colour travel in these two globals, since addlineitem takes nothing but the
    // screen as its argument. The program then looks the product up again and reloads the line
    // list itself.
    core::setGlobal("scode", lin.value("scode"));
    core::setGlobal("ccode", lin.value("ccode"));
    callProgram("addlineitem", {});
}

// ------------------------------------------------------------ options

void frm_linqel::deleteZeros()
{
    activate_scan(false);
    // The list is reloaded only when lines were removed, and the button is then set again from
    // what is left.
    if (orders::deleteZeroLines()) {
        refreshLineList();
        deleteZeros_->assignEnabled(zeroLines());
    }
    activate_scan(true);
}

void frm_linqel::sizeRuns()
{
    // The lines go to the order with its totals and header, so that the
    // stored header always matches the stored lines; a later Cancel of this
    // screen keeps what was written here.
    orders::itemtsave(false, true, true);
    orders::keepLinesAsTheyAre();
    activate_scan(false);
    core::runVendorHook("itt_edit");
    // The hook may have changed the working lines, so the list is read again before the buttons
    // are refreshed.
    refreshLineList();
    core::setGlobal("xxi", Value::numeric(0, 0));
    core::callProcedure("onkeynone");
    Refresh();
    // Bound again only after the hook has returned, so that a scan cannot add lines while the size
    // run is at work.
    activate_scan(true);
    deleteZeros_->setFocus();
}

void frm_linqel::cancel()
{
    activate_scan(false);
    // The question comes only when lines have changed. An answer other than 6 keeps the screen
    // open and gives the wand its key back.
    if (core::globalFlag("saveitemt") && core::messbox("_0220NYD7F") != 6) {
        activate_scan(true);
        return;
    }
    // Set before Release, so that the outcome is in place by the time the screen closes.
    core::setGlobal("oc", Value::numeric(2, 0));
    Release();
}

// ------------------------------------------------------------ layout

void frm_linqel::resizeEvent(QResizeEvent* e)
{
    frm_base::resizeEvent(e);
    // A resize can arrive before the controls exist, for instance from the constructor's own
    // resize.
    if (!base_)
        return;
    base_->setGeometry(0, 0, width(), height());
    rt::reportingUiErrors([this] { Resize(); });
}

void frm_linqel::showEvent(QShowEvent* e)
{
    frm_base::showEvent(e);
    // Placing the screen centred undoes a maximised state set before.
    if (!(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frm_linqel::Resize()
{
    // Holds painting back for the whole pass, so that the many moves show as one change.
    rt::PaintLock lock(this);
    if (base_->width() == 0)
        return;
    // The options strip keeps its place at the bottom right.
    options_->move(std::max(0, base_->width() - options_->width() - kCatalogMargin),
                   std::max(0, base_->height() - kOptionsSpace + (kOptionsSpace - options_->height()) / 2));
    // Gathers the present sizes for the layout. The options strip was moved first because its top
    // is one of the inputs.
    CatalogPlaces p;
    p.container = base_->size();
    p.vertical = vertical_->geometry();
    p.horizontal = horizontal_->geometry();
    p.treeSplitter = treeSplitter_->geometry();
    p.logo = logo_->size();
    p.labelHeight = catalogs_->height();
    p.searchHeight = search_->height();
    p.gridHeight = grid_->height();
    p.availabilityLabelHeight = availabilityLabel_->height();
    p.optionsTop = options_->y();
    const CatalogLayout l = layOutCatalog(p);
    // When the sizes give no usable layout, the other controls keep their present places.
    if (!l.valid)
        return;
    vertical_->setGeometry(l.vertical);
    horizontal_->setGeometry(l.horizontal);
    treeSplitter_->setGeometry(l.treeSplitter);
    logo_->setGeometry(l.logo);
    catalogs_->setGeometry(l.label);
    search_->setGeometry(l.search);
    tree_->setGeometry(l.tree);
    products_->setGeometry(l.products);
    productsCaption_->setGeometry(l.productsCaption);
    grid_->setGeometry(l.grid);
    // The label is moved and not resized; it keeps the size it was given when it was made, as does
    // the prompt box below.
    availabilityLabel_->move(l.availabilityLabel.topLeft());
    lineItems_->setGeometry(l.lineItems);
    lineItemsCaption_->setGeometry(l.lineItemsCaption);
    prompt_->move(l.prompt.topLeft());
    imageBox_->setGeometry(l.picture);
    // Leaves one pixel on each side for the border of the box: a box of 200 by 150 gives a picture
    // of 198 by 148. The lower limit of 0 prevents negative sizes in a very small box.
    picture_->setGeometry(1, 1, std::max(0, l.picture.width() - 2), std::max(0, l.picture.height() - 2));
    // The lists fill their panes below the caption strips.
    for (QFrame* f : {products_, lineItems_})
        if (QWidget* iface = lists::interfaceIn(*f))
            iface->setGeometry(1, kCatalogCaptionHeight, std::max(0, f->width() - 2),
                               std::max(0, f->height() - kCatalogCaptionHeight - 1));
}

void frm_linqel::reposition()
{
    const std::string screen = mainwindow::windowKey("LineItemScreen");
    // A stored size comes first and the size of the main window serves when none was stored. If
    // the key exists but its values cannot be used, the screen keeps the size it has.
    if (reg_->keyExists(rt::toQString(screen))) {
        int height = 0, width = 0;
        // Both numbers are needed and must be above 0, so a half-written entry changes nothing.
        if (readNumber(*reg_, screen, "Height", height) && readNumber(*reg_, screen, "Width", width) && width > 0 &&
            height > 0) {
            resize(width, height);
            base_->setGeometry(0, 0, width, height);
        }
    } else if (QMainWindow* frame = core::desktopFrame()) {
        resize(frame->size());
        base_->setGeometry(0, 0, frame->width(), frame->height());
    }
    struct Saved {
        rt::SplitterBar* bar;
        const char* key;
        const char* name;
    };
    for (const Saved& s :
         {Saved{vertical_, "VerticalLineSplitter", "Left"}, Saved{horizontal_, "HorizontalLineSplitter", "Top"},
          Saved{treeSplitter_, "HorizontalLineTreeViewSplitter", "Top"}}) {
        int place = 0;
        // A splitter without a stored place stays where createControls put it.
        if (!readNumber(*reg_, mainwindow::windowKey(s.key), s.name, place))
            continue;
        s.bar->setAnchored(false);
        s.bar->setPosition(place);
        s.bar->setAnchored(true);
    }
}

void frm_linqel::savepositions()
{
    // The key and value names must stay the same as those reposition reads, or the saved places
    // are not found again.
    const auto write = [this](const char* sub, const std::vector<std::pair<const char*, int>>& values) {
        const QString key = rt::toQString(mainwindow::windowKey(sub));
        // A key that cannot be opened costs only its own values; the other groups are still
        // written.
        if (reg_->openKey(key) != 0)
            return;
        for (const auto& [name, v] : values)
            reg_->setValue(key, QString::fromLatin1(name), QString::number(v));
    };
    write("LineItemScreen", {{"Height", height()}, {"Width", width()}});
    write("VerticalLineSplitter", {{"Left", vertical_->left()}});
    write("HorizontalLineSplitter", {{"Top", horizontal_->top()}});
    write("HorizontalLineTreeViewSplitter", {{"Top", treeSplitter_->top()}});
    mainwindow::windowSettings().sync();
}

} // namespace kw::editions::qel
