/*
 * Builds three columns of text boxes from constant tables and binds each box straight to a global
 * value, so typing changes the customer's globals and the form holds no copy of its own. The base
 * screen supplies the buttons, and this class replaces only what Refresh does. Refresh has the
 * publicvals procedure load the globals again and then redraws the boxes from them. The global
 * flag "new" decides whether some values must be carried across that reload.
 */
#include "editions/qel/customer_form/frm_btoqel.h"

#include "classes/app_controls/text_families.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "core/startup/startup_runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "runtime/value/text_trim.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <utility>

namespace kw::editions::qel {

using rt::Value;

namespace {

// One row of a column. The name is the object name, an empty label marks a continuation line of
// the row above, and value is the global's name without its "m." prefix. A positive width is also
// the maximum number of characters.
struct Box {
    const char* name;
    const char* label;
    const char* value;
    int width; // 0: display only
    bool upper;
};

constexpr Box kSoldTo[] = {
    {"txtnxSoldTo", "Sold To:", "nxsoldto", 0, true},      {"txtnxName", "Customer:", "nxName", 40, true},
    {"txtnxStreet1", "Street:", "nxstreet1", 40, true},    {"txtnxStreet2", "", "nxstreet2", 40, true},
    {"txtnxStreet3", "", "nxstreet3", 40, true},           {"txtnxStreet4", "", "nxstreet4", 40, true},
    {"txtnxcity", "City:", "nxcity", 40, true},            {"txtnxState", "State:", "nxState", 2, true},
    {"txtnxzipcode", "Zip:", "nxzipcode", 10, false},      {"txtNxCtryDesc", "Country:", "nxCtryDesc", 30, true},
};
constexpr Box kShipTo[] = {
    {"txtnxShipTo", "Ship To:", "nxshipto", 0, true},      {"txtnsName", "Customer:", "nsName", 40, true},
    {"txtnsName2", "", "nsName2", 40, true},               {"txtnsStreet1", "Street:", "nsstreet1", 40, true},
    {"txtnsStreet2", "", "nsstreet2", 40, true},           {"txtnsStreet3", "", "nsstreet3", 40, true},
    {"txtnsStreet4", "", "nsstreet4", 40, true},           {"txtnsCity", "City:", "nscity", 40, true},
    {"txtnsState", "State:", "nsState", 2, true},          {"txtnsZipCode", "Zip:", "nszipcode", 10, false},
    {"txtnsCtryDesc", "Country:", "nsCtryDesc", 30, true},
};
constexpr Box kRep[] = {
    {"txtRepCont", "Contact:", "nxRepCont", 25, true}, {"txtRepPhone", "Phone:", "nxRepPhone", 20, false},
    {"txtRepFax", "Fax:", "nxRepFax", 20, false},      {"txtRepEMail", "E-Mail:", "nxRepEMail", 60, false},
    {"txtRepDba", "DBA:", "nxRepDBA", 60, false},
};

// What a new customer keeps through a Refresh: the codes the hook preset.
constexpr const char* kPresets[] = {"nxbillto", "nxshipto", "nxnumber", "nxacodate"};

QLabel* title(QWidget* parent, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frm_btoqel::frm_btoqel(QWidget* parent) : classes::frm_bto(parent)
{
    setObjectName("xxbtoqel");
    setCaption("Customer Information");
    setMovable(true);
    resize(900, 470);
}

void frm_btoqel::createControls()
{
    // The base places Save, Refresh and Cancel at the foot; Save checks the
    // name and stamps the customer, Cancel closes.
    classes::frm_bto::createControls();
    // The button is found by its object name, so this can only work after the base has created its
    // controls. If the base places no such button, nothing is replaced.
    if (auto* refresh = findChild<classes::cmd_base*>(QStringLiteral("Cmd_src_refresh1")))
        refresh->setInstanceClick([this] { refreshButton(); });
    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    // Fills one label and box column pair from a table and returns the first free row, heading
    // included. Ten sold-to boxes give 11, for example.
    const auto column = [this, grid](int col, const char* heading, const auto& boxes) {
        int row = 0;
        grid->addWidget(title(this, heading), row++, col, 1, 2);
        for (const Box& b : boxes) {
            classes::txt_base* t = b.width == 0 ? static_cast<classes::txt_base*>(new classes::txt_cst_display(this))
                                                : new classes::txt_cst_edit(this);
            t->setObjectName(QString::fromLatin1(b.name));
            t->setControlSource(QStringLiteral("m.") + QString::fromLatin1(b.value));
            if (b.width > 0)
                t->setMaxLength(b.width);
            // textEdited fires for the user's typing only, not for setText, so the handler doesn't
            // trigger itself. setText moves the cursor to the end, hence the saved position:
            // without it, a letter inserted mid-word would throw the cursor behind the last
            // character.
            if (b.upper)
                connect(t, &QLineEdit::textEdited, t, [t](const QString& s) {
                    const int at = t->cursorPosition();
                    t->setText(s.toUpper());
                    t->setCursorPosition(at);
                });
            if (*b.label)
                grid->addWidget(new QLabel(QString::fromLatin1(b.label), this), row, col);
            grid->addWidget(t, row++, col + 1);
        }
        return row;
    };
    // The sold-to column ends at 11 and the ship-to column at 12, so row 12, below every box,
    // takes the spare height and the boxes stay packed at the top. The representative column ends
    // at 6 and can't change that.
    int rows = column(0, "SOLD TO", kSoldTo);
    rows = std::max(rows, column(2, "SHIP TO", kShipTo));
    column(4, "REP OVERRIDES", kRep);
    grid->setRowStretch(rows, 1);
}

bool frm_btoqel::onInit(std::vector<rt::Value>& args)
{
    // Stored before the base runs, so that base code reading the property already sees the
    // caller's code. A missing or non-numeric first argument counts as 1.
    currentObjParam_ = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].number()) : 1;
    return frm_bto::onInit(args);
}

void frm_btoqel::currentobj()
{
    // Codes 1 (customer numbers) and 3 (phone) name no box here: they
    // start in the sold-to name like code 2.
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("txtnxName")); w && w->isEnabled())
        w->setFocus();
}

void frm_btoqel::refreshButton()
{
    // Every customer value again, so that no edit survives into a later
    // Save; a new customer is blanked whole but keeps its preset codes.
    if (core::globalFlag("new")) {
        // The presets are copied out first because the reload overwrites them. The record number
        // is 0 only during the call and is put back before the presets.
        std::vector<std::pair<const char*, Value>> kept;
        for (const char* name : kPresets)
            kept.emplace_back(name, core::globalValue(name));
        const Value rec = core::globalValue("nrecno");
        core::setPublic("nrecno", Value::numeric(0, 0));
        core::callProcedure("publicvals", {Value::numeric(8, 0)});
        core::setPublic("nrecno", rec);
        for (const auto& [name, v] : kept)
            core::setPublic(name, v);
    } else {
        core::callProcedure("publicvals", {Value::numeric(8, 0)});
    }
    // Needed in both cases: the reload changes globals, and the boxes show them only after a
    // refresh.
    refresh_form();
}

} // namespace kw::editions::qel
