/*
 * Builds the drop-ship address form on top of its base screen and leaves the decisions to the
 * edition program. onLoad prepares the global values that the controls are bound to,
 * createControls lays everything out in one grid, and onInit runs DROP_INIT once the base has
 * accepted the arguments. Save and Cancel only send their word, together with the form, through
 * program(). A pick from the previous addresses runs through previousPicked, which redraws the
 * form only when an address was really taken over.
 */
#include "editions/qel/drop_ship_form/frm_xxdrpqel.h"

#include "classes/app_controls/text_families.h"
#include "classes/base_controls/chk_base.h"
#include "classes/base_form/cmd_base.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "classes/pickers/picker_screen.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "classes/base_controls/lbl_base.h"
#include "editions/qel/form_parts/form_parts.h"
#include "editions/qel/header_form/header_texts.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_trim.h"

#include <QGridLayout>

namespace kw::editions::qel {

using rt::Value;

namespace {

// Where the hidden code box of the previous addresses writes.
constexpr const char* kScratch = "xxdrpprev";

// One text row of the form. The value is a global's name without the "m." prefix, which is added
// when the box is bound; the width is the most characters that can be typed.
struct Field {
    const char* name;
    const char* label;
    const char* value;
    int width;
};

// The order here is the order on the form, since each entry takes the next grid row.
constexpr Field kAddress[] = {
    {"txtOdname", "Customer:", "odname", 40},     {"txtOdstreet1", "Address:", "odstreet1", 40},
    {"txtOdStreet2", "Address 2:", "odstreet2", 40}, {"txtOdStreet3", "Address 3:", "odstreet3", 40},
    {"txtOdcity", "City:", "odcity", 40},         {"txtOdState", "State:", "odstate", 2},
    {"txtOdZipCode", "Zip Code:", "odzipcode", 15},
};
// Kept apart from the address rows because the country picker sits between the two groups.
constexpr Field kReach[] = {
    {"txtOdContact", "Contact:", "odContact", 30},
    {"txtOdPhone", "Phone:", "odphone", 20},
    {"txtOdFax", "Fax:", "odfax", 20},
    {"txtOdEMail", "E-Mail:", "odemail", 80},
};

} // namespace

frm_xxdrpqel::frm_xxdrpqel(QWidget* parent) : classes::frm_drp_xxheader_dbf(parent)
{
    setObjectName(QStringLiteral("xxdrpqel"));
    setCaption(QStringLiteral("Drop Ship"));
    setMovable(true);
    clearaddprog = QStringLiteral("xxhsvqel");
    rt::addObjectProperty(this, "orig_odstreet3", Value::character(""));
    resize(620, 520);
}

bool frm_xxdrpqel::onLoad()
{
    // The base goes first, and when it refuses, no global is touched.
    if (!classes::frm_drp_xxheader_dbf::onLoad())
        return false;
    // The country picker starts from the United States.
    if (rt::trimmed(core::globalText("odcountry")).empty())
        core::setGlobal("odcountry", Value::character("US  "));
    // The previous-address picker is bound to this name in createControls, so the value has to
    // exist for its code box to write to.
    core::setPublic(kScratch, Value::character(""));
    return true;
}

void frm_xxdrpqel::createControls()
{
    // The layout below fills info() and previous() of the base and looks up two buttons by name,
    // so the base's part must run first.
    classes::frm_drp_xxheader_dbf::createControls();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    int row = 0;
    // Shares the row counter with the pickers and check boxes: the seven address fields take rows
    // 0 to 6, the country row 7, the four contact fields rows 8 to 11 and the check boxes rows 12
    // and 13. A field added to a table moves everything after it down by itself.
    const auto box = [&](const Field& f) {
        auto* t = new classes::txt_ord_edit(this);
        t->setObjectName(QString::fromLatin1(f.name));
        t->setControlSource(QStringLiteral("m.") + QString::fromLatin1(f.value));
        t->setMaxLength(f.width);
        upperCaseInput(t);
        grid->addWidget(formLabel(this, f.label), row, 0);
        grid->addWidget(t, row++, 1, 1, 2);
    };
    for (const Field& f : kAddress)
        box(f);

    country_ = new classes::cnt_pick_code_desc_ord(this);
    country_->setObjectName(QStringLiteral("cntCountry"));
    country_->setProperty("array_id", QStringLiteral("_3ET0P3N4T"));
    country_->setProperty("array_name", QStringLiteral("xxcountrys"));
    country_->setProperty("picklist_title", QStringLiteral("Countries"));
    country_->setProperty("listviewname", QStringLiteral("GENERIC36CODENAME"));
    country_->setProperty("mustfillin", false);
    country_->setCodeSource(QStringLiteral("m.odcountry"));
    country_->codeBox()->setMaxLength(4);
    country_->lookupButton()->setCaption(QStringLiteral("C\\<ountry"));
    country_->lookupButton()->setFixedWidth(90);
    grid->addWidget(formLabel(this, "Country:"), row, 0);
    grid->addWidget(country_, row++, 1, 1, 2);

    for (const Field& f : kReach)
        box(f);
    const auto check = [&](const char* name, const char* caption, const char* value) {
        auto* c = new classes::chk_base(this, name);
        c->setCaption(QString::fromLatin1(caption));
        c->setMemvarname(QString::fromLatin1(value));
        c->setTruevalue(Value::logical(true));
        c->setFalsevalue(Value::logical(false));
        grid->addWidget(c, row++, 1, 1, 2);
    };
    check("chkOdNotPrev", "Do Not Use as a 'Previously Entered Address'", "odNotPrev");
    check("chkOdAddShip", "Customer Service to ADD as a SHIP-TO", "odAddShip");
    info()->addLayout(grid);

    previous()->setCodeSource(QStringLiteral("m.") + QString::fromLatin1(kScratch));
    previous()->setAdditionalValues([this] { return previousPicked(); });

    // The buttons are found by object name; if a name does not match, the click is simply not
    // attached.
    if (auto* save = findChild<classes::cmd_base*>(QStringLiteral("Cmd_src_save1")))
        save->setInstanceClick([this] { program("DROP_SAVE"); });
    if (auto* cancel = findChild<classes::cmd_base*>(QStringLiteral("Cmd_oc_cancel1")))
        cancel->setInstanceClick([this] { program("DROP_CANCEL"); });
}

bool frm_xxdrpqel::onInit(std::vector<Value>& args)
{
    if (!classes::frm_drp_xxheader_dbf::onInit(args))
        return false;
    program("DROP_INIT");
    return true;
}

bool frm_xxdrpqel::previousPicked()
{
    // The screen's own function runs first and can refuse the pick, in which case the address on
    // the form is left alone.
    if (!classes::screenAdditionalValues(previous()))
        return false;
    // When no address is taken over, there is nothing to redraw, yet the pick still counts as
    // accepted and true is returned.
    if (takePreviousAddress(previous()->listPointer()))
        refresh_form();
    return true;
}

// The program receives the word as its first argument and this form as its second, so it can work
// on the form that called it.
void frm_xxdrpqel::program(const char* word)
{
    std::vector<Value> args{Value::character(word), rt::objectValue(this)};
    runByName("xxHsvQel", args);
}

} // namespace kw::editions::qel
