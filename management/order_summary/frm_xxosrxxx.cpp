/*
 * Shows the order counts by category, with a text explaining each, in a form laid out from two
 * tables. kCategories describes the buttons and count boxes, and kSections says where each goes.
 * onLoad replaces the menu and creates the globals, createControls fills counts_ and buttons_, and
 * onInit then counts, so the controls must exist by that time. The explanation buttons all go
 * through showMessage, and onDestroy puts the menu back.
 */
#include "management/order_summary/frm_xxosrxxx.h"

#include "classes/base_controls/chk_base.h"
#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/cmd_base.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "lists/tagging/current_list.h"
#include "management/order_summary/order_counts.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

#include <QGridLayout>
#include <QPlainTextEdit>

namespace kw::management {

using rt::Value;

namespace {

// A row's position in kCategories is its category number, which ties it to countOrders,
// kSummaryCounters and counts_; moving a row alone would show a count beside the wrong caption.
struct Category {
    const char* button;  // objectName
    const char* caption; // design caption
    const char* key;     // caption key
    const char* count;   // objectName of the count box
    const char* message; // the explanation
    bool alert;          // shown red
};
// In the order of kSummaryCounters.
constexpr std::array<Category, 9> kCategories{{
    {"cmdOrphOpen", "Open", "_SAR0ODXV9", "txtOrphOpen", "_RK10NTUZS", true},
    {"cmdOrphClos", "Closed", "_SAR0OEZN9", "txtOrphClos", "_RK10NTUZT", true},
    {"cmdOpenModl", "Model", "_SAR0O9APB", "txtOpenModl", "_RK10NTUZO", false},
    {"cmdOpenConf", "Conflicts", "_SAR0O0O9Q", "txtOpenConf", "_RK10NRP5I", true},
    {"cmdOpenZero", "Zero Units", "_SAR0O7VDA", "txtOpenZero", "_RK10NTUZM", false},
    {"cmdOpenCust", "Customer", "_SAR0NZK25", "txtOpenCust", "_RK10MSXJU", false},
    {"cmdClosObox", "In Outbox", "_SAR0OAD32", "txtClosObox", "_RK10NTUZP", true},
    {"cmdClosSent", "Sent", "_SAR0OBDZJ", "txtClosSent", "_RK10NTUZQ", false},
    {"cmdClosMiss", "Missing", "_SAR0OCOZG", "txtClosMiss", "_RK10NTUZR", true},
}};
constexpr const char* kGeneralMessage = "_RK10L4QAE";

// The rows of the screen: section heading, then its categories.
struct Section {
    const char* name;
    const char* caption;
    const char* key;
    // Indexes into kCategories in display order. Across the three sections each of 0 to 8 must
    // appear, because count() writes to every box in counts_ and a category left out would leave a
    // null pointer there.
    std::array<int, 4> categories; // -1: none
};
constexpr std::array<Section, 3> kSections{{
    {"lblOpen", "Open Orders", "_SAR0NPDGR", {5, 3, 4, 2}},
    {"lblClosed", "Closed Orders", "_SAR0OTU0N", {6, 7, 8, -1}},
    {"lblOrphaned", "Orphaned Orders", "_SAP0RROT1", {0, 1, -1, -1}},
}};

} // namespace

frm_xxosrxxx::frm_xxosrxxx(QWidget* parent) : frm_640x480(parent)
{
    setObjectName(kSummaryForm);
    setCaption(QStringLiteral("Summary of Orders"));
    setCaption_id(QStringLiteral("_SAP0RZM4N"));
}

bool frm_xxosrxxx::onLoad()
{
    if (!frm_640x480::onLoad())
        return false;
    core::callProcedure("pushmnuclr", {Value::logical(true)});
    // Set only after the push, so onDestroy pops a menu just when this form pushed one; a load
    // refused by the base class pushes nothing.
    menuPushed_ = true;
    core::setmess("_0240OT0W2");
    // The counters exist as public variables from here on, at 0 until count() stores the real
    // figures.
    for (std::string_view name : kSummaryCounters)
        core::programRuntime().globals.setPublic(name, Value::numeric(0, 0));
    lists::setGlobalValue("msg_title", Value::character(""));
    lists::setGlobalValue("msg_text", Value::character(""));
    return true;
}

void frm_xxosrxxx::createControls()
{
    auto* grid = new QGridLayout(this);
    int line = 0;
    for (const Section& s : kSections) {
        auto* heading = new classes::lbl_base(this, s.name);
        heading->setCaption(QString::fromLatin1(s.caption));
        heading->setLabel_id(QString::fromLatin1(s.key));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        grid->addWidget(heading, line++, 0, 1, 4);
        int column = 0;
        for (int c : s.categories) {
            if (c < 0)
                continue;
            const Category& k = kCategories[static_cast<size_t>(c)];
            auto* b = new classes::cmd_base(this, k.button);
            b->setCaption(QString::fromLatin1(k.caption));
            b->setCaption_id(QString::fromLatin1(k.key));
            const QString message = QString::fromLatin1(k.message);
            b->setInstanceClick([this, message] { showMessage(message); });
            buttons_.push_back(b);
            classes::txt_base* box = k.alert
                                         ? static_cast<classes::txt_base*>(new classes::txt_alert_red(this, k.count))
                                         : new classes::txt_alert_blue(this, k.count);
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            box->setFixedWidth(44);
            // Stored by category number, not by position on the screen: the first box under Open
            // Orders is category 5 and goes into counts_[5].
            counts_[static_cast<size_t>(c)] = box;
            // Each category takes two columns, button then box, so the third one lands in columns
            // 4 and 5; four of them fill the eight columns that the message area spans.
            grid->addWidget(b, line, column * 2);
            grid->addWidget(box, line, column * 2 + 1);
            ++column;
        }
        ++line;
    }
    auto* general = new classes::cmd_base(this, "cmdSummaryMessage");
    general->setCaption(QStringLiteral("Summary of Orders Message"));
    general->setCaption_id(QStringLiteral("_SAR0OIYR1"));
    general->setInstanceClick([this] { showMessage(QString::fromLatin1(kGeneralMessage)); });
    buttons_.push_back(general);
    grid->addWidget(general, line++, 0, 1, 3);
    title_ = new classes::txt_gen_noedit(this, "txtMsgTitle");
    title_->setControlSource(QStringLiteral("m.msg_title"));
    grid->addWidget(title_, line++, 0, 1, 8);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("edtMsgText"));
    text_->setReadOnly(true);
    grid->addWidget(text_, line++, 0, 1, 8);
    display_ = new classes::chk_base(this, "chkDisplaySummary");
    display_->setCaption(QStringLiteral("\\<Display Summary of Orders Screen at Kwanta Startup"));
    display_->setCheck_id(QStringLiteral("_0050QKT7B"));
    display_->setMemvarname(QStringLiteral("m.prfosr_das"));
    display_->setTruevalue(Value::logical(true));
    display_->setFalsevalue(Value::logical(false));
    // Every change is kept at once, whatever closes the screen.
    connect(display_, &QCheckBox::clicked, this, [] {
        // The clicked signal comes from a click and not from code setting the check state, so
        // showing the stored value does not save it again.
        rt::reportingUiErrors([] {
            core::callProcedure("makememvar", {Value::logical(true), Value::character("prf*"), Value::logical(false)});
        });
    });
    grid->addWidget(display_, line, 0, 1, 6);
    // Continue is left out of buttons_, so it is not disabled with the others during the count.
    continue_ = new classes::cmd_base(this, "cmdContinue");
    continue_->setCaption(QStringLiteral("\\<Continue"));
    continue_->setCaption_id(QStringLiteral("_SAR0OGMMH"));
    continue_->setInstanceClick([this] { Release(); });
    grid->addWidget(continue_, line, 6, 1, 2);
    // Here line - 1 is the row of the text box, which takes the spare height when the form grows.
    grid->setRowStretch(line - 1, 1);
}

bool frm_xxosrxxx::onInit(std::vector<Value>& args)
{
    if (!frm_640x480::onInit(args))
        return false;
    count();
    return true;
}

void frm_xxosrxxx::count()
{
    if (counted_)
        return;
    // Set before the work begins, so a nested or second call returns at once and the orders are
    // counted one time per form.
    counted_ = true;
    core::callProcedure("wait_omp");
    for (classes::cmd_base* b : buttons_)
        b->setEnabled(false);
    const std::array<int, 9> counts = countOrders();
    for (size_t i = 0; i < counts.size(); ++i) {
        // The variable receives a numeric 0 even where the box is left blank.
        lists::setGlobalValue(kSummaryCounters[i], Value::numeric(counts[i], 0));
        // A count of 0 shows nothing.
        counts_[i]->showValue(Value::character(counts[i] ? std::to_string(counts[i]) : std::string()));
    }
    for (classes::cmd_base* b : buttons_)
        b->setEnabled(true);
    continue_->setFocus();
    if (rt::hasUi())
        rt::ui().clearWaitWindow();
}

// The general message comes back at each activation and replaces whatever explanation was on show.
// A form already released by then is left alone.
void frm_xxosrxxx::onActivate()
{
    frm_640x480::onActivate();
    if (!isReleased())
        showMessage(QString::fromLatin1(kGeneralMessage));
}

// Keeps the two globals and the two controls in step. The title box is tied to m.msg_title but is
// also given its value directly; the text box is a plain Qt control with no such tie, so it must
// be filled here.
void frm_xxosrxxx::showMessage(const QString& key)
{
    const core::Message m = core::get_messag(rt::fromQString(key));
    lists::setGlobalValue("msg_title", Value::character(m.title));
    lists::setGlobalValue("msg_text", Value::character(m.text));
    title_->showValue(Value::character(m.title));
    text_->setPlainText(rt::toQString(m.text));
}

void frm_xxosrxxx::onDestroy()
{
    frm_640x480::onDestroy();
    if (menuPushed_) {
        // Clearing the flag before popMenu keeps a repeated call from popping a menu this form did
        // not push.
        menuPushed_ = false;
        rt::menus().popMenu();
    }
    if (core::hasProcedure("show_gets"))
        core::callProcedure("show_gets");
}

void xxosrxxx()
{
    // The main frame is the main window.
    if (auto* frame = qobject_cast<QWidget*>(rt::toQObject(core::globalValue("go_scr"))))
        frame->show();
    // The form opens even when go_scr holds no widget; only the showing of the frame is skipped in
    // that case.
    core::programRuntime().forms.doForm(kSummaryForm);
}

} // namespace kw::management
