/*
 * Shows one discount picker and three buttons, and passes every decision to the discount program.
 * On opening, the program fills the globals from the working line, after which the picker looks up
 * the matching list row and the form is redrawn. The program is reached in two ways: runEntry
 * calls a named entry for an action, and runByName calls the program itself to ask whether a
 * control may be used. That question is put again at every refresh, so enabled states follow the
 * order and the line without being stored here.
 */
#include "editions/qel/discounts_form/frm_dcnqel.h"

#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "classes/pickers/picker_screen.h"
#include "core/startup/startup_runtime.h"
#include "editions/qel/form_parts/form_parts.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"

#include <QGridLayout>
#include <functional>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kProgram = "xxDtrQel";

// Looks the entry up at each call and throws if it isn't registered, so a missing registration
// shows at the first use instead of passing silently.
Value runEntry(const char* entry, std::vector<Value> args)
{
    core::ProgramRuntime& r = core::programRuntime();
    const rt::ProcedureFn* fn = r.registry.findIn(kProgram, entry);
    if (!fn)
        rt::throwNotAvailable(std::string("The entry ") + entry + " of " + kProgram);
    rt::ProcedureCall call(r.interpreter.evaluator(), std::move(args), {});
    return (*fn)(call);
}

// The discount is only chosen through the list, when the program allows it.
class DiscountPicker : public classes::cnt_pick_code_desc_ord {
public:
    DiscountPicker(QWidget* parent, std::function<bool()> allowed)
        : cnt_pick_code_desc_ord(parent), allowed_(std::move(allowed))
    {
    }
    // The base refresh runs first because it may set the enabled states that are overruled here.
    // The code box is always shut, and the button opens only if the picker as a whole is enabled
    // and the program agrees.
    void onRefresh() override
    {
        cnt_pick_code_desc_ord::onRefresh();
        codeBox()->setEnabled(false);
        lookupButton()->setEnabled(isEnabled() && allowed_());
    }

private:
    std::function<bool()> allowed_;
};

} // namespace

frmDcnQel::frmDcnQel(QWidget* parent) : classes::frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("xxdcnqel"));
    setCaption(QStringLiteral("Discounts"));
    setProperty("colortheme_name", QStringLiteral("PADRES"));
    setWwfile(QString());
    // Both properties are created before FormInit stores the line's values in them; the values
    // given here only stand until then.
    rt::addObjectProperty(this, "orig_dcode", Value::character(""));
    rt::addObjectProperty(this, "orig_dpcnt", Value::numeric(1, 0));
    resize(520, 150);
}

bool frmDcnQel::onLoad()
{
    if (!classes::frm_inside_screen::onLoad())
        return false;
    // The picker's code box needs its value before the program fills it.
    if (!core::programRuntime().globals.exists("dtl_dcode"))
        core::setPublic("dtl_dcode", Value::character(""));
    return true;
}

void frmDcnQel::createControls()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 10);
    QGridLayout* area = titledArea(this, page, "shpDiscounts", "DISCOUNTS");
    discounts_ = new DiscountPicker(this, [this] { return enabledFor("DTLDISCOUNT"); });
    discounts_->setObjectName(QStringLiteral("cntDiscounts"));
    discounts_->setProperty("array_id", QStringLiteral("_3GK0YDJJP"));
    discounts_->setProperty("array_name", QStringLiteral("xxDiscDtls"));
    discounts_->setProperty("picklist_title", QStringLiteral("Discounts"));
    discounts_->setProperty("listviewname", QStringLiteral("XXDISCDTLS"));
    discounts_->setProperty("make_array_init", true);
    discounts_->setProperty("make_array_gotfocus", true);
    discounts_->setProperty("make_array", true);
    discounts_->setCodeSource(QStringLiteral("m.dtl_dcode"));
    discounts_->lookupButton()->setCaption(QStringLiteral("Disco\\<unts"));
    discounts_->lookupButton()->setFixedWidth(110);
    // Runs after a pick. The screen's own function comes first and can stop the rest by returning
    // false. With a list pointer of 0 no row is selected, so the program isn't asked for a
    // percent. The program's answer isn't used: the result is true either way.
    discounts_->setAdditionalValues([this] {
        if (!classes::screenAdditionalValues(discounts_))
            return false;
        if (discounts_->listPointer() != 0)
            runEntry("DTLGETADDVALS", {Value::character("DTLDISCS")});
        return true;
    });
    area->addWidget(discounts_, 1, 0, 1, 4);

    auto* foot = new QHBoxLayout;
    page->addLayout(foot);
    foot->addStretch(1);
    // Names the button, places it and records it with its code for onRefresh, then returns it so
    // that the click handler can be attached in the same statement.
    const auto add = [&](classes::cmd_base* b, const char* name, const char* code) {
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(96, 30);
        foot->addWidget(b);
        buttons_.push_back({b, code});
        return b;
    };
    // There is no Release here, unlike Cancel: FormSave closes the form itself once the line is
    // written, and a save that is turned down leaves it open.
    add(new classes::cmd_src_save(this), "cmd_src_save", "SAVE")->setInstanceClick([this] { formSave("SAVE"); });
    add(new classes::cmd_src_refresh(this), "cmd_src_refresh", "REFRESH")->setInstanceClick([this] {
        formSave("REFRESH");
    });
    // Cancel: the program first, then the standard Cancel.
    auto* cancel = add(new classes::cmd_base(this), "cmd_src_cancel", "CANCEL");
    cancel->setCaption(QStringLiteral("\\<Cancel"));
    cancel->setInstanceClick([this] {
        formSave("CANCEL");
        classes::setOutcome("src", 3);
        Release();
    });
    foot->addStretch(1);
}

bool frmDcnQel::onInit(std::vector<Value>& args)
{
    if (!classes::frm_inside_screen::onInit(args))
        return false;
    // Must come before the lookup below, which searches for the code that this call puts into the
    // global. The description would otherwise belong to the earlier code.
    runEntry("FormInit", {rt::objectValue(this)});
    // The program has just given the line's code: look it up again.
    discounts_->find_array_row();
    discounts_->get_description();
    refresh_form();
    return true;
}

void frmDcnQel::onActivate()
{
    classes::frm_inside_screen::onActivate();
    if (!core::globalFlag("o_notsent")) {
        // The search goes through all levels of children, and the cast picks out the form's own
        // kind of controls, leaving plain Qt widgets alone.
        for (QWidget* w : findChildren<QWidget*>())
            if (dynamic_cast<rt::FormControl*>(w))
                w->setEnabled(false);
        // Cancel was switched off by the loop as well and is turned on again by its object name.
        // The name must match the one given in createControls, since the result is used without a
        // check.
        findChild<QWidget*>(QStringLiteral("cmd_src_cancel"))->setEnabled(true);
    }
    refresh_form();
}

void frmDcnQel::onRefresh()
{
    classes::frm_inside_screen::onRefresh();
    for (const Button& b : buttons_)
        b.button->setEnabled(enabledFor(b.code));
}

bool frmDcnQel::enabledFor(const char* code)
{
    // The program takes the form first and the code second. An answer that isn't logical counts as
    // no, so the control stays disabled.
    std::vector<Value> args{rt::objectValue(this), Value::character(code)};
    const Value answer = runByName(kProgram, args);
    return answer.isLogical() && answer.logical();
}

// The argument order is the reverse of enabledFor: code first, then the form, which the program
// needs for closing, redrawing and reading the opening values.
void frmDcnQel::formSave(const char* code) { runEntry("FormSave", {Value::character(code), rt::objectValue(this)}); }

} // namespace kw::editions::qel
