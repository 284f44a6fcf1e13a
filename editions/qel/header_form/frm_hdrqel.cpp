/*
 * Lays out the order header screen and connects its controls to the edition's programs. The
 * controls are bound to global "m." values, which the programs work on too, so a change made by a
 * program shows only after a refresh. createControls builds the areas and registers the controls
 * that depend on a rule; onInit then records which of them the user has a right to, and onRefresh
 * combines that right with headerEnabled. The code and date pickers apply their own rule in the
 * same way when they are refreshed. Save, Refresh and Cancel are sent as words to xxHsvQel, while
 * dates and dependent values go to the entries of xxHsdQel.
 */
#include "editions/qel/header_form/frm_hdrqel.h"

#include "classes/app_controls/area_controls.h"
#include "classes/app_controls/text_families.h"
#include "classes/base_controls/chk_base.h"
#include "classes/base_controls/lbl_base.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "classes/pickers/cnt_pick_date_day_variants.h"
#include "classes/pickers/picker_focus.h"
#include "classes/pickers/picker_screen.h"
#include "core/errors/error_log.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "editions/qel/form_parts/form_parts.h"
#include "editions/qel/header_form/header_programs.h"
#include "editions/qel/header_form/header_texts.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kDates = "xxHsdQel";

// An entry of an edition program, run by name.
Value runEntry(const char* program, const char* entry, std::vector<Value> args)
{
    // The entry is looked up inside the named program, so another program may have an entry of the
    // same name. A missing entry raises an error instead of being skipped.
    core::ProgramRuntime& r = core::programRuntime();
    const rt::ProcedureFn* fn = r.registry.findIn(program, entry);
    if (!fn)
        rt::throwNotAvailable(std::string("The entry ") + entry + " of " + program);
    rt::ProcedureCall call(r.interpreter.evaluator(), std::move(args), {});
    return (*fn)(call);
}

// Calls an entry of the dates program with a single word that tells it which control or event is
// meant, such as GETADDVALS with CANCEL.
void dates(const char* entry, const char* word) { runEntry(kDates, entry, {Value::character(word)}); }

// True for text made only of spaces and for the empty date, whose day number is 0. A value of
// another type, including a date with time, is never blank here.
bool blank(const Value& v)
{
    return (v.isCharacter() && rt::trimmed(v.text()).empty()) || (v.isDate() && v.julianDay() == 0);
}

// A code picker of the header: after a pick the screen's function, then
// the program's dependent values; its lookup button (and code box, unless
// it never takes a typed code) follow the key's rule at each refresh.
class HeaderCodePicker : public classes::cnt_pick_code_desc_ord {
public:
    HeaderCodePicker(QWidget* parent, const char* key, bool codeRuled)
        : cnt_pick_code_desc_ord(parent), key_(key), codeRuled_(codeRuled)
    {
        // The picker's after-pick step is replaced by afterPick, which calls the screen's function
        // itself.
        setAdditionalValues([this] { return afterPick(); });
    }
    void onRefresh() override
    {
        cnt_pick_code_desc_ord::onRefresh();
        // isEnabled() is the picker's own state, which this method leaves unchanged. Only the
        // inner button and box are switched, so a later refresh can turn them on again when the
        // rule allows it.
        const bool on = isEnabled() && headerEnabled(key_);
        lookupButton()->setEnabled(on);
        // With codeRuled_ false the box stays off whatever the rule says, and the code can come
        // only from the list.
        codeBox()->setEnabled(codeRuled_ && on);
    }

private:
    bool afterPick()
    {
        if (!classes::screenAdditionalValues(this))
            return false;
        // A list pointer of 0 means that no list row stands behind the code, so the program is not
        // asked for dependent values and only the controls are brought up to date.
        if (listPointer() == 0) {
            onRefresh();
            return true;
        }
        // The picker's key is also its word for the program.
        dates("GETADDVALS", key_);
        return true;
    }
    // Only the pointer is kept, so the text must outlive the picker. The callers pass string
    // literals from the design tables.
    const char* key_;
    bool codeRuled_;
};

// A date picker of the header: an accepted date and the focus entering run
// the program with the picker's word; every picker but the start date is
// refreshed after.
class HeaderDatePicker : public classes::cnt_pick_date_day_ord {
public:
    HeaderDatePicker(QWidget* parent, const char* key, const char* word)
        : cnt_pick_date_day_ord(parent), key_(key), word_(word)
    {
        setAdditionalValues([this] {
            // The screen's function comes first, so the program's entry runs after it.
            classes::screenAdditionalValues(this);
            after("GETADDVALS");
            return true;
        });
        setAdditionalDescriptions([this] { after("GETADDDESC"); });
        // The focus watcher calls back into this picker. It is deleted in the destructor, so it
        // does not outlast the picker's own members.
        entering_ = new classes::PickerFocus(this, [this] { after("GOTFOCUS"); }, {});
    }
    ~HeaderDatePicker() override { delete entering_; }
    void onRefresh() override
    {
        cnt_pick_date_day_ord::onRefresh();
        const bool on = isEnabled() && headerEnabled(key_);
        dateBox()->setEnabled(on);
        // The date box and its button always change together, so a date that may not be typed
        // cannot be picked either.
        pickButton()->setEnabled(on);
    }

private:
    void after(const char* entry)
    {
        // The program may change the bound date, so it has to run before the box is redrawn.
        dates(entry, word_);
        // Made into a string so that the texts are compared and not the two pointers.
        if (std::string(word_) != "START") {
            dateBox()->onRefresh();
            // Refreshing the whole picker also applies the key's rule again, because the new dates
            // may have changed it.
            onRefresh();
        }
    }
    const char* key_;
    const char* word_;
    classes::PickerFocus* entering_ = nullptr;
};

// The P.O. box: leaving it asks again whether the list's P.O. may be added.
class PoBox : public classes::txt_ord_edit {
public:
    PoBox(QWidget* parent, std::function<void()> after) : txt_ord_edit(parent), after_(std::move(after)) {}
    bool onValid() override
    {
        // The base check runs first and its answer is the one returned. The callback runs even
        // when the entry is refused.
        const bool ok = txt_ord_edit::onValid();
        after_();
        return ok;
    }

private:
    // Called each time the box is validated. It captures the form, which is also the parent of the
    // box.
    std::function<void()> after_;
};

classes::txt_base* textBox(QWidget* parent, const char* name, const char* source, int width, bool edit)
{
    // The cast gives both branches a common type; without it the two different pointer types could
    // not meet in one conditional expression.
    classes::txt_base* t = edit ? static_cast<classes::txt_base*>(new classes::txt_ord_edit(parent))
                                : new classes::txt_ord_display(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setControlSource(QString::fromLatin1(source));
    // A width of 0 sets no limit, as for the order number and the order date, which are only
    // displayed.
    if (width > 0)
        t->setMaxLength(width);
    if (edit)
        upperCaseInput(t);
    return t;
}

// A display box that is not asked for field rights and takes no focus.
classes::txt_base* shownOnly(QWidget* parent, const char* name, const char* source)
{
    auto* t = new classes::txt_ord_display(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setControlSource(QString::fromLatin1(source));
    t->setReadOnly(true);
    t->setTabStop(false);
    t->setMaxLength(20);
    return t;
}

classes::chk_base* checkBox(QWidget* parent, const char* name, const char* caption, const char* value)
{
    auto* c = new classes::chk_base(parent, name);
    c->setCaption(QString::fromLatin1(caption));
    // Check boxes take the bare name of the value, whereas the text boxes take a source with the
    // "m." prefix.
    c->setMemvarname(QString::fromLatin1(value));
    c->setTruevalue(Value::logical(true));
    c->setFalsevalue(Value::logical(false));
    return c;
}

QPlainTextEdit* addressText(QWidget* parent, const char* name)
{
    auto* e = new classes::edt_ord_display(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Read-only, but enabled so that a long address can be scrolled.
    e->setEnabled(true);
    e->setReadOnly(true);
    e->setMinimumHeight(120);
    return e;
}

// The fixed settings of one code picker. The key has two uses: it names the rule asked of
// headerEnabled, and it is the word sent with GETADDVALS after a pick. Renaming a key therefore
// affects both.
struct CodePickerDesign {
    const char* name;
    const char* key;
    const char* caption;
    const char* title;
    const char* listId;
    const char* array;
    const char* source;
    bool gotFocus;
    const char* listView;
};

constexpr CodePickerDesign kOrderType = {"Cnt_oxOrdType", "ORDERTYPE", "Order \\<Type", "Order Types", "_3DY0MNSQ9",
                                         "xxordtypes", "m.oxOtpCode", false, ""};
constexpr CodePickerDesign kShipVia = {"cntShipVia", "SHIPVIA", "Ship \\<Via", "Ship Via", "_3DY0MNSPE",
                                       "xxShipVias", "m.oxShipVia", true, "GENERIC36CODENAME"};
constexpr CodePickerDesign kPrograms = {"cntPrograms", "HDRPROGRAMS", "Pro\\<grams", "Programs", "_3GD0K8WDW",
                                        "xxProgs", "m.oxspid", true, "xxProgs"};
constexpr CodePickerDesign kProductList = {"Cnt_Pick_A_List", "PICKALIST", "Pick a L\\<ist", "Product Lists",
                                           "_3DY0MNSR2", "xxprdlists", "m.oxvln_name", true, ""};

// Turns a design into a picker. The lists are asked for at init for each picker made here, and on
// focus only where the design says so. Placing the result in a layout is left to the caller.
HeaderCodePicker* codePicker(QWidget* parent, const CodePickerDesign& d, bool codeRuled)
{
    auto* p = new HeaderCodePicker(parent, d.key, codeRuled);
    p->setObjectName(QString::fromLatin1(d.name));
    p->setProperty("array_id", QString::fromLatin1(d.listId));
    p->setProperty("array_name", QString::fromLatin1(d.array));
    p->setProperty("picklist_title", QString::fromLatin1(d.title));
    p->setProperty("make_array_init", true);
    p->setProperty("make_array_gotfocus", d.gotFocus);
    p->setProperty("listviewname", QString::fromLatin1(d.listView));
    p->setCodeSource(QString::fromLatin1(d.source));
    p->lookupButton()->setCaption(QString::fromLatin1(d.caption));
    p->lookupButton()->setFixedWidth(110);
    return p;
}

// The picker's boxes laid out again, with room for what the form adds.
QGridLayout* regrid(classes::cnt_pick_code_desc_ord* p)
{
    // Qt does not let a widget take a second layout while it still has one, so the old one must go
    // first. Deleting a layout does not delete its widgets; they stay children of the picker and
    // are placed again below.
    delete p->layout();
    auto* g = new QGridLayout(p);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->addWidget(p->lookupButton(), 0, 0);
    g->addWidget(p->codeBox(), 0, 1);
    // The description spans columns 2 and 3, and the stretches 2, 3 and 2 give it five sevenths of
    // the spare width. Rows from 1 down are free for the caller.
    g->addWidget(p->descriptionBox(), 0, 2, 1, 2);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(2, 3);
    g->setColumnStretch(3, 2);
    return g;
}

} // namespace

frm_hdrqel::frm_hdrqel(QWidget* parent) : classes::frm_hdr(parent)
{
    setObjectName(QStringLiteral("xxhdrqel"));
    setCaption(QStringLiteral("Header"));
    resize(1000, 700);
}

QString frm_hdrqel::appostro(const QString& text) const
{
    // The full name is needed: inside this class a plain appostro would find the member itself and
    // not the free function.
    return rt::toQString(::kw::editions::qel::appostro(rt::fromQString(text)));
}

bool frm_hdrqel::onLoad()
{
    if (!classes::frm_hdr::onLoad())
        return false;
    // Both calls wait until the base has loaded, and the lookup program runs before the dates
    // program gets its LOAD word.
    runByName("xxLupQel");
    dates("GetDates", "LOAD");
    return true;
}

// The right starts as true only to fill the entry; onInit replaces it with the control's real
// state. The key pointer is kept, so it has to be a literal or live as long as the form.
void frm_hdrqel::ruleControl(QWidget* control, const char* key) { ruled_.push_back({control, key, true}); }

// Three bands share the height in the ratio 3 to 2 to 3, with a foot row below for the options and
// buttons. The members that onInit and onRefresh use without a null check, such as clearList_,
// productList_, dropShip_ and contact_, are all set here or in buildProductList.
void frm_hdrqel::createControls()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    auto* middle = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    page->addLayout(top, 3);
    page->addLayout(middle, 2);
    page->addLayout(bottom, 3);

    // Setup: number, date, order type, reference, P.O. and model order.
    QGridLayout* setup = titledArea(this, top, "shpSetup", "SETUP", 3);
    setup->addWidget(formLabel(this, "Kwanta #:"), 1, 0);
    setup->addWidget(textBox(this, "txtOxnumber", "m.oxnumber", 0, false), 1, 1);
    setup->addWidget(formLabel(this, "Date:"), 1, 2);
    setup->addWidget(textBox(this, "txtOxodate", "m.oxodate", 0, false), 1, 3);
    // The code may be typed here as well as picked, and the order type must be filled in.
    auto* orderType = codePicker(this, kOrderType, true);
    orderType->setProperty("mustfillin", true);
    setup->addWidget(orderType, 2, 0, 1, 4);
    setup->addWidget(formLabel(this, "Reference:"), 3, 0);
    setup->addWidget(textBox(this, "txtRef", "m.oxRefNum", 20, true), 3, 1, 1, 3);
    setup->addWidget(formLabel(this, "P.O. #:"), 4, 0);
    // The button is created later, in buildProductList, so the callback reads the member when it
    // runs and tolerates that it is still null.
    auto* po = new PoBox(this, [this] {
        if (addPo_)
            addPo_->setEnabled(headerEnabled("ADDLISTPO"));
    });
    po->setObjectName(QStringLiteral("txtOxponum"));
    po->setControlSource(QStringLiteral("m.oxponum"));
    po->setMaxLength(20);
    upperCaseInput(po);
    setup->addWidget(po, 4, 1, 1, 3);
    setup->addWidget(checkBox(this, "chkO_model", "\\<Model Order", "o_model"), 5, 1, 1, 3);

    // The dates the order asks for.
    QGridLayout* dateArea = titledArea(this, top, "shpDefaultDates", "DEFAULT DATES", 3);
    struct DateDesign {
        const char* name;
        const char* caption;
        const char* source;
        const char* key;
        const char* word;
    };
    // The array is gone when this method ends, but the pickers keep only the key and word
    // pointers, and these lead to string literals that last.
    const DateDesign designs[] = {{"cnt_oxSDate", "St\\<art", "m.oxSDate", "STARTDATE", "START"},
                                  {"cnt_oxCDate", "Ca\\<ncel", "m.oxCDate", "CANCELDATE", "CANCEL"},
                                  {"cntShipBy", "S\\<hip By", "m.oxShipBy", "SHIPBY", "SHIPBY"},
                                  {"cntPromise", "\\<Promise", "m.oxPromDt", "PROMISE", "PROMISE"}};
    int row = 1;
    for (const DateDesign& d : designs) {
        // Row 0 holds the title strip, so the four pickers take rows 1 to 4 in the order of the
        // table.
        auto* p = new HeaderDatePicker(this, d.key, d.word);
        p->setObjectName(QString::fromLatin1(d.name));
        p->setDateSource(QString::fromLatin1(d.source));
        p->pickButton()->setCaption(QString::fromLatin1(d.caption));
        dateArea->addWidget(p, row++, 0, 1, 4);
    }

    // Flags.
    QGridLayout* flags = titledArea(this, top, "shpFlags", "FLAGS", 2);
    auto* bulk = checkBox(this, "chkBulk", "Bulk Order", "oxBulk");
    auto* quick = checkBox(this, "chkQuickRes", "Quick Response Order", "oxQuickRes");
    flags->addWidget(bulk, 1, 0);
    flags->addWidget(quick, 2, 0);
    // Registered controls are switched in onRefresh. The pickers are not registered because they
    // ask for their own rule.
    ruleControl(bulk, "CHKBULK");
    ruleControl(quick, "CHKQUICKRES");

    // Assignments and the sales program.
    QGridLayout* assign = titledArea(this, middle, "shpAssignments", "ASSIGNMENTS", 3);
    assign->addWidget(codePicker(this, kShipVia, true), 1, 0, 1, 4);
    QGridLayout* sales = titledArea(this, middle, "shpSalesPrograms", "SALES PROGRAMS", 3);
    auto* programs = codePicker(this, kPrograms, true);
    QGridLayout* inside = regrid(programs);
    // This array and the sources below belong together by position: index 0 puts "Level:" and
    // m.oxsplevel in row 1, under the picker's own row 0. A new line needs an entry in both and a
    // higher loop limit.
    const std::pair<const char*, const char*> shown[] = {{"Level:", "txtSpLevel"},
                                                         {"Discount:", "txtspDDesc"},
                                                         {"Terms:", "txtSpTDesc"}};
    const char* sources[] = {"m.oxsplevel", "m.oxspddesc", "m.oxSpTDesc"};
    for (int i = 0; i < 3; ++i) {
        inside->addWidget(formLabel(programs, shown[i].first), i + 1, 0);
        inside->addWidget(shownOnly(programs, shown[i].second, sources[i]), i + 1, 1, 1, 3);
    }
    sales->addWidget(programs, 1, 0, 1, 4);
    QGridLayout* defaults = titledArea(this, middle, "shpCustomerDefaults", "CUSTOMER DEFAULTS", 2);
    defaults->addWidget(formLabel(this, "Last Used Sales Program:"), 1, 0);
    // The label has row 1, so the two values go into rows 2 and 3.
    int at = 2;
    for (const auto& [name, source] : {std::pair{"txtLastUsedDesc", "m.gcLastUsedDesc"},
                                       std::pair{"txtLastUsedLevel", "m.gcLastUsedLevel"}}) {
        auto* t = new classes::txt_ord_display(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setControlSource(QString::fromLatin1(source));
        t->setReadOnly(true);
        t->setMaxLength(20);
        defaults->addWidget(t, at++, 0, 1, 2);
    }

    // The product list, drop ship and contact.
    QGridLayout* list = titledArea(this, bottom, "shpSmartList", "ATTACH CUST SUBMITTED SMART LIST", 4);
    buildProductList(list);
    QGridLayout* drop = titledArea(this, bottom, "shpDropShip", "DROP SHIP", 3);
    dropShip_ = addressText(this, "edtDropShip");
    auto* dropButton = new classes::cmd_base(this, "cmdDropShip");
    dropButton->setCaption(QStringLiteral("\\<Drop Ship"));
    // The click reads dropShip_ when it happens, and openSubForm fills that box again after the
    // sub form returns.
    dropButton->setInstanceClick([this] { openSubForm("xxdrpqel", dropShip_, true); });
    drop->addWidget(dropButton, 1, 0);
    drop->addWidget(dropShip_, 2, 0, 1, 4);
    ruleControl(dropButton, "DROPSHIP");
    QGridLayout* contact = titledArea(this, bottom, "shpContact", "CONTACT", 3);
    contact_ = addressText(this, "edtContact");
    auto* contactButton = new classes::cmd_base(this, "cmdContact");
    contactButton->setCaption(QStringLiteral("C\\<ontact"));
    contactButton->setInstanceClick([this] { openSubForm("xxconqel", contact_, false); });
    contact->addWidget(contactButton, 1, 0);
    contact->addWidget(contact_, 2, 0, 1, 4);
    ruleControl(contactButton, "DROPSHIP");

    // Options and the standard buttons.
    auto* foot = new QHBoxLayout;
    page->addLayout(foot);
    QGridLayout* options = titledArea(this, foot, "shpOptions", "OPTIONS", 1);
    auto* matrix = new classes::cmd_base(this, "cmdMatrix");
    matrix->setCaption(QStringLiteral("View Pricing Matri\\<x"));
    matrix->setInstanceClick([] { runByName("xxCPRqel"); });
    options->addWidget(matrix, 1, 0);
    foot->addStretch(1);
    // Gives each standard button its object name, which onInit needs to find Cancel again, and the
    // shared minimum size.
    const auto footButton = [&](classes::cmd_base* b, const char* name) {
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(110, 34);
        foot->addWidget(b);
        return b;
    };
    auto* save = footButton(new classes::cmd_src_save(this), "Cmd_src_save");
    save->setCaption_id(QStringLiteral("_SAP15SVAJ"));
    save->setInstanceClick([this] { program("SAVE"); });
    auto* refresh = footButton(new classes::cmd_src_refresh(this), "Cmd_src_refresh");
    refresh->setCaption_id(QStringLiteral("_SAP15R6UZ"));
    refresh->setInstanceClick([this] { program("REFRESH"); });
    auto* sizeRun = footButton(new classes::cmd_base(this), "Cmd_base1");
    sizeRun->setCaption(QStringLiteral("Save - Go To Si\\<ze Run"));
    sizeRun->setInstanceClick([] { saveAndGoToSizeRun(); });
    // Cancel undoes through the program before the form closes.
    auto* cancel = footButton(new classes::cmd_base(this), "Cmd_src_cancel");
    cancel->setCaption(QStringLiteral("\\<Cancel"));
    cancel->setCaption_id(QStringLiteral("_SAP15HBZ2"));
    // The program undoes its work while the form still exists, since the form is one of its
    // arguments. The outcome is set before Release, so it is in place when the form goes.
    cancel->setInstanceClick([this] {
        program("CANCEL");
        classes::setOutcome("src", 3);
        Release();
    });
}

// Builds the area for the attached list: the picker with the submitted date, the notes and two Add
// buttons inside it, and the Clear List button below. It runs within createControls, before onInit
// reads the controls' rights.
void frm_hdrqel::buildProductList(QGridLayout* area)
{
    // The last argument keeps the code box out of the rule, so a list can be picked but its name
    // cannot be typed.
    productList_ = codePicker(this, kProductList, false);
    productList_->setProperty("mustfillin", false);
    productList_->setProperty("descriptioncolumn", 7);
    productList_->setProperty("waitwindow_column", 6);
    // The search value joins the list's name, its second name and its date with time as text, so
    // two lists that share a name but differ in date still give different values.
    productList_->setProperty("alternate_ascan_controlsource",
                              QStringLiteral("m.oxvln_name + m.oxsub_name + TTOC(m.oxsub_date)"));
    productList_->descriptionBox()->setControlSource(QStringLiteral("m.oxsub_name"));
    productList_->codeBox()->setEnabled(false);
    // The picker must be laid out again before rows 1 to 4 are added, because regrid discards the
    // previous layout.
    QGridLayout* g = regrid(productList_);
    g->setColumnStretch(1, 3); // a list's name is long
    auto* submitted = new classes::txt_ord_display(productList_);
    submitted->setObjectName(QStringLiteral("txtOxName"));
    submitted->setControlSource(QStringLiteral("m.oxsub_date"));
    g->addWidget(submitted, 1, 1, 1, 3);
    auto* notes = new classes::edt_ord_display(productList_);
    notes->setObjectName(QStringLiteral("txt_List_Notes"));
    // This box has no control source; onRefresh fills it from oxsub_note.
    notes->setEnabled(false);
    notes->setReadOnly(true);
    notes->setFocusPolicy(Qt::NoFocus);
    notes->setMaximumHeight(60);
    g->addWidget(notes, 2, 1, 1, 3);

    // The two Add buttons say what they would add when the list brings a
    // customer request date.
    const bool dated = !blank(core::globalValue("oxsub_sdat"));
    addDate_ = new classes::cmd_base(productList_, "cmd_sdate");
    addPo_ = new classes::cmd_base(productList_, "cmd_ponum");
    if (dated) {
        // DTOC turns the date into text through the evaluator; if the answer is not text, the
        // caption ends after the colon.
        const Value day = classes::evaluateForPicker("DTOC(m.oxsub_sdat)");
        addDate_->setCaption(QStringLiteral("<- Add Customer Request Date: ") +
                             rt::toQString(day.isCharacter() ? day.text() : std::string{}));
        addPo_->setCaption(QStringLiteral("<- Add P.O.#: ") +
                           rt::toQString(rt::trimmed(core::globalText("oxponum"))));
    } else {
        addDate_->setCaption(QStringLiteral("<- Add Start Date:"));
        addPo_->setCaption(QStringLiteral("<- Add P.O. #:"));
    }
    // Uses the same entry as a date picker gaining focus, but with its own word. The whole form is
    // refreshed because the program may have changed any of the dates.
    addDate_->setInstanceClick([this] {
        dates("GOTFOCUS", "LISTDATE");
        refresh_form();
    });
    addPo_->setInstanceClick([this] { addPo(); });
    g->addWidget(addDate_, 3, 1, 1, 3);
    g->addWidget(addPo_, 4, 1, 1, 3);
    ruleControl(addDate_, "PICKLISTDATE");
    ruleControl(addPo_, "ADDLISTPO");
    area->addWidget(productList_, 1, 0, 1, 6);

    // Not registered with ruleControl because it depends on whether a list is attached and not on
    // a key; onRefresh handles it separately.
    clearList_ = new classes::cmd_base(this, "Cmd_base3");
    clearList_->setCaption(QStringLiteral("Clear List"));
    clearList_->setInstanceClick([this] { clearList(); });
    area->addWidget(clearList_, 2, 0);
}

// Runs after the controls exist. The order matters: the rights are read first, then the base
// starts up, and only then may an order that was already sent have its controls switched off.
bool frm_hdrqel::onInit(std::vector<Value>& args)
{
    // The state the field rights gave the ruled controls.
    for (Ruled& r : ruled_)
        r.right = r.control->isEnabled();
    // Read before the loop below can disable the button; afterwards the right could no longer be
    // told from the order's state.
    clearListRight_ = clearList_->isEnabled();
    if (!classes::frm_hdr::onInit(args))
        return false;
    // The first argument may be missing or not be text, and both give an empty name. Text is
    // stored in lower case, so "TXTREF" becomes "txtref".
    const Value focus = args.empty() ? Value() : args[0];
    initialFocusParm_ = focus.isCharacter() ? rt::toQString(focus.text()).toLower() : QString();
    const bool unsent = core::globalFlag("o_notsent");
    // An order not yet sent gets today's date each time the header opens; a sent one keeps the
    // date it has.
    if (unsent)
        core::setGlobal("oxodate", Value::date(core::todayJulian()));
    setCaption(QStringLiteral("Header - ") + rt::toQString(rt::trimmed(core::globalText("nxname"))));
    // A sent order is for viewing. The search goes through all levels, so controls inside the
    // pickers are disabled too, and Cancel is enabled afterwards because the loop has switched it
    // off with the rest.
    if (!unsent) {
        for (QWidget* w : findChildren<QWidget*>())
            if (dynamic_cast<rt::FormControl*>(w))
                w->setEnabled(false);
        findChild<QWidget*>(QStringLiteral("Cmd_src_cancel"))->setEnabled(true);
    }
    // The first focus must land on an enabled control, and on a sent order that is Cancel.
    setInitialfocusobjectname(unsent ? QStringLiteral("Cnt_oxOrdType") : QStringLiteral("Cmd_src_cancel"));
    return true;
}

void frm_hdrqel::onRefresh()
{
    classes::frm_hdr::onRefresh();
    // The stored right is used and not isEnabled(), which would only give the result of the last
    // refresh: a control switched off once by its rule could then never come back. A control
    // without the right stays off whatever the rule says.
    for (const Ruled& r : ruled_)
        r.control->setEnabled(r.right && headerEnabled(r.key));
    // Needs three things: the right, an unsent order and an attached list. The order is tested
    // here again because the right was recorded before onInit disabled the controls.
    clearList_->setEnabled(clearListRight_ && core::globalFlag("o_notsent") &&
                           !blank(core::globalValue("oxvln_name")));
    if (auto* notes = productList_->findChild<QPlainTextEdit*>(QStringLiteral("txt_List_Notes")))
        notes->setPlainText(rt::toQString(core::globalText("oxsub_note")).trimmed());
    // The address boxes are not bound to a value, so their text is put together again at each
    // refresh.
    dropShip_->setPlainText(rt::toQString(dropShipText()));
    contact_->setPlainText(rt::toQString(contactText()));
}

// Detaches the list in three steps: empty the global values, bring the picker in line with them,
// then refresh the form so that rules and buttons follow.
void frm_hdrqel::clearList()
{
    for (const char* name : {"oxvln_name", "oxsub_name", "oxsub_note", "oxsub_po"}) {
        // Text is replaced by as many spaces as it had characters, so a name of 20 characters
        // becomes 20 spaces and the value keeps its length. A value that is not text becomes an
        // empty text.
        const Value v = core::globalValue(name);
        core::setGlobal(name, Value::character(std::string(v.isCharacter() ? v.text().size() : 0, ' ')));
    }
    // The date with time and the plain date are emptied with their own types, since the search
    // value uses TTOC on the first and the caption uses DTOC on the second.
    core::setGlobal("oxsub_date", Value::dateTime(0));
    core::setGlobal("oxsub_sdat", Value::date(0));
    // The old code is dropped first; then the row and the description are looked up again from the
    // emptied values, and only then is the picker redrawn.
    productList_->setOldcode(Value::character(""));
    productList_->find_array_row();
    productList_->get_description();
    productList_->onRefresh();
    // The boxes added inside the picker, such as the submitted date, are bound to values of their
    // own and are redrawn one by one.
    for (QWidget* w : productList_->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<rt::FormControl*>(w))
            c->onRefresh();
    // Comes last, so that Clear List sees the blank name and switches itself off, and the notes
    // box is emptied.
    onRefresh();
}

// Copies the list's P.O. number into the order and redraws only that box.
void frm_hdrqel::addPo()
{
    core::setGlobal("oxponum", core::globalValue("oxsub_po"));
    if (auto* po = findChild<classes::txt_base*>(QStringLiteral("txtOxponum")))
        po->onRefresh();
    // Switched off at once, as the number has just been added. The next refresh, or leaving the
    // P.O. box, asks the ADDLISTPO rule again.
    addPo_->setEnabled(false);
}

// Opens a sub form by name and then rebuilds only the text that belongs to it; the flag chooses
// between the drop-ship and the contact text. The rest of the header is not refreshed.
void frm_hdrqel::openSubForm(const char* form, QPlainTextEdit* text, bool dropShip)
{
    core::callProcedure("do_form", {Value::character(form)});
    text->setPlainText(rt::toQString(dropShip ? dropShipText() : contactText()));
}

// Sends the word and this form to the program, which can then read and change the form directly.
// SAVE and REFRESH leave everything to it, while CANCEL is followed by the closing steps of its
// button.
void frm_hdrqel::program(const char* word)
{
    std::vector<Value> args{Value::character(word), rt::objectValue(this)};
    runByName("xxHsvQel", args);
}

} // namespace kw::editions::qel
