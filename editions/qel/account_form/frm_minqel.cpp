/*
 * Builds the account form's controls and fills them from the program's global variables. The text
 * boxes and flags are bound by name when createControls makes them, while the three read-only
 * displays have no binding and get their text in onRefresh. onInit looks for the boxes among the
 * form's children, so createControls must have run before it, and before onRefresh, which writes
 * through the stored display pointers. The three text functions only turn a code into words and
 * touch no state.
 */
#include "editions/qel/account_form/frm_minqel.h"

#include "classes/app_controls/text_families.h"
#include "classes/base_controls/chk_base.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/captions.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "runtime/value/text_trim.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace kw::editions::qel {

using rt::Value;

namespace {

// Brings a code to one text form, so that numeric 1 and character "1" both match the comparisons
// in the callers. A value that is neither character nor number gives an empty text.
std::string codeText(const Value& v)
{
    if (v.isCharacter())
        return rt::trimmed(v.text());
    if (v.isNumber()) {
        const double n = v.number();
        // A whole number is printed without decimals, 2.0 as "2"; std::to_string on the double
        // would give "2.000000", which matches no code.
        return n == std::floor(n) ? std::to_string(static_cast<long long>(n)) : std::to_string(n);
    }
    return {};
}

QLabel* title(QWidget* parent, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

std::string poRequiredText(const Value& code)
{
    const std::string c = codeText(code);
    // An unknown code keeps its own text and gets no meaning: "7" becomes "7 - ", and an empty
    // value " - ".
    const char* meaning = c == "0" ? "Not Mandatory" : c == "1" ? "Soft Test" : c == "2" ? "Required" : "";
    return c + " - " + meaning;
}

std::string accountTypeText(const Value& code, const Value& description)
{
    return codeText(code) + " - " + (description.isCharacter() ? rt::trimmed(description.text()) : std::string());
}

std::string freightMethodText(const Value& code)
{
    const std::string c = codeText(code);
    // Codes 1 and 3 share a meaning, yet the code stays in front, so "1 - None" and "3 - None" can
    // be told apart.
    const char* meaning = c == "1" || c == "3" ? "None" : c == "2" ? "Pre-Paid" : c == "4" ? "Bill Back" : "";
    return c + " - " + meaning;
}

frm_minqel::frm_minqel(QWidget* parent) : classes::frm_min(parent)
{
    setObjectName("xxminqel");
    setCaption("Account Information");
    setMovable(true);
    resize(560, 420);
}

void frm_minqel::createControls()
{
    // The base places Save, Refresh and Cancel at the foot.
    classes::frm_min::createControls();
    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    // Both helpers below take row by reference and advance it, so the order of the calls is the
    // order on the screen.
    int row = 0;
    const auto box = [this, grid, &row](const char* name, const char* caption, const char* source) {
        auto* t = new classes::txt_cst_edit(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setControlSource(QString::fromLatin1(source));
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        grid->addWidget(t, row++, 1);
    };
    const auto display = [this, grid, &row](const char* name, const char* caption) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        grid->addWidget(t, row++, 1);
        return t;
    };
    grid->addWidget(title(this, "CREDIT"), row++, 0, 1, 2);
    box("txtNsCredlimit", "Credit Limit:", "m.nscredlimit");
    box("txtNsCurrCode", "Currency Code:", "m.nscurrcode");
    box("txtNsPaymentT", "Payment Terms:", "m.nspaymentt");
    grid->addWidget(title(this, "DISCOUNTS"), row++, 0, 1, 2);
    box("txtNsDisCode", "Discount Code:", "m.nsdiscode");
    grid->addWidget(title(this, "GROUPS"), row++, 0, 1, 2);
    box("txtNsOrdPrior", "Order Priority Code:", "m.nsordprior");
    box("txtNsFreightt", "Freight Terms:", "m.nsfreightt");
    box("txtNsArRegion", "Region:", "m.nsarregion");
    grid->addWidget(title(this, "SALES"), row++, 0, 1, 2);
    poRequired_ = display("txtPoRequired", "PO Required:");
    accountType_ = display("txtAccountType", "Account Type:");
    freight_ = display("txtDivCustFreight", "Div Cst Freight:");
    grid->addWidget(title(this, "FLAGS"), row++, 0, 1, 2);
    auto* flags = new QHBoxLayout;
    const auto flag = [this, flags](const char* name, const char* caption, const char* value) {
        auto* c = new classes::chk_base(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setCaption(QString::fromLatin1(caption));
        c->setMemvarname(QString::fromLatin1(value));
        c->setTruevalue(Value::character("1"));
        // The flags are text fields: an unset flag is "0", never a logical.
        c->setFalsevalue(Value::character("0"));
        flags->addWidget(c);
    };
    flag("chk_Active", "Active", "m.nsactive");
    flag("chk_ShipComplete", "Ship Complete", "m.nsshipcomp");
    flag("chk_directship", "Direct Ship", "m.nsdirectsh");
    flag("chk_ra", "Return Authorization", "m.nsraflag");
    flags->addStretch(1);
    grid->addLayout(flags, row++, 0, 1, 2);
    // row now stands one past the last row used; its stretch takes the spare height and keeps the
    // rows above together.
    grid->setRowStretch(row, 1);
}

bool frm_minqel::onInit(std::vector<rt::Value>& args)
{
    // A value the customer table does not hold (the demo's has no credit
    // limit) leaves its box blank and closed rather than failing the form.
    rt::Globals& g = core::programRuntime().globals;
    for (auto* box : findChildren<classes::txt_cst_edit*>()) {
        const std::string source = rt::fromQString(box->controlSource());
        // Drops the two characters of "m." because the globals are looked up by bare name:
        // "m.nscredlimit" is tested as "nscredlimit". The length test keeps substr away from an
        // empty source.
        if (source.size() > 2 && !g.exists(source.substr(2))) {
            box->setControlSource(QString());
            box->setEnabled(false);
        }
    }
    // Comes last, so the base starts with the missing sources already removed.
    return frm_min::onInit(args);
}

void frm_minqel::onRefresh()
{
    frm_min::onRefresh();
    poRequired_->setText(rt::toQString(poRequiredText(core::globalValue("nspomust"))));
    accountType_->setText(
        rt::toQString(accountTypeText(core::globalValue("nsatypcode"), core::globalValue("nsatypdesc"))));
    freight_->setText(rt::toQString(freightMethodText(core::globalValue("nsfreightm"))));
}

} // namespace kw::editions::qel
