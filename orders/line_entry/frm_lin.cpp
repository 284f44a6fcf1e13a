/*
 * Shows the working lines of the current order and lets the user open, delete, scan and resize
 * them. The rows come from the global array xxitems, and the global xxi holds the chosen row
 * counted from 1, with 0 for none. An action changes the working lines, has the array built again
 * by rebuildList and calls Refresh, which fills the list box from it. Scanning is switched off
 * while an action runs and on again after it. OK and Cancel both end in close, which leaves the
 * result in oc for the caller.
 */
#include "orders/line_entry/frm_lin.h"

#include "classes/base_controls/txt_base.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_calls.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "lists/built/list_definition.h"
#include "orders/availability/availability_marks.h"
#include "orders/line_entry/line_entry.h"
#include "orders/line_entry/line_steps.h"
#include "orders/working_lines/line_save.h"
#include "orders/working_lines/line_table.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cctype>
#include <cstdlib>
#include <functional>

namespace kw::orders {

using rt::Value;

namespace {

int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }
int wholeGlobal(const char* name) { return whole(core::globalValue(name)); }

// One file per vendor path, so the tick of the prompt box is remembered for each separately.
std::string promptFile() { return core::vc_id_path() + "\\yylin"; }

// The prompt box's stored state; ticked when the vendor has none yet.
int storedPrompt()
{
    try {
        for (const auto& [name, v] : rt::loadMemoryFile(promptFile()))
            if (rt::memoryNameMatches(name, "lin_prmpt"))
                return whole(v) == 0 ? 0 : 1;
    } catch (const rt::RuntimeError&) {
    }
    return 1;
}

rt::WorkArea& itt() { return workingLines(); }

// The raw text of a size cell: its first character is the mark.
std::string cellText(rt::WorkArea& w, const std::string& name)
{
    // Callers get an empty cell at the end of the table or for a field it does not have, which
    // they count as no quantity.
    if (w.eof() || w.table().fieldIndex(name) < 0)
        return {};
    const Value v = w.value(name);
    return v.isCharacter() ? v.text() : std::string();
}

// Blank at the end of the table or for an absent field, so a caller can compare the result without
// testing first.
std::string field(rt::WorkArea& w, const char* name)
{
    if (w.eof() || w.table().fieldIndex(name) < 0)
        return {};
    return textOf(w.value(name));
}
double number(rt::WorkArea& w, const char* name)
{
    if (w.eof() || w.table().fieldIndex(name) < 0)
        return 0;
    const Value v = w.value(name);
    return v.isNumber() ? v.number() : 0;
}

// Tells whether any item row has no units, stopping at the first one found. The caller's position
// in the working lines is put back afterwards.
bool zeroLines()
{
    rt::WorkArea& w = itt();
    const uint32_t at = w.recno();
    const bool atEnd = w.eof();
    bool any = false;
    for (w.goTop(); !w.eof() && !any; w.skip(1))
        any = field(w, "zord") == kItemRow && number(w, "nztu") == 0;
    // An empty table or a position past the last row cannot be reached with go, so these cases
    // return to the end.
    if (atEnd || at == 0 || at > w.reccount())
        w.goEof();
    else
        w.go(at);
    return any;
}

void releaseCurrentControl() { core::programRuntime().globals.release("ocurrentcontrol"); }

} // namespace

frm_lin::frm_lin(QWidget* parent) : frm_base(parent)
{
    setObjectName("frm_lin");
    setCaption("Line Items");
    setCaption_id("_SAP0HAN6E");
    resize(640, 440);
}

void frm_lin::createControls()
{
    auto* grid = new QGridLayout(this);
    title_ = new QLineEdit(this);
    title_->setObjectName("txt_xxi_title");
    title_->setReadOnly(true);
    grid->addWidget(title_, 0, 0, 1, 4);
    list_ = new QListWidget(this);
    list_->setObjectName("lst_xxi");
    // The list's rows and its heading line up in columns.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    list_->setFont(fixed);
    title_->setFont(fixed);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refilling the list changes its current row too; without the filling_ test that would
        // overwrite xxi before onRefresh reads it. The box counts from 0 and xxi from 1, so box
        // row 2 is stored as 3.
        if (!filling_ && row >= 0)
            core::setGlobal("xxi", Value::numeric(row + 1, 0));
    });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this] { rt::reportingUiErrors([this] { chooseRow(list_->currentRow() + 1); }); });
    grid->addWidget(list_, 1, 0, 1, 4);
    const auto box = [this](const char* name, const char* source) {
        auto* t = new classes::txt_base(this, name);
        // The totals are bound to globals, so they follow the order's values and cannot be typed
        // into.
        t->setControlSource(QString::fromLatin1(source));
        t->setReadOnly(true);
        t->setTabStop(false);
        return t;
    };
    lines_ = box("txt_noi", "m.noi");
    units_ = box("txt_o_nounits", "m.o_nounits");
    price_ = box("txt_o_price", "m.o_price");
    auto* totals = new QHBoxLayout;
    for (auto [caption, t] : {std::pair{"Lines", lines_}, std::pair{"Units", units_}, std::pair{"Price $", price_}}) {
        totals->addWidget(new QLabel(QString::fromLatin1(caption), this));
        totals->addWidget(t);
    }
    grid->addLayout(totals, 2, 0, 1, 4);
    prompt_ = new QCheckBox(this);
    prompt_->setObjectName("chkPrompt");
    prompt_->setText(
        classes::mnemonicText(classes::captionByKey("_SAR0HHG8O", "\\<Prompt for size scale when adding line items")));
    grid->addWidget(prompt_, 3, 0, 1, 4);
    const auto button = [this](const char* name, const char* caption, const char* key, std::function<void()> fn) {
        auto* b = new classes::cmd_base(this);
        b->setObjectName(name);
        b->setCaption(QString::fromLatin1(caption));
        if (key)
            b->setCaption_id(QString::fromLatin1(key));
        b->setInstanceClick(std::move(fn));
        b->setFixedSize(110, 30);
        return b;
    };
    deleteZeros_ = button("Cmd_Del_Zeros", "\\<Delete 0's", "_SAQ0G24SR", [this] { deleteZeros(); });
    sizeRuns_ = button("Cmd_Size_Runs", "Size \\<Runs", "_SAQ0G3U21", [this] { sizeRuns(); });
    auto* okButton = button("Cmd_oc_ok", "\\<OK", "_SAP15PBBL", [this] { ok(); });
    auto* cancelButton = button("Cmd_oc_cancel", "\\<Cancel", "_SAP15HBZ2", [this] { cancel(); });
    // OK and Cancel as the standard buttons are: Enter and Escape.
    okButton->setDefault(true);
    cancelButton->setCancel(true);
    grid->addWidget(deleteZeros_, 4, 0);
    grid->addWidget(sizeRuns_, 4, 1);
    grid->addWidget(okButton, 4, 2);
    grid->addWidget(cancelButton, 4, 3);
}

bool frm_lin::onInit(std::vector<rt::Value>& args)
{
    // A refusal by the base form ends here, before a menu has been pushed that would need popping.
    if (!frm_base::onInit(args))
        return false;
    core::callProcedure("pushmnuclr", {Value::logical(true)});
    // Counted because load_ven_specific pushes another; onRelease pops exactly as many as were
    // pushed.
    ++menusPushed_;
    if (core::hasProcedure("wait_omp"))
        core::callProcedure("wait_omp");
    rebuildList();
    if (!arrayId_.isEmpty())
        lists::openarray(rt::fromQString(arrayId_));
    // The heading is read only after the list has been built and its definition opened;
    // load_ven_specific keeps the same order.
    title_->setText(rt::toQString(core::globalText("arr_prompt")).trimmed());
    core::clearWait();
    core::setGlobal("madearray", Value::logical(false));
    core::setGlobal("src", Value::numeric(1, 0));
    core::setGlobal("xxi", Value::numeric(0, 0));
    prompt_->setChecked(storedPrompt() == 1);
    setCaption(
        rt::toQString(classes::captionByKey("_02F148P80", "Line Items - ") + textOf(core::globalValue("nxname"))));
    activate_scan(true);
    rt::WorkAreas& areas = rt::workAreas();
    if (areas.used(core::kCatalogLinesArea)) {
        const rt::TableFile& lin = areas.at(core::kCatalogLinesArea).table();
        const int key = lin.fieldIndex("x_id"), code = lin.fieldIndex("lin_bcode");
        // The scan routines read as many characters as the field is wide. Without an x_id field
        // the preset length stays, while a missing lin_bcode gives 0, which switches bar code
        // scanning off.
        xIdLength_ = key >= 0 ? lin.fieldDef(key).width : xIdLength_;
        barCodeLength_ = code >= 0 ? lin.fieldDef(code).width : 0;
    }
    return true;
}

void frm_lin::onRefresh()
{
    frm_base::onRefresh();
    core::setmess("_01U0T5GQ4");
    filling_ = true;
    list_->clear();
    const Value items = core::globalValue("xxitems");
    if (items.isArray()) {
        const rt::ArrayValue& a = *items.arrayRef();
        for (int r = 1; r <= a.rows(); ++r) {
            const Value& text = a.at(r, a.twoDimensional() ? 1 : 0);
            // An entry that is not text still gets an empty row, so that list rows and array rows
            // keep the same numbers.
            list_->addItem(text.isCharacter() ? rt::toQString(text.text()) : QString());
        }
    }
    const int at = wholeGlobal("xxi");
    // With 5 rows, xxi 3 selects box row 2, while 0 or 6 selects none.
    list_->setCurrentRow(at >= 1 && at <= list_->count() ? at - 1 : -1);
    filling_ = false;
    // Worked out afresh at each refresh, so the button is enabled only while a line without units
    // exists.
    deleteZeros_->assignEnabled(zeroLines());
}

void frm_lin::onRelease()
{
    // The key actions hold this form's pointer and must be unbound before the form goes.
    activate_scan(false);
    activate_delete(false);
    for (; menusPushed_ > 0; --menusPushed_)
        rt::Runtime::current().menus().popMenu();
    // The prompt box's state for the next run, per vendor.
    try {
        rt::saveMemoryFile(promptFile(), {{"lin_prmpt", Value::numeric(prompt_->isChecked() ? 1 : 0, 0)}});
    } catch (const rt::RuntimeError&) {
    }
    frm_base::onRelease();
}

void frm_lin::rebuildList()
{
    if (!arrayId_.isEmpty())
        core::callProcedure("makearray", {Value::character(rt::fromQString(arrayId_))});
}

// Binds the vendor's scan key to the method named by vscanfld: the value x_id leads to scan_x_id,
// and lin_bcode to scan_lin_bcode. The name is looked up when the key is pressed, so renaming one
// of those methods breaks scanning without a compile error.
void frm_lin::activate_scan(bool on)
{
    const std::string label = core::vendorText("vscan");
    const std::string method = "scan_" + core::vendorText("vscanfld");
    if (!on) {
        // Unbinds the key that was really bound, not the vendor's present label. Switching off
        // twice does no harm.
        if (!scanKey_.empty())
            rt::keyBindings().unbind(scanKey_);
        scanKey_.clear();
        return;
    }
    if (label.empty())
        return;
    scanKey_ = label;
    rt::keyBindings().bind(label, rt::UiAction(std::function<void()>([this, method] {
                               rt::reportingUiErrors([this, method] {
                                   QMetaObject::invokeMethod(this, method.c_str(), Qt::DirectConnection);
                               });
                           })));
}

// DEL belongs to this form only while the list has the focus; the event filter switches it with
// each focus change.
void frm_lin::activate_delete(bool on)
{
    if (on)
        rt::keyBindings().bind(
            "DEL", rt::UiAction(std::function<void()>([this] { rt::reportingUiErrors([this] { delete_item(); }); })));
    else
        rt::keyBindings().unbind("DEL");
}

void frm_lin::scan_x_id()
{
    // Off while the wand is read, so that the scan key cannot start a second scan inside this one.
    activate_scan(false);
    const std::string key = readWand('_', xIdLength_);
    scannedKey_ = rt::toQString(key);
    if (findCatalogKey(key))
        scan_x_id_validate();
    else
        core::messbox("_0220NQMBS");
    activate_scan(true);
}

void frm_lin::scan_lin_bcode()
{
    // Without a field width there is no length to read.
    if (barCodeLength_ == 0)
        return;
    activate_scan(false);
    scannedBarCode_ = rt::toQString(readWand('+', barCodeLength_));
    scan_lin_bcode_find();
    activate_scan(true);
}

// Marks the chosen line deleted after a question. The first test returns before any key is
// unbound, so nothing has to be restored on that path.
void frm_lin::delete_item()
{
    const int row = wholeGlobal("xxi");
    if (row == 0 || wholeGlobal("noi") == 0)
        return;
    activate_scan(false);
    activate_delete(false);
    const Value items = core::globalValue("xxitems");
    // Column 2 of xxitems holds the line's record number. A row outside the array or a narrower
    // array gives 0, and then nothing is asked or deleted.
    const int record = items.isArray() && row <= items.arrayRef()->rows() && items.arrayRef()->cols() >= 2
                           ? whole(items.arrayRef()->at(row, 2))
                           : 0;
    rt::WorkArea& w = selectWorkingLines();
    if (record >= 1 && static_cast<uint32_t>(record) <= w.reccount())
        w.go(static_cast<uint32_t>(record));
    if (record > 0 && core::messbox("_0220NU6FF") == 6) {
        core::setGlobal("oc", Value::numeric(1, 0));
        w.setDeleted(true);
        w.flush();
        // Makes cancel ask before the screen is left.
        core::setGlobal("saveitemt", Value::logical(true));
        // The totals come before Refresh, so the boxes below the list show the order without this
        // line.
        core::callProcedure("ordertotal");
        rebuildList();
        // The old number would now name another line: after row 3 of 5 is deleted, the former row
        // 4 stands at 3.
        core::setGlobal("xxi", Value::numeric(0, 0));
        Refresh();
    }
    activate_scan(true);
    activate_delete(true);
}

// Opens the size form on the line behind a list row. A list without a current row passes -1 + 1 =
// 0, which the first test turns away.
void frm_lin::chooseRow(int row)
{
    if (wholeGlobal("noi") <= 0 || row < 1)
        return;
    activate_scan(false);
    const Value items = core::globalValue("xxitems");
    if (items.isArray() && row <= items.arrayRef()->rows() && items.arrayRef()->cols() >= 3) {
        // Column 3 holds the line's i_id; the line is found by this key and not by its place in
        // the list.
        const std::string key = textOf(items.arrayRef()->at(row, 3));
        rt::WorkArea& w = selectWorkingLines();
        for (w.goTop(); !w.eof(); w.skip(1))
            if (field(w, "i_id") == key)
                break;
        // At the end no line has the key, so no form opens, but the list is still rebuilt.
        if (!w.eof())
            core::callProcedure("DO_FORM", {Value::character(sizeForm()), Value::character("LISTBOX")});
        rebuildList();
        // Set again after the form and the rebuild, so the same row is current when the list is
        // refilled.
        core::setGlobal("xxi", Value::numeric(row, 0));
    }
    activate_scan(true);
    Refresh();
}

void frm_lin::deleteZeros()
{
    activate_scan(false);
    // Only a true result calls for a rebuild; otherwise the chosen row stays as it is.
    if (deleteZeroLines()) {
        rebuildList();
        core::setGlobal("xxi", Value::numeric(0, 0));
        Refresh();
    }
    activate_scan(true);
}

void frm_lin::sizeRuns()
{
    // The lines go to the order first, with its totals and header, so that
    // the stored header always matches the stored lines; a later Cancel of
    // this screen keeps what was written here.
    itemtsave(false, true, true);
    keepLinesAsTheyAre();
    activate_scan(false);
    core::runVendorHook("itt_edit");
    // The hook may have changed the lines, so the rows are built again and the old choice is
    // dropped.
    rebuildList();
    core::setGlobal("xxi", Value::numeric(0, 0));
    core::callProcedure("onkeynone");
    Refresh();
    activate_scan(true);
    deleteZeros_->setFocus();
}

void frm_lin::ok()
{
    releaseCurrentControl();
    // The scan key goes before the form is released, since its action calls into the form.
    activate_scan(false);
    close(1);
}

void frm_lin::cancel()
{
    releaseCurrentControl();
    activate_scan(false);
    // Asks only when saveitemt says lines were changed. Any answer but 6 keeps the screen open,
    // and scanning is switched on again.
    if (core::globalFlag("saveitemt") && core::messbox("_0220NYD7F") != 6) {
        activate_scan(true);
        return;
    }
    close(2);
}

void frm_lin::close(int oc)
{
    // Set before Release so the result is there once the form is gone: 1 from OK, 2 from Cancel.
    core::setGlobal("oc", Value::numeric(oc, 0));
    Release();
}

std::string frm_lin::sizeForm() const { return "xxSiz" + core::vendorText("v_id"); }

// Fills the sizes of the current working line from another line of the same size scale that is
// marked ok2all. When there is none, the size form is opened to have them entered. The new line
// must be current on entry; it is made current again at the end, along with the work area selected
// before.
void frm_lin::addnewsize()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    rt::WorkArea& w = selectWorkingLines();
    const uint32_t line = w.recno();
    const std::string key = field(w, "i_id"), scale = field(w, "z_id");
    const int sizes = sizesOfRow(w);
    uint32_t source = 0;
    for (w.goTop(); !w.eof() && source == 0; w.skip(1))
        if (field(w, "z_id") == scale && field(w, "i_id") != key && !w.eof() && w.table().fieldIndex("ok2all") >= 0 &&
            w.value("ok2all").isLogical() && w.value("ok2all").logical())
            source = w.recno();
    if (source == 0) {
        w.go(line);
        core::callProcedure("DO_FORM", {Value::character(sizeForm()), Value::character("ADDING")});
    } else {
        w.go(source);
        std::vector<std::string> copied;
        // All cells are read before going back, because the table has only one current row and the
        // target is in the same table.
        for (int i = 1; i <= sizes; ++i)
            copied.push_back(cellText(w, sizeCell(i)));
        w.go(line);
        const std::string noSize = textOf(core::vendorField("vnosize"));
        double units = 0;
        for (int i = 1; i <= sizes; ++i) {
            const std::string cell = cellText(w, sizeCell(i));
            // A cell that starts with the vendor's no-size text is left untouched and adds no
            // units. When the vendor has no such text, no cell is skipped.
            if (!noSize.empty() && cell.rfind(noSize, 0) == 0)
                continue;
            const std::string& from = copied[static_cast<size_t>(i - 1)];
            // The first character is the mark, so "X12" gives 12; an empty cell or a mark alone
            // gives 0. Size 1 sits at index 0 of the copy.
            const long long quantity = from.size() > 1 ? std::atoll(from.c_str() + 1) : 0;
            units += static_cast<double>(quantity);
            // The bare quantity is stored before avcell is asked for the mark, then written again
            // behind it. For quantity 12 and mark X the cell holds "12", then "X12"; for 0 it is
            // empty, then "X".
            w.replace(sizeCell(i), Value::character(quantity ? std::to_string(quantity) : std::string()));
            const std::string mark = avcell(i);
            w.replace(sizeCell(i), Value::character(mark + (quantity ? std::to_string(quantity) : std::string())));
        }
        // Only sizes written above count: 4, 6 and 0 make 10 units, and at a uprice of 2.5 nztp
        // becomes 25.
        w.replace("nztu", Value::numeric(units, 0));
        w.replace("nztp", Value::numeric(units * number(w, "uprice")));
        const std::string check = "xxVsz" + core::vendorText("v_id");
        // A vendor without a check program has its quantities accepted. A rejected line opens the
        // size form for correction.
        const bool accepted = !core::hasProgram(check) || core::callProcedure(check).logical();
        if (!accepted)
            core::callProcedure("DO_FORM", {Value::character(sizeForm()), Value::character("LISTBOX")});
        // Comes after the form, so corrections made there are in the totals.
        core::callProcedure("ordertotal");
    }
    areas.select(was);
    if (line >= 1 && line <= w.reccount())
        w.go(line);
}

// Clears the ok2all mark on the working lines and drops the globals whose names begin with cf.
// Until a line is marked again, addnewsize finds no source and opens the size form.
void frm_lin::makeok2allfalse()
{
    rt::Globals& g = core::programRuntime().globals;
    g.releaseLike("cf*", false, rt::Globals::ReleaseRange::Everything);
    rt::WorkArea& w = itt();
    const uint32_t at = w.recno();
    const bool atEnd = w.eof();
    if (w.table().fieldIndex("ok2all") >= 0)
        for (uint32_t r = 1; r <= w.reccount(); ++r) {
            w.go(r);
            w.replace("ok2all", Value::logical(false));
        }
    if (atEnd || at == 0 || at > w.reccount())
        w.goEof();
    else
        w.go(at);
}

// Prepares the globals the style and color entry works with: list ids, prompts, the season and
// collection shown in the titles, and the embroidery placement flag. The two entry lists are built
// last, once the season has decided which one a_tagsc names.
void frm_lin::load_ven_specific()
{
    core::callProcedure("pushmnuclr", {Value::logical(true)});
    ++menusPushed_;
    const std::string season = core::globalText("oxseason");
    const std::string trimmedSeason = textOf(Value::character(season));
    const bool atOnce = trimmedSeason == "AT1C";
    const auto set = [](const char* name, const Value& v) { core::setGlobal(name, v); };
    const auto text = [](const std::string& t) { return Value::character(t); };
    set("a_tagsc", text(atOnce || textOf(core::globalValue("oxg_id")) == "*" ? "_ROT3VEHX3" : "_RO50YMHRQ"));
    set("a_scode", text("_RP40PKF4I"));
    set("a_ccode", text("_RO40Z1D8T"));
    for (const char* name : {"oxtagsc", "cxtagsc", "scode_old"})
        set(name, text(""));
    rt::Globals& g = core::programRuntime().globals;
    // Declared only when missing, so values they already hold survive.
    for (const char* name : {"lttagsc", "ltccode"})
        if (!g.exists(name))
            g.declarePublic(name);
    set("va_id", text("_RO40MZDWH"));
    core::callProcedure("makearray", {text("_RO40MZDWH")});
    lists::openarray("_RO40MZDWH");
    std::string prompt = core::globalText("arr_prompt");
    // For a prompt of spaces only, the search finds nothing and adding one wraps round to 0, so
    // the whole text is erased.
    prompt.erase(prompt.find_last_not_of(' ') + 1);
    set("xxi_prompt", text(prompt));
    set("madearray", Value::logical(false));
    set("src", Value::numeric(1, 0));
    set("xxi", Value::numeric(0, 0));
    set("s_prompt", text("Style Code"));
    set("stprompt", text("Style Code"));
    set("c_prompt", text("Color Code"));
    set("coprompt", text("Color Code"));
    set("f2prompt", text(" - F2 (list)"));
    set("scprompt", text("Style/Colors"));

    // The season and collection the order is written for.
    seasonName_.clear();
    collectionName_.clear();
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    if (!atOnce) {
        // Joined from the season as it stands, not from the trimmed copy used for the AT1C test.
        const Value key = text(season + core::globalText("oxg_id") + core::globalText("oxworm"));
        const auto column = [&key](int c) {
            return rt::toQString(
                textOf(core::callProcedure("findcodnm2", {Value::character("xxseasons"), key, Value::numeric(c, 0)})));
        };
        // Without the season array both names stay empty and the titles get no suffix.
        if (core::globalValue("xxseasons").isArray()) {
            seasonName_ = column(3);
            collectionName_ = column(11);
        }
    } else {
        constexpr int kSeasonsArea = 72;
        core::xxopen(kSeasonsArea);
        if (areas.used(kSeasonsArea)) {
            rt::WorkArea& sea = areas.at(kSeasonsArea);
            const std::string worm = textOf(core::globalValue("oxworm"));
            for (uint32_t r = 1; r <= sea.reccount(); ++r) {
                sea.go(r);
                // The first row that is not deleted, has type 1 and season AT1C and carries the
                // order's oxworm gives the name. No collection is looked up on this path.
                if (!sea.deleted() && textOf(sea.value("gtype")) == "1" && textOf(sea.value("gseason")) == "AT1C" &&
                    textOf(sea.value("sea_worm")) == worm) {
                    seasonName_ = rt::toQString(textOf(sea.value("gnames")));
                    break;
                }
            }
        }
    }
    // Each name that was found adds its own part: Spring and Golf give "Style/Colors - Spring -
    // Golf", while Spring alone gives "Style/Colors - Spring".
    std::string suffix;
    if (!seasonName_.isEmpty())
        suffix += " - " + rt::fromQString(seasonName_);
    if (!collectionName_.isEmpty())
        suffix += " - " + rt::fromQString(collectionName_);
    set("bttagsc_p", text("Style/Colors" + suffix));
    set("ltscode", text("Style" + suffix));

    // Whether lines of the order's sales channel get default embroidery
    // placement codes.
    const bool codesOpen = areas.used(core::kCodesArea);
    if (!codesOpen)
        core::xxopen(core::kCodesArea);
    // Stays false unless the channel has a DPS row whose codetf is true; the first matching row
    // decides, even when it says false.
    bool placement = false;
    if (areas.used(core::kCodesArea)) {
        rt::WorkArea& cdv = areas.at(core::kCodesArea);
        const std::string channel = rt::upperAscii(textOf(core::globalValue("oxsalestyp")));
        for (uint32_t r = 1; r <= cdv.reccount(); ++r) {
            cdv.go(r);
            if (!cdv.deleted() && rt::upperAscii(textOf(cdv.value("codetype"))) == "DPS" &&
                rt::upperAscii(textOf(cdv.value("codecode"))) == channel) {
                const Value v = cdv.value("codetf");
                placement = v.isLogical() && v.logical();
                break;
            }
        }
        if (!codesOpen)
            areas.close(core::kCodesArea);
    }
    set("gl_sales_channel_does_default_embroidery_placement", Value::logical(placement));
    core::callProcedure("makearray", {core::globalValue("a_scode")});
    core::callProcedure("makearray", {core::globalValue("a_tagsc")});
    // The table opens above may have changed the selected area, so the caller's is put back.
    areas.select(was);
    core::clearWait();
}

bool frm_lin::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == list_) {
        if (e->type() == QEvent::FocusIn) {
            activate_delete(true);
            // Entering a list with nothing chosen selects its first row, so DEL and Enter have a
            // line to work on.
            if (wholeGlobal("xxi") == 0 && list_->count() > 0) {
                core::setGlobal("xxi", Value::numeric(1, 0));
                list_->setCurrentRow(0);
            }
        } else if (e->type() == QEvent::FocusOut) {
            activate_delete(false);
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                rt::reportingUiErrors([this] { chooseRow(list_->currentRow() + 1); });
                // Consumed, so Enter in the list opens the line and does not go on to OK, the
                // default button.
                return true;
            }
        }
    }
    return frm_base::eventFilter(watched, e);
}

} // namespace kw::orders
