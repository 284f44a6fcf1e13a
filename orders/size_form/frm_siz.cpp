/*
 * Lets the user type the quantities of one order line size by size while its units and price
 * follow. onInit reads the line, saves a copy of it when it is not being added, and builds the
 * boxes; leaving a box leads to sizevalid, which checks the cell and then redoes units and price.
 * The boxes are bound to the working line table itself, so Cancel has to write the saved copy
 * back, while the OK buttons sum once more, run ordertotal and close.
 */
#include "orders/size_form/frm_siz.h"

#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/txt_base.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/size_run/cell_validation.h"
#include "orders/size_run/entry_rules.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/value/codepage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kPerRow = 10;
constexpr const char* kBucketPrefix = "cnt_siz_bucket";

// The quantity box of a size: its entry rule on entering, the form's
// validation after the base box has stored what was typed.
class SizeBox : public classes::txt_base {
public:
    SizeBox(QWidget* parent, int size) : txt_base(parent, "txtSz"), size_(size) {}
    void onGotFocus() override
    {
        txt_base::onGotFocus();
        if (frm_siz* form = owner())
            rt::reportingUiErrors([form, this] { form->sizeEntered(size_); });
    }
    void onLostFocus() override
    {
        txt_base::onLostFocus();
        if (frm_siz* form = owner())
            rt::reportingUiErrors([form, this] { form->sizevalid(size_); });
    }

private:
    frm_siz* owner() const
    {
        // The box sits inside a bucket, so the form is found by climbing the parents. Without one
        // the answer is null and the focus handlers do only the base box's work.
        for (QObject* p = parent(); p; p = p->parent())
            if (auto* f = qobject_cast<frm_siz*>(p))
                return f;
        return nullptr;
    }
    int size_;
};

rt::WorkArea& lines() { return workingLines(); }

double numberOf(rt::WorkArea& itt, const std::string& field)
{
    // A missing field, a pointer past the last row or a value that is not a number counts as zero,
    // so callers can calculate without testing first.
    if (itt.eof() || itt.table().fieldIndex(field) < 0)
        return 0;
    const Value v = itt.value(field);
    return v.isNumber() ? v.number() : 0;
}

// The quantity of a cell: the number after its mark.
double quantityOf(rt::WorkArea& itt, int size)
{
    const std::string field = sizeCell(size);
    if (itt.eof() || itt.table().fieldIndex(field) < 0)
        return 0;
    const Value v = itt.value(field);
    // The first character is the mark and is dropped: a blank mark followed by 12 gives 12, while
    // an empty cell or a lone mark gives 0.
    const std::string text = v.isCharacter() && v.text().size() > 1 ? v.text().substr(1) : std::string();
    return std::atof(text.c_str());
}

void put(rt::WorkArea& itt, const std::string& field, const Value& v)
{
    // A field the table lacks, or no current row, makes this a silent no-op, so callers may write
    // optional fields such as ok2all without asking.
    if (!itt.eof() && itt.table().fieldIndex(field) >= 0)
        itt.replace(field, v);
}

void bindMessage(const char* label, const char* key)
{
    // Copied into a string that the action owns, since the key is pressed long after this call has
    // returned.
    const std::string message = key;
    rt::keyBindings().bind(label, rt::UiAction(std::function<void()>([message] { core::messbox(message); })));
}

std::string vendorMark(const char* name)
{
    const rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->table().fieldIndex(name) < 0)
        return {};
    return textOf(core::vendorField(name));
}

} // namespace

cnt_siz_bucket::cnt_siz_bucket(int size, QWidget* parent) : QWidget(parent)
{
    // The object name carries the size number: bucket() finds the control by it and size() reads
    // the number back out of it.
    setObjectName(QString::fromLatin1(kBucketPrefix) + QString::number(size));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(1);
    lbl_ = new classes::lbl_black(this);
    lbl_->setObjectName("lbl");
    lbl_->setAlignment(Qt::AlignCenter);
    sz_ = new SizeBox(this, size);
    sz_->setControlSource(QStringLiteral("itt.") + rt::toQString(sizeCell(size)));
    wz_ = new classes::txt_base(this, "txtWz");
    wz_->setControlSource(QStringLiteral("itt.wz") + QString::number(size));
    wz_->setReadOnly(true);
    wz_->setTabStop(false);
    for (QWidget* w : {static_cast<QWidget*>(lbl_), static_cast<QWidget*>(sz_), static_cast<QWidget*>(wz_)}) {
        w->setFixedWidth(52);
        column->addWidget(w);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// 14 is the length of the name prefix, so cnt_siz_bucket12 gives 12. A change of the prefix must
// change this number too.
int cnt_siz_bucket::size() const { return objectName().mid(14).toInt(); }

frm_siz::frm_siz(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName("frm_siz");
    setCaption("Choose Sizes");
    setKeyDiscipline(true);
    setMovable(true);
    resize(620, 260);
}

void frm_siz::createControls()
{
    auto* layout = new QVBoxLayout(this);
    cells_ = new QGridLayout;
    cells_->setSpacing(2);
    // The column after the ten used ones takes the spare width, which keeps the boxes packed to
    // the left.
    cells_->setColumnStretch(kPerRow, 1);
    layout->addLayout(cells_);
    layout->addStretch(1);
    auto* totals = new QHBoxLayout;
    // Makes a label and a read-only box outside the tab order, bound to a field of the line. The
    // boxes show what addunits and addprice store and are refreshed by hand after each write.
    const auto box = [this, totals](const char* name, const char* source, const char* caption) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        auto* t = new classes::txt_base(this, name);
        t->setControlSource(QString::fromLatin1(source));
        t->setReadOnly(true);
        t->setTabStop(false);
        t->setFixedWidth(90);
        totals->addWidget(label);
        totals->addWidget(t);
        return t;
    };
    units_ = box("txtNzTu", "itt.nztu", "Units");
    unitPrice_ = box("txtUPrice", "itt.uprice", "Unit price");
    price_ = box("txtNzTp", "itt.nztp", "Price $");
    totals->addStretch(1);
    layout->addLayout(totals);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok_ = new classes::cmd_base(this);
    ok_->setObjectName("Cmd_oc_ok1");
    ok_->setCaption("\\<OK To Size Run");
    ok_->setInstanceClick([this] { okToSizeRun(); });
    ok_->setDefault(true); // Enter, as the standard OK
    // One button with two roles: onInit sets its caption by mode, and thirdButton chooses the
    // action by adding_ at the moment of the click.
    third_ = new classes::cmd_base(this);
    third_->setObjectName("Cmd_oc_cancel1");
    third_->setCaption("\\<Cancel");
    third_->setInstanceClick([this] { thirdButton(); });
    for (auto* b : {ok_, third_}) {
        b->setFixedSize(130, 30);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
}

cnt_siz_bucket* frm_siz::bucket(int size) const
{
    return findChild<cnt_siz_bucket*>(QString::fromLatin1(kBucketPrefix) + QString::number(size));
}

bool frm_siz::onInit(std::vector<rt::Value>& args)
{
    core::callProcedure("itt_public", {Value::logical(true)});
    const std::string mode = !args.empty() && args[0].isCharacter() ? textOf(args[0]) : std::string();
    std::string upper = mode;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Letter case does not matter; another text, or no argument at all, means that an existing
    // line is edited.
    adding_ = upper == "ADDING";
    rt::WorkArea& itt = lines();
    // Zero when there is no current row or no znums field; every box is then disabled further
    // down.
    sizes_ = static_cast<int>(numberOf(itt, "znums"));
    if (adding_) {
        third_->setCaption(rt::toQString(classes::captionByKey("_SAS0J11SB", "OK To \\<All")));
    } else {
        third_->setCaption(rt::toQString(classes::captionByKey("_SAP15HBZ2", "\\<Cancel")));
        third_->setCancel(true); // Escape only while it is Cancel, never OK To All
        rt::Globals& g = core::programRuntime().globals;
        // The copy for Cancel: each size cell goes into a global named cf plus the cell's field
        // name, followed by the units, price and unit price. It must be taken before anything is
        // typed, and thirdButton reads the same names back.
        for (int i = 1; i <= sizes_; ++i)
            g.setPublic("cf" + sizeCell(i), itt.eof() ? Value() : itt.value(sizeCell(i)));
        g.setPublic("cfNzTu", Value::numeric(numberOf(itt, "nztu"), 0));
        g.setPublic("cfNzTp", Value::numeric(numberOf(itt, "nztp"), 2));
        g.setPublic("cfUPrice", Value::numeric(numberOf(itt, "uprice"), 2));
    }
    ok_->setCaption(rt::toQString(classes::captionByKey("_SAP15PBBL", "\\<OK To Size Run")));
    const std::string names =
        itt.eof() || itt.table().fieldIndex("znames") < 0 ? std::string() : textOf(itt.value("znames"));
    setCaption(rt::toQString(classes::captionByKey("_SAS0J5BV6", "Choose Sizes for") + " " + names));
    if (!frm_inside_screen::onInit(args))
        return false;
    bindMessage("F2", "_01V0QKJ58");
    // The library name is built once, when the form opens, and the F6 action keeps its own copy of
    // it.
    const std::string library = "xx_" + core::vendorText("v_id");
    rt::keyBindings().bind("F6", rt::UiAction(std::function<void()>([library] {
                               std::vector<Value> none;
                               core::runHookAnswer("fkeyavlist in " + library, none);
                           })));

    // The cells the line's scale needs, beyond those of the design.
    const int cells = std::max(bucketcount_, sizes_);
    // Buckets that already exist are kept and only the missing ones are made, ten to a row: size
    // 12 goes to row 1, column 1, both counted from zero.
    for (int i = 1; i <= cells; ++i) {
        if (bucket(i))
            continue;
        auto* b = new cnt_siz_bucket(i, this);
        cells_->addWidget(b, (i - 1) / kPerRow, (i - 1) % kPerRow);
    }
    bucketcount_ = cells;
    // The labels of the scale's sizes.
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea* siz = areas.used(core::kSizeScalesArea) ? &areas.at(core::kSizeScalesArea) : nullptr;
    const Value scale = itt.eof() ? Value() : itt.value("z_id");
    bool found = false;
    // The search skips deleted rows and stops on the first scale with the line's z_id. The pointer
    // stays on that row, which the label reads below depend on; without a match the labels stay
    // empty.
    if (siz)
        for (uint32_t r = 1; r <= siz->reccount() && !found; ++r) {
            siz->go(r);
            found = !siz->deleted() && textOf(siz->value("z_id")) == textOf(scale);
        }
    for (int i = 1; i <= cells; ++i) {
        cnt_siz_bucket* b = bucket(i);
        const std::string label = "z" + std::to_string(i);
        // Buckets beyond the line's sizes stay in the grid, but without a label and with both
        // boxes disabled.
        const bool used = i <= sizes_;
        b->lbl()->setText(used && found && siz->table().fieldIndex(label) >= 0
                              ? rt::toQString(textOf(siz->value(label)))
                              : QString());
        if (!used) {
            b->txtSz()->setEnabled(false);
            b->txtWz()->setEnabled(false);
            b->txtWz()->setText(QString());
        }
    }
    areas.select(core::kWorkingLinesArea);
    return true;
}

void frm_siz::sizeKeysOff()
{
    // Both callers run this after iwsz, so these bindings of F3 to F5 are the ones left standing;
    // each key shows its message only.
    bindMessage("F3", "_01V0QN9FQ");
    bindMessage("F4", "_01V0QTGF0");
    bindMessage("F5", "_01V0QUIWI");
}

void frm_siz::sizeEntered(int size)
{
    iwsz(size, true);
    sizeKeysOff();
}

void frm_siz::sizerefresh(int size)
{
    cnt_siz_bucket* b = bucket(size);
    if (!b)
        return;
    // The entry rule is asked only about sizes the line has; a higher number is refused without
    // calling iwsz.
    const bool may = size <= sizes_ && iwsz(size, true);
    b->txtSz()->setEnabled(may);
    if (!may) {
        const std::string text = textOf(Value::character(b->txtSz()->text().toStdString()));
        const std::string noSize = vendorMark("vnosize"), notAvailable = vendorMark("vnotavl");
        // The vendor's two marks are the texts a closed box may keep. Anything else is cleared
        // from it.
        if (text != noSize && text != notAvailable) {
            b->txtSz()->setText(QString());
            // For a size the line has, the stored cell is emptied too and checked again, so that
            // the cleared quantity no longer counts in the units. Beyond those sizes only the
            // display is cleared.
            if (size <= sizes_) {
                put(lines(), sizeCell(size), Value::character(""));
                ivsz(size, true);
            }
            b->lbl()->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255)"));
        }
        b->txtWz()->setStyleSheet(QStringLiteral("background: rgb(192, 192, 192)"));
    }
    sizeKeysOff();
}

bool frm_siz::sizevalid(int size)
{
    rt::workAreas().select(core::kWorkingLinesArea);
    const bool ok = ivsz(size, true);
    // The refresh may empty the cell, so it has to come before the sums; addprice follows addunits
    // because it multiplies the units just stored. The box itself is refreshed last, to show what
    // the table now holds.
    sizerefresh(size);
    addunits();
    addprice();
    if (cnt_siz_bucket* b = bucket(size))
        b->txtSz()->onRefresh();
    // The answer is that of the first check, even if the refresh has since cleared the cell and
    // run the check again.
    return ok;
}

void frm_siz::addunits()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    rt::WorkArea& itt = lines();
    // The row and the selected area are noted here and put back at the end, since the vendor hook
    // may move either.
    const uint32_t row = itt.recno();
    double units = 0;
    // Only the cells of the line's own sizes count: quantities 3, 0 and 5 store 8 in nztu.
    for (int i = 1; i <= sizes_; ++i)
        units += quantityOf(itt, i);
    put(itt, "nztu", Value::numeric(units, 0));
    units_->onRefresh();
    // The hook runs after the sum is stored, so it finds the new nztu in the row, and itt_recno
    // tells it which row that is.
    core::setGlobal("itt_recno", Value::numeric(row, 0));
    core::runVendorHook("add_unit");
    areas.select(was);
    if (row >= 1 && row <= itt.reccount())
        itt.go(row);
}

void frm_siz::addprice()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    rt::WorkArea& itt = lines();
    const uint32_t row = itt.recno();
    // Reads the units from the table, not from the boxes, so addunits must have run first: 24
    // units at 2.50 give 60.
    put(itt, "nztp", Value::numeric(numberOf(itt, "nztu") * numberOf(itt, "uprice")));
    price_->onRefresh();
    areas.select(was);
    if (row >= 1 && row <= itt.reccount())
        itt.go(row);
}

void frm_siz::refreshTotals()
{
    for (classes::txt_base* t : {units_, price_, unitPrice_})
        t->onRefresh();
}

// The edition's size check; an edition without one takes any sizes.
static bool sizesAccepted()
{
    // The check is found by a name ending in the vendor's id. Only a logical false refuses; an
    // answer of another type counts as acceptance.
    const std::string check = "xxVsz" + core::vendorText("v_id");
    if (!core::hasProgram(check) && !core::hasProcedure(check))
        return true;
    const Value answer = core::callProcedure(check);
    return !answer.isLogical() || answer.logical();
}

void frm_siz::okToSizeRun()
{
    // A refusal leaves the form open with nothing written or recalculated.
    if (!sizesAccepted())
        return;
    // Units and price are stored in the row before ordertotal is called, here and in the OK To All
    // path.
    addunits();
    addprice();
    put(lines(), "ok2all", Value::logical(false));
    core::callProcedure("ordertotal");
    core::setGlobal("saveitemt", Value::logical(true));
    close(1);
}

void frm_siz::thirdButton()
{
    rt::WorkArea& itt = lines();
    if (adding_) {
        // The ok2all flag and the closing code 3 are what set this path apart from OK To Size Run,
        // which stores false and closes with 1.
        put(itt, "ok2all", Value::logical(true));
        addunits();
        addprice();
        core::callProcedure("ordertotal");
        core::setGlobal("saveitemt", Value::logical(true));
        close(3);
        return;
    }
    // Cancel: the line as it was when the form opened; the form closes
    // whatever the edition's check would say of those sizes.
    for (int i = 1; i <= sizes_; ++i)
        put(itt, sizeCell(i), core::globalValue("cf" + sizeCell(i)));
    // The totals come from the saved copy and are not summed again, so values set by the add_unit
    // hook return exactly as they were. ordertotal then runs on the restored line, and saveitemt
    // is not set on this path.
    put(itt, "nztu", core::globalValue("cfNzTu"));
    put(itt, "nztp", core::globalValue("cfNzTp"));
    put(itt, "uprice", core::globalValue("cfUPrice"));
    core::callProcedure("ordertotal");
    close(2);
}

void frm_siz::close(int oc)
{
    // Set before the release so that the result outlives the form: 1 for OK To Size Run, 2 for
    // Cancel, 3 for OK To All.
    core::setGlobal("oc", Value::numeric(oc, 0));
    Release();
}

} // namespace kw::orders
