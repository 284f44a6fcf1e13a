/*
 * Builds two framed areas that a derived screen fills through info() and choose(), a row of three
 * buttons and a lookup for earlier addresses. Only Clear Address has its own course here: the
 * question, the outcome, then a program called by name. Save and Cancel get no extra step and do
 * what their button classes do.
 */
#include "classes/app_forms/frm_drp_xxheader_dbf.h"

#include "classes/app_controls/area_controls.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "core/startup/startup_runtime.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

namespace kw::classes {

using rt::Value;

namespace {

constexpr int kYesNoSecondDefault = 4 + 256;
constexpr int kYes = 6;

// Puts a titled frame into the given layout and returns the layout inside it, where fields go
// below the title strip. The strip's object name comes from the frame's: shpDropShipInfo gives
// shpDropShipInfo_title.
QVBoxLayout* framedArea(QWidget* form, QVBoxLayout* into, const char* name, const char* title)
{
    auto* frame = new shp_cst(form);
    frame->setObjectName(QString::fromLatin1(name));
    auto* inside = new QVBoxLayout(frame);
    auto* strip = new area_title(frame);
    strip->setObjectName(QString::fromLatin1(name) + QStringLiteral("_title"));
    strip->label()->setCaption(QString::fromLatin1(title));
    strip->setFixedHeight(22);
    // Keeps the content at the top instead of spreading it over the frame's height.
    inside->setAlignment(Qt::AlignTop);
    inside->addWidget(strip);
    // Both areas get stretch 1, so they share the spare height evenly.
    into->addWidget(frame, 1);
    return inside;
}

} // namespace

frm_drp_xxheader_dbf::frm_drp_xxheader_dbf(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("frm_drp_xxheader_dbf"));
    setCaption(QStringLiteral("Drop Ship"));
    // Made at construction, so that the properties exist, empty or false, before a screen fills
    // them.
    for (const char* name :
         {"orig_odname", "orig_odstreet1", "orig_odstreet2", "orig_odcity", "orig_odstate", "orig_odzipcode",
          "orig_odcountry", "orig_odcontact", "orig_odphone", "orig_odfax", "orig_odemail"})
        rt::addObjectProperty(this, name, Value::character(""));
    rt::addObjectProperty(this, "orig_odnotprev", Value::logical(false));
    rt::addObjectProperty(this, "orig_odaddship", Value::logical(false));
}

void frm_drp_xxheader_dbf::createControls()
{
    FormFrame frame = frameForm(this);
    // Both areas have to exist before the picker is added to choose_ at the end.
    info_ = framedArea(this, frame.body, "shpDropShipInfo", "DROP SHIP INFO");
    choose_ = framedArea(this, frame.body, "shpChooseDropShip", "CHOOSE A DROP SHIP");
    auto* clear = new cmd_base(this);
    clear->setCaption(QStringLiteral("Clear A\\<ddress"));
    addFootButton(frame.foot, clear, "cmdClearAddress");
    addFootButton(frame.foot, new cmd_src_save(this), "Cmd_src_save1");
    addFootButton(frame.foot, new cmd_oc_cancel(this), "Cmd_oc_cancel1");
    clear->setInstanceClick([this] { clearAddress(); });

    // The previously entered addresses: only the lookup button shows; the
    // screen copies the chosen address.
    previous_ = new cnt_pick_code_desc_ord(this);
    previous_->setObjectName(QStringLiteral("cntPrevious"));
    const std::pair<const char*, Value> settings[] = {{"array_id", Value::character("_3DY0MNSS5")},
                                                      {"descriptioncolumn", Value::numeric(1, 0)},
                                                      {"picklist_title", Value::character("Drop Ships")},
                                                      {"array_name", Value::character("xxdrpshipa")},
                                                      {"make_array_init", Value::logical(true)},
                                                      {"listviewname", Value::character("DROPSHIP")},
                                                      {"mustfillin", Value::logical(false)}};
    for (const auto& [name, value] : settings)
        rt::setObjectProperty(previous_, name, value);
    previous_->setCodeSource(QStringLiteral("m.nxname"));
    previous_->codeBox()->hide();
    previous_->codeBox()->setEnabled(false);
    previous_->descriptionBox()->hide();
    previous_->lookupButton()->setCaption(QStringLiteral("Previously Entered \\<Addresses"));
    previous_->lookupButton()->setFixedSize(200, 34); // the whole caption, on one line
    // With both off, Enter pressed elsewhere in a dialog does not open the lookup as Qt's default
    // button.
    previous_->lookupButton()->setDefault(false);
    previous_->lookupButton()->setAutoDefault(false);
    choose_->addWidget(previous_, 0, Qt::AlignLeft);
}

// A No leaves oc alone. After a Yes oc is 3 before the program runs, so the program can read it,
// and it is set even when no program is named. False comes back for a No and for a missing program
// alike, so the answer alone does not tell them apart.
Value frm_drp_xxheader_dbf::clearAddress()
{
    const int answer = rt::ui().messageBox("Clear Drop Ship Address?", kYesNoSecondDefault, "Clear Drop Ship");
    if (answer != kYes)
        return Value::logical(false);
    setOutcome("oc", 3);
    // Trimmed first, so that a name of blanks only counts as no program.
    const std::string program = rt::fromQString(clearaddprog.trimmed());
    if (program.empty())
        return Value::logical(false);
    return core::callProcedure(program, {Value::character("cmdClearAddress")});
}

} // namespace kw::classes
