// The item events and keys of an ole_listview, and the event code its
// definition may keep (list-level rows of lvi):
// - single-line command texts _OnItemLDoubleClick and _OnItemRClick replace
//   the default of their event; they see the cell as lncurrentrow and
//   lncurrentcolumn;
// - program texts _On<Event>_Override, _Before and _After run around the
//   default with the event's arguments.
#include "lists/listview/ole_listview.h"

#include "core/startup/startup_runtime.h"
#include "lists/listview_setup/code_runners.h"
#include "lists/listview_setup/definition_text.h"
#include "lists/listview_setup/list_properties.h"
#include "lists/listview_setup/programmer_message.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"

namespace kw::lists {

using rt::Value;

namespace {

constexpr int kHandCursorStyle = 3;

Value whole(int n) { return Value::numeric(n, 0); }

} // namespace

std::string ole_listview::eventCode(const char* property) const
{
    if (!rt::objectHasProperty(this, property))
        return {};
    return listPropertyText(*this, property);
}

void ole_listview::runEventCode(const char* property, std::vector<Value> args)
{
    const std::string code = eventCode(property);
    if (!trimmed(code).empty())
        multilinecommands(code, args);
}

void ole_listview::runForCell(const std::string& commands, int row, int column)
{
    const std::string code = trimmed(commands);
    if (code.empty())
        return;
    core::programRuntime().interpreter.runLinesWith(code,
                                                    {{"lncurrentrow", whole(row)}, {"lncurrentcolumn", whole(column)}});
}

void ole_listview::configurationFault(const std::string& text, const std::string& value)
{
    if (faultsShown_.insert(text).second)
        programmer_message(text, value);
}

void ole_listview::OnItemLClick(int row, int column, bool onText, bool onPicture)
{
    if (clickCheckBox(row, column))
        return;
    if (row < 1 || column < 1)
        return;
    const std::vector<Value> args{whole(row), whole(column), Value::logical(onText), Value::logical(onPicture)};
    if (!trimmed(eventCode("_OnItemLClick_Override")).empty()) {
        refreshCursorStyle(kHandCursorStyle);
        runEventCode("_OnItemLClick_Override", args);
    }
    runEventCode("_OnItemLClick_Before", args);
    openPendingLink();
    runEventCode("_OnItemLClick_After", args);
}

void ole_listview::OnItemLDoubleClick(int row, int column, bool, bool)
{
    if (row >= 1 && isDisabledRow(row))
        return;
    runForCell(eventCode("_OnItemLDoubleClick"), row, column);
}

void ole_listview::OnItemRClick(int row, int column, bool onText, bool onPicture)
{
    if (row < 1)
        return;
    const std::vector<Value> args{whole(row), whole(column), Value::logical(onText), Value::logical(onPicture)};
    runEventCode("_OnItemRClick_Override", args);
    runEventCode("_OnItemRClick_Before", args);
    if (const std::string own = eventCode("_OnItemRClick"); !trimmed(own).empty())
        runForCell(own, row, column);
    else
        itemMenu(row, column);
    runEventCode("_OnItemRClick_After", args);
}

// Enter and the space bar reach the list as clicks on column 1 of the
// highlighted row (Enter a double click too) before the key itself.
void ole_listview::OnKeyPress(int keyCode)
{
    // The form learns of every key, with the name of the container the list is in.
    const QWidget* host = parentWidget();
    const QWidget* container = host ? host->parentWidget() : nullptr;
    callFormOrParent("onkeypress_",
                     {whole(keyCode), Value::character(container ? rt::fromQString(container->objectName()) : "")});
}

void ole_listview::AfterRowChanged(int row)
{
    std::vector<Value> args{whole(row)};
    if (QObject* form = callbackForm(); form && rt::objectHasMethod(form, "afterrowchanged_"))
        rt::callObjectMethod(form, "afterrowchanged_", args);
}

void ole_listview::GotFocus() { AfterRowChanged(highlightedRow()); }

} // namespace kw::lists
