/*
 * Shows the contact items of one kind and lets the user choose, add, change or delete one. The
 * state shared with the called routines is in globals: xxcmstuff holds the rows, nocm their count
 * and xxcm the chosen row, counted from 1 with 0 for none. onInit() needs a valid contype and has
 * findxxline look up the linked item; action() runs the routine amd and refreshes, and close()
 * leaves the answer in occ. While showing_ is set, row changes made by the code are not written
 * back to xxcm.
 */
#include "management/calendar/frm_xxpickcm.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "management/calendar/contact_kinds.h"
#include "management/calendar/contact_links.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_control.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace kw::management {

using rt::Value;

namespace {

// Anything that is not a number counts as 0, which the callers read as no row or no items.
// Fractions are cut off: 2.9 gives 2.
int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }

// The list box; entering it is the screen's business.
class ItemList : public QListWidget, public rt::FormControl {
public:
    explicit ItemList(QWidget* parent) : QListWidget(parent) { setObjectName("lstCmstuff"); }
    std::function<void()> entered;
    void onGotFocus() override
    {
        if (entered)
            entered();
    }
};

struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* key;
};
// The order must match the enum Button, which indexes buttons_ and rights_. The first three
// entries run action(), the last three close().
constexpr ButtonDesign kButtons[6] = {
    {"cmdAdd", "\\<Add", "_SAS0LNXCF"},       {"cmdModify", "\\<Modify", "_SAS0LBOIJ"},
    {"cmdDelete", "\\<Delete", "_SAR0M5BKG"}, {"cmdOk", "OK", "_SAP15PBBL"},
    {"cmdCancel", "\\<Cancel", "_SAP15HBZ2"}, {"cmdClear", "C\\<lear", "_SAS0L9H68"}};

} // namespace

frm_xxpickcm::frm_xxpickcm(QWidget* parent) : frm_base(parent)
{
    setObjectName("frm_xxpickcm");
    resize(560, 340);
}

void frm_xxpickcm::createControls()
{
    auto* grid = new QGridLayout(this);
    auto* list = new ItemList(this);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->entered = [this] { rt::reportingUiErrors([this] { listEntered(); }); };
    list->installEventFilter(this);
    // Qt counts rows from 0 and xxcm from 1, so row 2 is stored as 3. Row -1 means no current row
    // and is not stored.
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_ && row >= 0)
            core::setGlobal("xxcm", Value::numeric(row + 1, 0));
    });
    // The first click of the pair has already made the row current and set xxcm, which action(2)
    // needs.
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { rt::reportingUiErrors([this] { action(2); }); });
    list_ = list;
    grid->addWidget(list_, 0, 0, 4, 1);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        auto* b = new classes::cmd_base(this);
        b->setObjectName(kButtons[i].name);
        b->setCaption(QString::fromLatin1(kButtons[i].caption));
        b->setCaption_id(QString::fromLatin1(kButtons[i].key));
        b->setFixedSize(104, 32);
        // Both groups are numbered 1 to 3: index 1 (Modify) gives 2, and index 4 (Cancel) also
        // gives 2. The lambdas copy the code because it ends with each pass of the loop.
        const int code = static_cast<int>(i % 3) + 1;
        if (i < 3)
            b->setInstanceClick([this, code] { action(code); });
        else
            b->setInstanceClick([this, code] { close(code); });
        buttons_[i] = b;
    }
    auto* actions = new QVBoxLayout;
    for (Button b : {Add, Modify, Delete})
        actions->addWidget(buttons_[b]);
    actions->addStretch(1);
    grid->addLayout(actions, 0, 1, 2, 1);
    auto* outcomes = new QVBoxLayout;
    outcomes->addStretch(1);
    for (Button b : {Ok, Cancel, Clear})
        outcomes->addWidget(buttons_[b]);
    grid->addLayout(outcomes, 2, 1, 2, 1);
    grid->setColumnStretch(0, 1);
}

bool frm_xxpickcm::onInit(std::vector<rt::Value>& args)
{
    kind_ = whole(core::globalValue("contype"));
    const ContactKind* kind = contactKind(kind_);
    // An unknown kind stops the form here, before the kind's list key and name are used.
    if (!kind)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "There is no contact kind " + std::to_string(kind_) + " (1 to 4).");
    const std::string title = classes::captionByKey(kind->listKey, kind->listName);
    setCaption(rt::toQString(title));
    if (!frm_base::onInit(args))
        return false;
    // Taken after the base class has set up the form and before enable() is first called, so it
    // records which buttons were allowed at opening.
    for (size_t i = 0; i < buttons_.size(); ++i)
        rights_[i] = buttons_[i]->isEnabled();
    rt::ui().setStatus("Schedule " + title + "...");
    // The row of the item linked now; 0 when it is not in the list.
    core::callProcedure("findxxline",
                        {Value::character(kContactItemList), Value::character("m." + linkColumns(kind_).id),
                         Value::numeric(0, 0), Value::numeric(0, 0)});
    const bool linked = whole(core::globalValue("xxcm")) > 0;
    enable({Add, Cancel}, true);
    // These four need a chosen item, so they follow whether findxxline left a row in xxcm.
    enable({Modify, Delete, Ok, Clear}, linked);
    return true;
}

// Being asked for is not enough: a button that was disabled at opening stays disabled.
void frm_xxpickcm::enable(std::initializer_list<Button> buttons, bool on)
{
    for (Button b : buttons)
        buttons_[b]->assignEnabled(on && rights_[b]);
}

void frm_xxpickcm::onRefresh()
{
    frm_base::onRefresh();
    // Refilling the list and setting its row can emit currentRowChanged, which would overwrite
    // xxcm before it is read below.
    showing_ = true;
    list_->clear();
    rt::Globals& g = core::programRuntime().globals;
    if (g.exists("xxcmstuff") && g.get("xxcmstuff").isArray()) {
        const rt::ArrayValue& a = g.array("xxcmstuff");
        for (int r = 1; r <= a.rows(); ++r) {
            const Value& text = a.at(r, a.twoDimensional() ? 1 : 0);
            // A cell that is not text still gets an empty line, so list row r - 1 keeps matching
            // array row r.
            list_->addItem(text.isCharacter() ? rt::toQString(text.text()) : QString());
        }
    }
    const int pointer = whole(core::globalValue("xxcm"));
    // With xxcm 3 and five items, row 2 is selected; 0 or 6 selects nothing.
    list_->setCurrentRow(pointer >= 1 && pointer <= list_->count() ? pointer - 1 : -1);
    showing_ = false;
    list_->setEnabled(whole(core::globalValue("nocm")) >= 1);
}

void frm_xxpickcm::listEntered()
{
    if (whole(core::globalValue("nocm")) < 1)
        return;
    // A row chosen earlier is kept; only 0 is moved to the first row. xxcm is already set by hand,
    // so showing_ keeps the handler out.
    if (whole(core::globalValue("xxcm")) == 0) {
        core::setGlobal("xxcm", Value::numeric(1, 0));
        showing_ = true;
        list_->setCurrentRow(0);
        showing_ = false;
    }
    enable({Add, Modify, Delete, Ok}, true);
}

void frm_xxpickcm::action(int amd)
{
    // Modify and Delete need a chosen row; a double-click or Enter without one does nothing.
    if (amd == 2 || amd == 3) {
        if (whole(core::globalValue("xxcm")) < 1)
            return;
    }
    core::setGlobal("amd", Value::numeric(amd, 0));
    core::callProcedure("amd", {Value::numeric(kind_, 0)});
    // src 1 is the editor's Save, so an abandoned Add leaves the buttons as they were.
    if (amd == 1 && whole(core::globalValue("src")) == 1)
        enable({Modify, Delete, Ok}, true);
    // xxcm back at 0 is the sign that the item was really deleted. OK is left out of this list and
    // stays usable.
    if (amd == 3 && whole(core::globalValue("xxcm")) == 0)
        enable({Modify, Delete, Cancel, Clear}, false);
    refresh_form();
}

void frm_xxpickcm::close(int occ)
{
    // Set before the release, so the answer is in place when the form goes away.
    core::setGlobal("occ", Value::numeric(occ, 0));
    Release();
}

bool frm_xxpickcm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == list_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true keeps the
        // list from handling the key too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            rt::reportingUiErrors([this] { action(2); });
            return true;
        }
    }
    return frm_base::eventFilter(watched, e);
}

} // namespace kw::management
