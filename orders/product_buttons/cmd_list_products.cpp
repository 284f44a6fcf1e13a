/*
 * Opens the tagger screen over the button's list and turns the user's choice there into one of
 * four actions supplied from outside. A click rebuilds the list array, runs the screen, and goes
 * on only if the public oc is 1 and rows are tagged. The screen reports the chosen action through
 * public flags, so the button and the screen share state by name rather than by return value.
 */
#include "orders/product_buttons/cmd_list_products.h"

#include "core/startup/startup_runtime.h"
#include "orders/product_buttons/product_tagger.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kExclamationOk = 48;
constexpr const char* kOwnFlags[] = {"glTagSelectAll", "glTagStyleColor", "glTagGarment"};

// Reads a flag and clears it in one step, so one choice on the screen starts one action and is not
// found again at the next click.
bool takeFlag(const char* name)
{
    if (!core::globalFlag(name))
        return false;
    core::setPublic(name, Value::logical(false));
    return true;
}

} // namespace

cmd_list_products::cmd_list_products(QWidget* parent, const char* className) : cmd_base(parent, className)
{
    setCaption(QStringLiteral("Pick Me!"));
    // Without a program runtime there are no publics to create; the destructor makes the same test
    // before it releases them.
    if (core::hasProgramRuntime())
        for (const char* flag : kOwnFlags)
            core::setPublic(flag, Value::logical(false));
}

cmd_list_products::~cmd_list_products()
{
    if (!core::hasProgramRuntime())
        return;
    for (const char* flag : kOwnFlags)
        core::programRuntime().globals.release(flag);
    rt::WorkAreas& areas = rt::workAreas();
    for (const char* alias : {"yylintmp", "yyline"})
        if (const int n = areas.areaOf(alias))
            areas.close(n);
}

void cmd_list_products::make_array()
{
    core::callProcedure("makearray", {Value::character(rt::trimmed(rt::fromQString(array_id_)))});
}

void cmd_list_products::classClick()
{
    make_array();
    const std::string id = rt::trimmed(rt::fromQString(array_id_));
    rt::DoFormOptions o;
    o.args = {Value::character(id),
              Value::character(""),
              Value::character(""),
              Value::logical(false),
              Value::character(""),
              Value::logical(false),
              Value::character(""),
              Value::character(rt::fromQString(gclisttype_)),
              Value::logical(false),
              Value::logical(false),
              Value::logical(false),
              Value::logical(true),
              Value::numeric(ncolumnfororderentered_, 0)};
    core::programRuntime().forms.doForm(kProductListTagger, std::move(o));
    const Value oc = core::globalValue("oc");
    if (!oc.isNumber() || oc.number() != 1)
        return;
    if (taggedListRows(id).empty()) {
        rt::ui().messageBox("Nothing was tagged!", kExclamationOk, "Kwanta");
        return;
    }
    rt::ui().setStatus("Selecting Products...");
    const auto run = [](const std::function<void()>& fn) {
        // An action nobody supplied is skipped; calling an empty std::function would throw.
        if (fn)
            fn();
    };
    // The first flag found set decides. The scratch tables are prepared before each of the three
    // selecting actions, while deleting goes without them.
    if (takeFlag("glTagSelectAll")) {
        run(TempTableStructures);
        run(DoSelectAll);
    } else if (takeFlag("glTagStyleColor")) {
        run(TempTableStructures);
        run(DoStyleColor);
    } else if (takeFlag("glTagGarment")) {
        run(TempTableStructures);
        run(DoGarment);
    } else if (takeFlag("glDeleteList")) {
        run(DoDelete);
    }
}

} // namespace kw::orders
