#include "lists/lists_register.h"

#include "core/startup/startup_runtime.h"
#include "lists/built/code_list_save.h"
#include "lists/built/list_build.h"
#include "lists/built/list_cursor.h"
#include "lists/built/list_definition.h"
#include "lists/built/list_forms.h"
#include "lists/built/list_rows.h"
#include "lists/built/system_lists.h"
#include "lists/error_log/ers_browse.h"
#include "lists/find/register_find.h"
#include "lists/list_forms/register_list_forms.h"
#include "lists/listview_setup/register_listview_setup.h"
#include "lists/tagger/register_tagger.h"
#include "lists/tagging/register_tagging.h"
#include "runtime/expr/registry.h"

namespace kw::lists {

using rt::Value;

namespace {

// A column number as the forms take it: anything but a number is 0.
int column(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }
std::string text(const Value& v) { return v.isCharacter() ? v.text() : std::string{}; }
bool flag(const Value& v) { return v.isLogical() && v.logical(); }

// The routine that called the one running now.
std::string callerName()
{
    const rt::CallStack& stack = core::programRuntime().interpreter.callStack();
    return stack.routineAt(stack.depth() - 1);
}

} // namespace

void registerLists(rt::ProcedureRegistry& r, rt::FormRunner& forms)
{
    r.addTyped("ers_browse", [] { ers_browse(); });
    r.addTyped("yyersbrowse_make", [] { yyersbrowse_make(); });
    r.addTyped("openarray", [](rt::TextArg id, rt::FlagArg release) { openarray(id.value, release); });
    r.addTyped("makearray", [](rt::TextArg id, rt::FlagArg blankRow) { makearray(id.value, blankRow); });
    r.addTyped("rowblank", [](rt::TextArg text, rt::WholeArg row) { rowblank(text.value, row); });
    r.addTyped("array2cursor", [](rt::TextArg name) { array2cursor(name.value); });
    // Passed the id alone, srcxx keeps the list in step.
    r.addTyped("srcxx", [](rt::ProcedureCall& c) {
        CodeListSave how;
        how.updateList = c.passed() <= 1 || flag(c.arg(1));
        how.systemKey = flag(c.arg(2));
        how.withComputerCode = flag(c.arg(3));
        how.inBunches = flag(c.arg(4));
        srcxx(text(c.arg(0)), how, callerName());
    });
    r.addTyped("pick_xxx", [](rt::ProcedureCall& c) {
        pick_xxx({text(c.arg(0)), text(c.arg(1)), text(c.arg(2)), column(c.arg(3)), column(c.arg(4)), text(c.arg(5)),
                  column(c.arg(6)), column(c.arg(7)), column(c.arg(8))});
    });
    r.addTyped("tag_xxx", [](rt::ProcedureCall& c) {
        tag_xxx({text(c.arg(0)), text(c.arg(1)), text(c.arg(2)), flag(c.arg(3)), column(c.arg(4)), flag(c.arg(5)),
                 column(c.arg(6)), text(c.arg(7)), column(c.arg(8)), column(c.arg(9)), column(c.arg(10)),
                 column(c.arg(11)), column(c.arg(12))});
    });
    connectSystemLists();
    registerTagging(r);

    // --- the Find dialog and the array list view
    registerFind(forms);

    // --- the pick-list, tag-list and one-list forms
    registerListForms(forms);

    // List views set up from the list-view definition tables.
    registerListViewSetup(r);

    // The tagger screen.
    registerTagger(r, forms);
}

} // namespace kw::lists
