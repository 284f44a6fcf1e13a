/*
 * Shows the order list for tagging, worded for printing, e-mail or Excel. The two start flags are
 * stored before the base class initialises, and the wording is applied after it and again after
 * each activation and refresh. Building the list also looks up the current order in it.
 */
#include "management/printing/frm_xxt09xxx.h"

#include "classes/base_form/cmd_base.h"
#include "core/startup/startup_runtime.h"
#include "lists/tagging/current_list.h"
#include "runtime/value/codepage.h"

namespace kw::management {

using rt::Value;

namespace {

frm_list_screen::Design tagDesign()
{
    frm_list_screen::Design d;
    d.screenName = kTagToPrintForm;
    d.caption = "Tag Orders to Print";
    d.listName = "lstXxo";
    d.tagList = true;
    d.sortCode = "t09";
    d.descending = true;
    d.sortMenuKind = "soc";
    d.pairBuilt = true;
    d.findMask = "1";
    d.rangeStatusKey = "_0250N6AX2";
    d.actions = {{"cmdPrint", "\\<Print", "_SAQ0GS3DD"}};
    return d;
}

// A missing or non-logical argument counts as false, so the screen can be opened with no arguments
// for plain printing.
bool flag(const std::vector<Value>& args, size_t i)
{
    return i < args.size() && args[i].isLogical() && args[i].logical();
}

} // namespace

frm_xxt09xxx::frm_xxt09xxx(QWidget* parent) : frm_list_screen(tagDesign(), parent) {}

bool frm_xxt09xxx::onInit(std::vector<Value>& args)
{
    html_ = flag(args, 0);
    spreadsheet_ = flag(args, 1);
    if (!frm_list_screen::onInit(args))
        return false;
    applyMode();
    return true;
}

void frm_xxt09xxx::buildList()
{
    frm_list_screen::buildList();
    core::callProcedure("openarray", {Value::character(definitionId())});
    const std::string key = core::globalText("o_id");
    // The lookup needs a current order key and the findxxline procedure; without either, the list
    // stays as built.
    if (!key.empty() && core::hasProcedure("findxxline"))
        core::callProcedure("findxxline", {Value::character(definitionId()), Value::character("m.o_id"),
                                           Value::numeric(0, 0), Value::numeric(1, 0)});
}

void frm_xxt09xxx::onActivate()
{
    frm_list_screen::onActivate();
    applyMode();
}

void frm_xxt09xxx::onRefresh()
{
    frm_list_screen::onRefresh();
    applyMode();
}

// Can run repeatedly, because it edits the present caption and a replaced word is not found again.
// "Tag Orders to Print" becomes "Tag Orders to E-Mail" or "Tag Orders for Excel". With both flags
// set, e-mail wins.
void frm_xxt09xxx::applyMode()
{
    if (!html_ && !spreadsheet_)
        return;
    QString title = caption();
    QString button;
    if (html_) {
        title.replace(QStringLiteral("Print"), QStringLiteral("E-Mail"));
        button = QStringLiteral(" \\<E-Mail");
    } else {
        title.replace(QStringLiteral("to Print"), QStringLiteral("for Excel"));
        button = QStringLiteral(" \\<Excel");
    }
    if (title != caption())
        setCaption(title);
    if (classes::cmd_base* action = actionButton(0))
        action->setCaption(button);
}

} // namespace kw::management
