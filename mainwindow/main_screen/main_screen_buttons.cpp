/*
 * Builds the main-screen buttons from one static table that pairs each button's description with
 * its command. makeMainScreenButton looks a row up by name, creates the class that fits its rule
 * and copies the command into the new button. A click runs that command with the button itself as
 * argument, so a hook can read the focus code and the form's library at that moment. The enable
 * rules read nrecno, orecno and o_nolines from the globals at each refresh, and some commands
 * refresh the main window after their work.
 */
#include "mainwindow/main_screen/main_screen_buttons.h"

#include "core/startup/startup_runtime.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "runtime/ui/form.h"
#include "runtime/value/codepage.h"

#include <QVariant>

namespace kw::mainwindow {

using rt::Value;

namespace {

double globalNumber(std::string_view name)
{
    // A value that is not a number reads as 0, which the rules below take as "none current".
    const Value v = core::globalValue(name);
    return v.isNumber() ? v.number() : 0;
}

// The hook library of the form the button sits on, else the edition's.
std::string libraryOf(const cmd_main_screen& b)
{
    if (rt::Form* f = b.form()) {
        // Asked by property name, so the form needs no particular class. A form without the
        // property gives an invalid QVariant and an empty name is passed over as well; both end at
        // the edition's library.
        const QVariant lib = f->property("ven_library");
        if (lib.isValid() && !lib.toString().isEmpty())
            return rt::fromQString(lib.toString());
    }
    return vendorLibrary();
}

using Command = std::function<void(cmd_main_screen&)>;

Command routine(std::string name, std::vector<Value> args = {}, bool refresh = false)
{
    // Name and arguments are captured by value, because the command is called long after this
    // function's parameters are gone. The refresh comes after the call, so that the buttons are
    // judged by the customer and order the routine leaves behind.
    return [name, args, refresh](cmd_main_screen&) {
        callOutside(name, args);
        if (refresh)
            refreshMainWindow();
    };
}

Command form(std::string name, std::vector<Value> args = {})
{
    return [name, args](cmd_main_screen&) { doFormOutside(name, args); };
}

// A hook in the vendor library: with the button's focus code, with a fixed
// value, or with nothing.
enum class HookArg { None, FocusCode, True };
Command hook(std::string name, HookArg arg, bool refresh = false)
{
    return [name, arg, refresh](cmd_main_screen& b) {
        // For HookArg::None the list stays empty, so the hook is called with no argument at all,
        // not with a false or a 0.
        std::vector<Value> args;
        if (arg == HookArg::FocusCode)
            args.push_back(Value::numeric(b.set_focus_code(), 0));
        else if (arg == HookArg::True)
            args.push_back(Value::logical(true));
        // The library is looked up at the click, not when the command is made: the table is
        // shared, and buttons of different forms can carry copies of one command.
        callHookOutside(name, libraryOf(b), args);
        if (refresh)
            refreshMainWindow();
    };
}

Value number(int n) { return Value::numeric(n, 0); }

struct Entry {
    MainScreenButtonSpec spec;
    Command command;
};

const std::vector<Entry>& entries()
{
    using R = EnableRule;
    // Filled at the first call and kept until the program ends. The names have to differ, since
    // the lookup stops at the first match.
    static const std::vector<Entry> table = {
        {{"cmd_cst_pick", R::Always, "Pick a Customer", "_SAP0S4JVA"}, routine("picker", {number(8)})},
        {{"cmd_cst_address", R::Customer, "Address", "_SAP16SI00"}, hook("cst_edit", HookArg::FocusCode)},
        {{"cmd_cst_min", R::Customer, "Acct. Info.", "_SAP16VR8P"}, routine("customspr", {Value::character("min")})},
        {{"cmd_cst_lists", R::Always, "Cust. Lists", "_SAP16A18E"}, form("xxt08xxx")},
        {{"cmd_sch_call", R::Customer, "Call", ""}, routine("conscreen", {number(1)})},
        {{"cmd_sch_meeting", R::Customer, "Meeting", "_SAP172IPE"}, routine("conscreen", {number(2)})},
        {{"cmd_shc_todo", R::Customer, "To Do", "_SAP1755FJ"}, routine("conscreen", {number(3)})},
        {{"cmd_sch_notes", R::Customer, "Notes", "_SAP173Z3D"}, routine("conscreen", {number(4)})},
        {{"cmd_sch_today", R::Always, "Today", "_SAP16LBP6"}, form("xxschxxx", {number(10)})},
        {{"cmd_sch_week", R::Always, "This Week", "_SAP16MSQQ"}, form("xxschxxx", {number(20)})},
        {{"cmd_sch_month", R::Always, "This Month", "_SAP16K47Z"}, form("xxschxxx", {number(30)})},
        {{"cmd_sch_all", R::Always, "Calendar", "_SAP16IIW1"}, form("xxschxxx", {number(40)})},
        {{"cmd_ord_new", R::Customer, "New Order", "_SAP16Y7UQ"}, routine("orderget", {number(1)}, true)},
        {{"cmd_ord_pick", R::Always, "Existing Order", "_SAP16GANJ"}, routine("orderget", {number(2)})},
        {{"cmd_ord_clone", R::OrderWithLines, "Clone Order", "_SAP177950"}, routine("orderget", {number(3)}, true)},
        {{"cmd_ord_header", R::Order, "Header", "_SAP17BN85"}, hook("hdr_edit", HookArg::FocusCode, true)},
        {{"cmd_ord_drop_ship", R::Order, "Drop Ship", "_SAP17A97G"}, routine("customspr", {Value::character("drp")})},
        {{"cmd_ord_line_items", R::Order, "Line Items", "_SAP17F6LK"}, routine("lin_edit")},
        {{"cmd_ord_size_run", R::OrderWithLines, "Size Run", "_SAP17GARG"}, hook("itt_edit", HookArg::None)},
        {{"cmd_ord_print", R::OrderWithLines, "Print Order", "_SAP178HTJ"},
         routine("orderprint", {Value::logical(true)})},
        {{"cmd_avb_browse", R::Always, "Product Availability", "_SAP1680CQ"}, hook("avb_browse", HookArg::True)},
        {{"cmd_emb_pick", R::Always, "Embroidery", "_SAP16QSPU"}, Command{}},
        {{"cmd_exit", R::Always, "Exit Kwanta", "_SAP16DJAF"}, routine("exitkwanta")},
    };
    return table;
}

} // namespace

bool ruleHolds(EnableRule rule)
{
    switch (rule) {
    case EnableRule::Always: return true;
    case EnableRule::Customer: return globalNumber("nrecno") != 0;
    case EnableRule::Order: return globalNumber("orecno") != 0;
    // The line count matters only together with an order: orecno 0 with o_nolines 5 still fails,
    // and orecno 12 with o_nolines 0 passes Order but not this rule.
    case EnableRule::OrderWithLines: return globalNumber("orecno") != 0 && globalNumber("o_nolines") != 0;
    }
    return true;
}

cmd_main_screen::cmd_main_screen(QWidget* parent, const char* className, EnableRule rule)
    : classes::cmd_base(parent, className), rule_(rule)
{
}

void cmd_main_screen::onRefresh()
{
    classes::cmd_base::onRefresh();
    // Comes after the base refresh, so that the rule has the last word on the enabled state. An
    // Always button is left out, because setting it here would overwrite what its field rights
    // decided.
    if (rule_ != EnableRule::Always)
        assignEnabled(ruleHolds(rule_));
}

void cmd_main_screen::classClick()
{
    // A button that has no command ignores the click; calling an empty std::function would throw.
    if (command_)
        command_(*this);
}

const std::vector<MainScreenButtonSpec>& mainScreenButtonSpecs()
{
    // Copied from the table once, so callers may keep the returned reference; the texts point to
    // string literals and stay valid too.
    static const std::vector<MainScreenButtonSpec> specs = [] {
        std::vector<MainScreenButtonSpec> out;
        for (const Entry& e : entries())
            out.push_back(e.spec);
        return out;
    }();
    return specs;
}

cmd_main_screen* makeMainScreenButton(std::string_view name, QWidget* parent)
{
    for (const Entry& e : entries()) {
        if (name != e.spec.name)
            continue;
        cmd_main_screen* b = nullptr;
        // The class has to match the row's rule, since each class passes its own rule to the base.
        // A rule added to EnableRule needs a case here as well as in ruleHolds, because b is used
        // right after the switch.
        switch (e.spec.rule) {
        case EnableRule::Always: b = new cmd_always(parent); break;
        case EnableRule::Customer: b = new cmd_nrecno(parent); break;
        case EnableRule::Order: b = new cmd_orecno(parent); break;
        case EnableRule::OrderWithLines: b = new cmd_o_nolines(parent); break;
        }
        // The object name is the table's name, not the class name of the rule class, so
        // "cmd_ord_new" can be told from other cmd_nrecno buttons. A given parent owns the button;
        // without one the caller does.
        b->setObjectName(QString::fromLatin1(e.spec.name));
        b->setCaption(QString::fromLatin1(e.spec.caption));
        b->setCaption_id(QString::fromLatin1(e.spec.messageKey));
        b->setCommand(e.command);
        return b;
    }
    return nullptr;
}

} // namespace kw::mainwindow
