/*
 * Runs a product-list screen on top of the global array xxitems, which the list view shows and
 * whose product count is mirrored in nrecords_. Products arrive from the catalog button, the
 * search box or the wand; each path finds the product and hands it to a method of the subclass,
 * which adds it. Changes to the array are followed by Requery for the list view and Refresh for
 * the caption, count and buttons. Deleting saved lists only marks their rows, and onDestroy packs
 * the table. Steps that move between work areas restore the selected one through KeepSelected.
 */
#include "lists/product_list/frm_lst.h"

#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "lists/array_listview/xxlistview.h"
#include "lists/built/list_build.h"
#include "lists/built/list_forms.h"
#include "lists/list_forms/list_values.h"
#include "lists/tagging/current_list.h"
#include "runtime/os/paths.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/key_label.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>

#include <algorithm>

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kItems = "xxitems";
constexpr const char* kAvailFlag = "gnAvailFromProdForm";
constexpr const char* kCatalogList = "_S550NZQ4S";
constexpr const char* kCatalogArray = "xxpickii1p";
constexpr int kSearchArea = 99;
constexpr int kYesNoSecondDefault = 4 + 256;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
// The built-list convention: column 1 the text, 2 the record number, 3 the key.
constexpr int kKeyColumn = 3;

int box(const std::string& text, int type, const std::string& title)
{
    return rt::ui().showMessageBox({text, type, title, 0});
}

// A missing field gives width 0, which scan_lin_bcode takes as a sign that there are no bar codes
// to read.
int fieldWidth(rt::WorkArea& a, const char* name)
{
    const int f = a.fieldIndex(name);
    return f >= 0 ? a.table().fieldDef(f).width : 0;
}

// Keeps the selected work area across a step.
struct KeepSelected {
    // Restoring in the destructor covers early returns and exceptions as well as the normal end of
    // the block.
    int area = rt::workAreas().selected();
    ~KeepSelected() { rt::workAreas().select(area); }
};

} // namespace

frm_lst::frm_lst(QWidget* parent) : classes::frm_base(parent) { resize(640, 460); }

frm_lst::~frm_lst()
{
    // The key binding belongs to the runtime, not to the form, so it has to be removed here if it
    // is still set. Without a current runtime there is no binding table left to ask.
    if (scanKeyBound_ && rt::Runtime::currentOrNull())
        rt::keyBindings().unbind(scanKey_);
}

bool frm_lst::ask(const std::string& text, const std::string& title)
{
    return box(text, kYesNoSecondDefault + 32, title) == rt::answer::Yes;
}

bool frm_lst::onLoad()
{
    if (!classes::frm_base::onLoad())
        return false;
    rt::WorkAreas& areas = rt::workAreas();
    // Areas left open under these aliases are closed first, so the open below finds its alias
    // free.
    for (const char* alias : {"yln", "yylinesherlock"})
        if (const int n = areas.areaOf(alias))
            areas.close(n);
    // The product search's table, when the vendor has one.
    std::string folder = rt::trimmed(core::globalText("avc_path"));
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    const std::string search = folder + "yylinesherlock.dbf";
    if (const std::optional<std::string> native = rt::resolveExisting(search)) {
        KeepSelected keep;
        rt::WorkArea& yln = areas.open(kSearchArea, *native, "yln");
        yln.indexOn(rt::fromQString(indexTag_), "ylntag");
    }
    buildItems();
    return true;
}

// Makes a control whose C++ class is unknown here, by calling the routine of that name with this
// form as argument. The signal is therefore connected through the meta-object by its signature
// text. rowMethod must be spelled as Qt normalizes it, such as "tag_list_item(int)", and be known
// to the meta-object (Q_INVOKABLE or a slot); a renamed method fails only at run time, with the
// error below.
QWidget* frm_lst::placeByClass(const char* className, const char* name, const char* rowMethod)
{
    auto* control = qobject_cast<QWidget*>(rt::toQObject(core::callProcedure(className, {rt::objectValue(this)})));
    if (!control)
        throw rt::RuntimeError(rt::err::DataTypeMismatch, std::string(className) + " did not make a control.");
    control->setObjectName(QString::fromLatin1(name));
    const int signal = control->metaObject()->indexOfSignal("listItemTagged(int)");
    const int method = metaObject()->indexOfMethod(rowMethod);
    if (signal < 0 || method < 0 ||
        !connect(control, control->metaObject()->method(signal), this, metaObject()->method(method)))
        throw rt::RuntimeError(rt::err::DataTypeMismatch,
                               std::string(className) + " does not hand over its tagged rows.");
    return control;
}

void frm_lst::buildItems()
{
    // The checks after this call cover a definition that leaves no array under xxitems; the form
    // then goes on without touching it.
    const ListDefinition d = makearray(rt::fromQString(itemArrayId_));
    rt::Globals& g = listGlobals();
    if (!g.exists(kItems) || !g.get(kItems).isArray())
        return;
    rt::ArrayValue& items = g.array(kItems);
    const Value count = core::globalValue(d.count);
    // With a count of 0 the array still has a first row for the list view to show. Its columns
    // from 2 on are blanked so that no leftover record number or key stands in them; column 1
    // stays as makearray left it.
    if ((count.isNumber() && count.number() == 0) && items.rows() >= 1 && items.twoDimensional())
        for (int c = 2; c <= items.cols(); ++c)
            items.at(1, c) = Value::character(" ");
}

void frm_lst::createControls()
{
    list_ = new xxlistview(this, "Xxlistview1");
    list_->setRowSource(QString::fromLatin1(kItems));
    list_->setGeometry(12, 40, 616, 300);
    count_ = new classes::txt_gen_noedit(this, "txt_noitems");
    count_->setGeometry(560, 348, 68, 22);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto button = [this](const char* name, const char* caption, int x, int y, int w) {
        auto* b = new classes::cmd_base(this, name);
        b->setCaption(QString::fromLatin1(caption));
        b->setGeometry(x, y, w, 30);
        return b;
    };
    // The search box and the catalog button report tagged rows through the same signal but to
    // different methods, since their row numbers refer to different arrays.
    search_ = placeByClass("cnt_line_search", "Cnt_line_search1", "search_tag_list_item(int)");
    search_->setGeometry(180, 348, 370, 30);
    viewAll_ = qobject_cast<classes::cmd_base*>(placeByClass("cmd_long_bar", "Cmd_long_bar1", "tag_list_item(int)"));
    if (!viewAll_)
        throw rt::RuntimeError(rt::err::DataTypeMismatch, "cmd_long_bar did not make a button.");
    viewAll_->setCaption(QStringLiteral("\\<View All Products"));
    // The catalog list is built at vendor set-up, not by the button.
    viewAll_->setProperty("array_id", QString::fromLatin1(kCatalogList));
    viewAll_->setProperty("make_array_init", false);
    viewAll_->setGeometry(12, 348, 160, 30);
    open_ = button("cmd_open", "L\\<oad Saved List(s)", 12, 384, 150);
    delete_ = button("cmd_delete", "\\<Delete Saved List(s)", 166, 384, 150);
    save_ = button("cmd_save", "\\<Save List", 320, 384, 100);
    send_ = button("cmd_send", "\\<Forward List", 424, 384, 100);
    availability_ = button("cmd_pa", "Show Product \\<Availability", 12, 420, 200);
    clear_ = new classes::cmd_oc_cancel(this);
    clear_->setObjectName(QStringLiteral("cmd_clear"));
    clear_->setCaption(QStringLiteral("Cl\\<ear List"));
    clear_->setCaption_id(QStringLiteral("_0580MKEEA"));
    clear_->setGeometry(528, 384, 100, 30);
    clear_->setCancel(false); // Escape closes the screen, it never clears the list
    close_ = new classes::cmd_oc_cancel(this);
    close_->setObjectName(QStringLiteral("cmd_close"));
    close_->setCaption(QStringLiteral("\\<Close"));
    close_->setCaption_id(QStringLiteral("_0580MKIVB"));
    close_->setGeometry(528, 420, 100, 30);

    // The clicks call the form's methods directly; savedListsChosen, listNamed and the other
    // virtual steps inside them are where a subclass joins in.
    open_->setInstanceClick([this] { loadSavedLists(); });
    delete_->setInstanceClick([this] { deleteSavedLists(); });
    save_->setInstanceClick([this] { saveList(); });
    send_->setInstanceClick([this] { forwardList(); });
    availability_->setInstanceClick([this] { showProductAvailability(); });
    clear_->setInstanceClick([this] { clearList(); });
    close_->setInstanceClick([this] { closeList(); });
}

bool frm_lst::onInit(std::vector<Value>& args)
{
    if (!classes::frm_base::onInit(args))
        return false;
    // The buttons that need products keep what their field rights said.
    rights_[0] = save_->isEnabled();
    // The order is save, clear, forward, availability; onRefresh reads the entries by the same
    // numbers. They must be taken before the first onRefresh disables the buttons of an empty
    // list, or that state would be kept as a missing right.
    rights_[1] = clear_->isEnabled();
    rights_[2] = send_->isEnabled();
    rights_[3] = availability_->isEnabled();
    // Raised while the form lives; onDestroy sets it back to false.
    listGlobals().setPublic(kAvailFlag, Value::logical(true));
    activate_scan(true);
    // The key lengths follow the widths of the open catalog table and replace values set earlier
    // through the properties. When the area is not open, those earlier values stay.
    if (rt::WorkArea* lin = rt::workAreas().find(core::kCatalogLinesArea)) {
        xIdLength_ = fieldWidth(*lin, "x_id");
        barcodeLength_ = fieldWidth(*lin, "lin_bcode");
    }
    return true;
}

void frm_lst::onActivate()
{
    classes::frm_base::onActivate();
    rt::ui().setStatus("Product Lists...");
}

void frm_lst::onRefresh()
{
    classes::frm_base::onRefresh();
    QString caption = QStringLiteral("Product Lists");
    // A list named SPRING with changes reads "Product Lists - SPRING - MODIFIED". An unnamed list
    // shows no MODIFIED, even when it was changed.
    if (!listName_.trimmed().isEmpty()) {
        caption += QStringLiteral(" - ") + listName_.trimmed();
        if (modified_)
            caption += QStringLiteral(" - MODIFIED");
    }
    setCaption(caption);
    count_->setValue(Value::numeric(nrecords_, 0));
    const bool products = nrecords_ > 0;
    // A button needs both its right and at least one product, so adding products cannot enable a
    // button the user has no right to.
    save_->assignEnabled(rights_[0] && products);
    clear_->assignEnabled(rights_[1] && products);
    send_->assignEnabled(rights_[2] && products);
    availability_->assignEnabled(rights_[3] && products);
}

void frm_lst::activate_scan(bool on)
{
    KeepSelected keep;
    const std::string key = rt::trimmed(core::vendorText("vscan"));
    // The old binding goes first, whatever is asked, so repeated calls leave at most one key bound
    // and a changed vendor setting does not leave the former key active.
    if (scanKeyBound_) {
        rt::keyBindings().unbind(scanKey_);
        scanKeyBound_ = false;
    }
    if (!on || key.empty())
        return;
    try {
        scanKey_ = rt::normalizeKeyLabel(key);
    } catch (const rt::RuntimeError&) {
        return; // a vendor setting that names no key maps nothing
    }
    const std::string kind = rt::trimmed(core::vendorText("vscanfld"));
    // The binding can outlive the form, so the action holds a guarded pointer and does nothing
    // once the form is gone. The field kind is copied when the key is bound; a new vscanfld counts
    // from the next activate_scan(true). A kind other than the two below does nothing.
    QPointer<frm_lst> self(this);
    rt::keyBindings().bind(scanKey_, rt::UiAction(std::function<void()>([self, kind] {
                               if (!self)
                                   return;
                               const std::string lower = rt::fromQString(rt::toQString(kind).toLower());
                               if (lower == "lin_bcode")
                                   self->scan_lin_bcode();
                               else if (lower == "x_id")
                                   self->scan_x_id();
                           })));
    scanKeyBound_ = true;
}

std::string frm_lst::readWand(char first, int length)
{
    // The scan key itself was used up by the binding, so its character is put back by the caller.
    // For length 4 and first '+', three keys are read: 1, 2 and 3 give "+123", and one more read
    // takes the Enter. A key that does not come within its second leaves a zero byte in its place,
    // so the screen can wait up to four seconds here.
    std::string value(1, first);
    for (int i = 1; i < length; ++i) {
        const int code = rt::ui().inkey(1.0);
        value += static_cast<char>(code > 0 && code < 256 ? code : 0);
    }
    (void)rt::ui().inkey(1.0); // the wand's Enter
    return rt::fromQString(rt::toQString(value).toUpper());
}

void frm_lst::scan_lin_bcode()
{
    if (barcodeLength_ == 0)
        return;
    // The scan key is unbound while the wand is read, so the same character inside the bar code
    // counts as data and does not start a second scan. It is bound again after the product has
    // been handled.
    activate_scan(false);
    scanBarcodeValue_ = rt::toQString(readWand('+', barcodeLength_));
    scan_lin_bcode_find();
    activate_scan(true);
}

void frm_lst::scan_x_id()
{
    activate_scan(false);
    scanXIdValue_ = rt::toQString(readWand('_', xIdLength_));
    {
        KeepSelected keep;
        rt::workAreas().select(core::kCatalogLinesArea);
        core::setorderto("x_id");
        rt::WorkArea& lin = rt::workAreas().at(core::kCatalogLinesArea);
        // The validation runs inside the block because it relies on the catalog lines being
        // selected and standing on the found record; KeepSelected moves back afterwards.
        if (lin.seek(Value::character(rt::fromQString(scanXIdValue_))))
            scan_x_id_validate();
        else
            box("That barcode is not in the product database.", kExclamation, "Barcode Check");
    }
    activate_scan(true);
}

void frm_lst::delete_item()
{
    if (nrecords_ == 0)
        return;
    if (!ask("Remove this product?", "Product Lists"))
        return;
    const int row = list_->listIndex();
    rt::Globals& g = listGlobals();
    if (row >= 1 && g.exists(kItems) && g.get(kItems).isArray()) {
        // The rows below move up one; the array is shortened below.
        rt::ArrayValue& items = g.array(kItems);
        const int cols = std::max(1, items.cols());
        // Deleting row 1 of 3 copies row 2 to 1 and row 3 to 2, leaving row 3 twice; the
        // redimension below then cuts the array to two rows. The loop stops before the last row
        // because it reads r + 1.
        for (int r = row; r < items.rows(); ++r)
            for (int c = 1; c <= cols; ++c)
                arrayCell(items, r, c) = arrayCell(items, r + 1, c);
    }
    modified_ = true;
    --nrecords_;
    // The last product is not cut away, which would leave an array without rows; the array is
    // built anew with its blank row instead.
    if (nrecords_ == 0) {
        buildItems();
    } else {
        callRoutine("openarray", {Value::character(rt::fromQString(itemArrayId_))});
        rt::ArrayValue& items = g.array(kItems);
        items.redimension(items.rows() - 1, items.cols());
        // The global count of the array has to follow nrecords_, as other list code reads the
        // length from there.
        setGlobalValue(currentCountName(), Value::numeric(nrecords_, 0));
    }
    list_->Requery();
    Refresh();
}

// Asks when there are products and the list either has no name or was changed. Three products in
// an unnamed list are asked about even with modified_ false. No goes on without saving; there is
// no way to cancel the caller's step from here.
void frm_lst::offerToSave()
{
    if (nrecords_ > 0 && (listName_.trimmed().isEmpty() || modified_) &&
        ask("The list has been modified. Save Changes?", "Save Changes"))
        saveList();
}

void frm_lst::closeList()
{
    // Saving comes before Release, while the form and its array are still there for the save
    // dialog and listNamed.
    offerToSave();
    activate_scan(false);
    Release();
}

void frm_lst::saveList()
{
    makearray(rt::fromQString(saveListArrayId_));
    rt::DoFormOptions o;
    o.args = {Value::character(rt::fromQString(listName_))};
    // The dialog answers through this global, which is read and released at once so that a later
    // save cannot pick up an old name. An empty answer keeps the present name and skips listNamed.
    o.toVar = "lcsavedlistname";
    core::programRuntime().forms.doForm("xxlsvxxx", std::move(o));
    const Value name = core::globalValue("lcsavedlistname");
    listGlobals().release("lcsavedlistname");
    if (name.isCharacter() && !rt::trimmed(name.text()).empty()) {
        listName_ = rt::toQString(rt::trimmed(name.text()));
        listNamed();
    }
    Refresh();
}

void frm_lst::clearList()
{
    if (!ask("Clear List?", "Clear?"))
        return;
    // The offer must come before buildItems and the cleared name, since saving needs both the
    // products and the name.
    offerToSave();
    buildItems();
    modified_ = false;
    listName_.clear();
    listRepName_.clear();
    listCpu_.clear();
    list_->Requery();
    // Set before Refresh, which takes the count shown and the enabled buttons from it.
    nrecords_ = 0;
    Refresh();
}

void frm_lst::loadSavedLists()
{
    makearray(rt::fromQString(saveListArrayId_));
    TagListCall call;
    call.id = rt::fromQString(saveListArrayId_);
    call.caption = "Load a Saved Product List";
    tag_xxx(call);
    // Called whether or not the user confirmed; the subclass has to look at oc itself.
    savedListsChosen();
    Refresh();
}

void frm_lst::deleteSavedLists()
{
    const ListDefinition d = makearray(rt::fromQString(saveListArrayId_));
    TagListCall call;
    call.id = d.id.empty() ? rt::fromQString(saveListArrayId_) : d.id;
    call.caption = "Delete Saved Product Lists";
    call.okCaption = "\\<Delete";
    tag_xxx(call);
    // Only 1 in the global oc counts as confirmed; a missing or non-numeric value ends the step
    // with nothing deleted.
    const Value oc = core::globalValue("oc");
    if (!(oc.isNumber() && oc.number() == 1))
        return;
    if (!ask("Delete tagged product lists, are you sure?", "Delete?"))
        return;
    // Every row of each tagged name goes; the table is packed when the form closes.
    std::vector<std::string> names;
    const Marker m = currentMarker();
    rt::ArrayValue& saved = listArray(d.name);
    for (int r = 1; r <= saved.rows(); ++r) {
        // Column 1 of the saved-lists array carries the tag marker and column 2 the list name.
        // Names are trimmed here and again in the table loop, so padding does not hide a match;
        // upper and lower case must agree.
        const Value& first = arrayCell(saved, r, 1);
        if (first.isCharacter() && isTagged(first.text(), m))
            names.push_back(rt::trimmed(valueText(arrayCell(saved, r, 2))));
    }
    {
        KeepSelected keep;
        core::xxopen(core::kProductListsArea);
        rt::WorkArea& pls = rt::workAreas().at(core::kProductListsArea);
        const int nameField = pls.fieldIndex("vln_name");
        // A saved list has one table row per product, so the loop goes through the whole table
        // instead of stopping at the first match. Setting the mark does not renumber records,
        // which keeps the loop by record number valid; packing here would not.
        for (uint32_t r = 1; r <= pls.reccount(); ++r) {
            pls.go(r);
            const Value v = pls.value(nameField);
            if (!pls.deleted() && v.isCharacter() &&
                std::find(names.begin(), names.end(), rt::trimmed(v.text())) != names.end())
                pls.setDeleted(true);
        }
        pls.flush();
    }
    box("Product lists deleted.", kInformation, "Deleted");
}

void frm_lst::forwardList()
{
    // Unsaved changes stop the forwarding, and the focus goes to the Save button as the next step.
    if (modified_) {
        box("This list must be saved before it can be forwarded.", kExclamation, "Forward List");
        save_->setFocus();
        return;
    }
    makearray(rt::fromQString(repArrayId_));
    TagListCall call;
    call.id = rt::fromQString(repArrayId_);
    call.caption = "Forward List";
    tag_xxx(call);
    representativesChosen();
    Refresh();
}

void frm_lst::tag_list_item(int row)
{
    // The product is sought by its key, the catalog list's key column.
    rt::ArrayValue& catalog = listArray(kCatalogArray);
    const Value key = arrayCell(catalog, row, kKeyColumn);
    // From here on the catalog lines area stays selected until the method ends, so Add_Line_Item
    // also runs with the found product's record current.
    KeepSelected keep;
    rt::workAreas().select(core::kCatalogLinesArea);
    core::setorderto("x_id");
    rt::WorkArea& lin = rt::workAreas().at(core::kCatalogLinesArea);
    // A key that is not in the catalog leaves the globals, the descriptions and the list as they
    // were.
    if (!lin.seek(key))
        return;
    // These globals hand the product over to Add_Line_Item. A field the table does not have is
    // skipped, and its global keeps its former value.
    for (const char* name : {"x_id", "spcode", "prdsil", "itype", "stcode", "stnames", "tmcode", "tmnames"})
        if (lin.fieldIndex(name) >= 0)
            setGlobalValue(name, lin.value(name));
    struct Description {
        const char* container;
        const char* codes;
        const char* code;
        int column;
    };
    // Each code named here must also be among the fields copied to globals above, because the
    // lookup takes it from the global of that name.
    const Description descriptions[] = {{"cntLeague", "xxLeagues", "spcode", 1},
                                        {"cntProdSil", "xxPrdSils", "prdsil", 2},
                                        {"cntIType", "xxItmTypes", "itype", 3}};
    for (const Description& d : descriptions) {
        QWidget* holder = findChild<QWidget*>(QString::fromLatin1(d.container));
        QObject* box = holder ? holder->findChild<QObject*>(QStringLiteral("txt_Desc")) : nullptr;
        // A screen without this container, or without a txt_Desc in it, goes without the
        // description.
        if (!box)
            continue;
        const Value text = callRoutine(
            "findcodnm2", {Value::character(d.codes), core::globalValue(d.code), Value::numeric(d.column, 0)});
        box->setProperty("text", rt::toQString(rt::trimmed(text.isCharacter() ? text.text() : "")));
    }
    refresh_form();
    Add_Line_Item();
}

void frm_lst::keyPressEvent(QKeyEvent* e)
{
    // Delete removes a product only while the list has the focus; elsewhere the key goes on to the
    // base form. Errors are reported inside the handler, since exceptions must not pass through
    // Qt's event loop.
    if (e->key() == Qt::Key_Delete && list_->hasFocus()) {
        rt::reportingUiErrors([this] { delete_item(); });
        return;
    }
    classes::frm_base::keyPressEvent(e);
}

void frm_lst::onDestroy()
{
    // The flag keeps a second call from packing the table again; the base class is still called
    // each time. The pack is what finally removes the rows marked by deleteSavedLists.
    if (!destroyed_) {
        destroyed_ = true;
        {
            KeepSelected keep;
            core::xxopen(core::kProductListsArea);
            rt::workAreas().at(core::kProductListsArea).pack();
        }
        listGlobals().setPublic(kAvailFlag, Value::logical(false));
        activate_scan(false);
    }
    classes::frm_base::onDestroy();
}

} // namespace kw::lists
