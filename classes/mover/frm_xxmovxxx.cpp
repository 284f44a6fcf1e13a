/*
 * Fills a two-list mover from global arrays and, when the form is destroyed with oc at 1, writes
 * the rows on the selected side back to the selection array. The source list is opened first and
 * its caption and prompt are copied, because opening the selection list fills the same globals
 * again. Rows travel as 1-based row numbers of the source array, which lets writeSelection copy
 * whole rows. onUnload reads the count global, so it answers the new count only once onDestroy has
 * written it.
 */
#include "classes/mover/frm_xxmovxxx.h"

#include "classes/base_controls/lbl_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/mover/moverlist.h"
#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_text.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/store/globals.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QIcon>

namespace kw::classes {

using rt::Value;

namespace {

std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }

std::string cellText(const Value& v)
{
    if (v.isCharacter())
        return v.text();
    // Objects and arrays have no text to show, so such a cell gives an empty string.
    if (v.isObject() || v.isArray())
        return {};
    return rt::valueText(v, rt::settings());
}

// The list array of that name; a built list must be there.
rt::ArrayValue& listArray(const std::string& name)
{
    rt::Globals& g = core::programRuntime().globals;
    if (name.empty() || !g.exists(name) || !g.get(name).isArray())
        throw rt::RuntimeError(rt::err::NotAnArray, "'" + name + "' is not an array.");
    return g.array(name);
}

// In a one-dimensional array an element is a row; otherwise column 1 stands for the row, both as
// the text shown and as the key compared.
const Value& firstColumn(const rt::ArrayValue& a, int row) { return a.twoDimensional() ? a.at(row, 1) : a.at(row); }

// Blanks around the text do not count, but two values that are not character never match: a
// numeric first column leaves its rows on the source side.
bool sameText(const Value& a, const Value& b)
{
    return a.isCharacter() && b.isCharacter() && rt::trimmed(a.text()) == rt::trimmed(b.text());
}

} // namespace

frm_xxmovxxx::frm_xxmovxxx(QWidget* parent) : frm_base(parent)
{
    setObjectName(QStringLiteral("xxmovxxx"));
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
}

void frm_xxmovxxx::createControls()
{
    auto* ok = new cmd_oc_ok(this);
    auto* cancel = new cmd_oc_cancel(this);
    cancel->setInstanceClick([this] { Release(); });
    ok->resize(84, 28);
    cancel->resize(84, 28);
}

bool frm_xxmovxxx::onInit(std::vector<Value>& args)
{
    if (!frm_base::onInit(args))
        return false;
    // An argument left out becomes logical false, which textOf turns into an empty string.
    auto arg = [&args](size_t i) { return i < args.size() ? args[i] : Value::logical(false); };
    // Set before the lists are opened, so that leaving by any way that does not set oc to 1 makes
    // onDestroy write nothing.
    setOutcome("oc", 2);

    core::callProcedure("openarray", {Value::character(textOf(arg(0)))});
    source_ = rt::toQString(rt::trimmed(core::globalText("arr")));
    const rt::ArrayValue& source = listArray(rt::fromQString(source_));
    const std::string sourceCaption = core::globalText("formcap");
    const std::string prompt = core::globalText("arr_prompt");

    // The untrimmed first cell of row 1 decides for the whole list: 34 characters give the short
    // mover, 35 the long one. An array without rows counts as short.
    const bool shortRows = source.rows() < 1 || cellText(firstColumn(source, 1)).size() < 35;
    mover_ = shortRows ? new moverlist(this) : new moverlistl(this);
    mover_->setObjectName(QStringLiteral("MoverList1"));
    mover_->move(3, 0);
    mover_->show();
    const int height = shortRows ? 275 : 403;
    const int width = mover_->width() + 6;
    auto* ok = findChild<cmd_oc_ok*>(QStringLiteral("cmd_oc_ok"), Qt::FindDirectChildrenOnly);
    auto* cancel = findChild<cmd_oc_cancel*>(QStringLiteral("cmd_oc_cancel"), Qt::FindDirectChildrenOnly);
    const int buttonsTop = height - 8 - ok->height();
    // The two buttons stand 8 pixels apart around the middle: in a form 550 wide OK runs from 187
    // to 271 and Cancel starts at 279.
    ok->move(width / 2 - ok->width() - 4, buttonsTop);
    cancel->move(width / 2 + 4, buttonsTop);
    resize(width, height);

    setCaption(rt::toQString(textOf(arg(2))));
    const std::string icon = rt::trimmed(textOf(arg(3)));
    if (!icon.empty())
        if (const auto file = rt::resolveExisting(icon))
            setWindowIcon(QIcon(QString::fromStdString(*file)));
    mover_->sourceTitle()->setCaption(rt::toQString(sourceCaption));
    mover_->sourceDescription()->setCaption(rt::toQString(prompt));
    mover_->selectedDescription()->setCaption(rt::toQString(prompt));

    core::callProcedure("openarray", {Value::character(textOf(arg(1)))});
    // The names and the empty-list text are kept in members because writeSelection needs them long
    // after the globals may describe another list.
    selected_ = rt::toQString(rt::trimmed(core::globalText("arr")));
    countName_ = rt::trimmed(core::globalText("nv"));
    emptyText_ = core::globalText("nomess");
    mover_->selectedTitle()->setCaption(rt::toQString(core::globalText("formcap")));
    const rt::ArrayValue& selection = listArray(rt::fromQString(selected_));

    // Rows are added in source order, whatever the order of the selection: source A, B, C with
    // selection C, A shows A, C. A selection entry that matches no source row is not shown and so
    // is gone from the array after OK.
    for (int r = 1; r <= source.rows(); ++r) {
        const Value& first = firstColumn(source, r);
        bool chosen = false;
        for (int i = 1; i <= selection.size() && !chosen; ++i)
            chosen = sameText(first, selection.element(i));
        const QString text = rt::toQString(rt::trimmed(cellText(first)));
        if (chosen)
            mover_->addSelectedRow(text, r);
        else
            mover_->addSourceRow(text, r);
    }
    // Comes after the captions, since the tool tips are made from the source title.
    mover_->Refresh();
    return true;
}

int frm_xxmovxxx::selectionCount() const
{
    const Value v = core::globalValue(countName_);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

void frm_xxmovxxx::writeSelection()
{
    rt::Globals& g = core::programRuntime().globals;
    const std::string target = rt::fromQString(selected_);
    const std::vector<int> rows = mover_->selectedRows();
    if (rows.empty()) {
        // The old column count must be read before release drops the array. 0 stands for one
        // dimension, here and as the column given to setElement.
        int cols = 0;
        if (g.exists(target) && g.get(target).isArray() && g.get(target).arrayRef()->twoDimensional())
            cols = g.get(target).arrayRef()->cols();
        g.release(target);
        g.dimension(target, 1, cols, rt::VarScope::Public);
        // With three columns the row is the empty-list text, "" and "". The array then still has
        // one row, so only the count of 0 tells that nothing was chosen.
        g.setElement(target, 1, cols > 0 ? 1 : 0, Value::character(emptyText_));
        for (int c = 2; c <= cols; ++c)
            g.setElement(target, 1, c, Value::character(""));
        g.assign(countName_, Value::numeric(0, 0));
        return;
    }
    // Each chosen row is the source row it was moved as, not the first
    // row with the same text.
    const rt::ArrayValue source = listArray(rt::fromQString(source_));
    const int cols = source.twoDimensional() ? source.cols() : 0;
    // The source above was taken by value, so releasing the target does not pull it away even if
    // both lists share one array name.
    g.release(target);
    g.dimension(target, static_cast<int>(rows.size()), cols, rt::VarScope::Public);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Target rows follow the selected side: chosen source rows 5 and 2 become target rows 1
        // and 2.
        const int r = static_cast<int>(i + 1);
        if (cols == 0)
            g.setElement(target, r, 0, source.at(rows[i]));
        for (int c = 1; c <= cols; ++c)
            g.setElement(target, r, c, source.at(rows[i], c));
    }
    g.assign(countName_, Value::numeric(static_cast<double>(rows.size()), 0));
}

// mover_ is still null when onInit stopped before making it, and then there is nothing to write.
void frm_xxmovxxx::onDestroy()
{
    frm_base::onDestroy();
    const Value oc = core::globalValue("oc");
    if (mover_ && oc.isNumber() && oc.number() == 1)
        writeSelection();
}

Value frm_xxmovxxx::onUnload()
{
    frm_base::onUnload();
    return Value::numeric(selectionCount(), 0);
}

} // namespace kw::classes
