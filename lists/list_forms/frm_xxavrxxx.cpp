/*
 * Shows one built list with a single closing button and carries the highlighted row from the
 * list's pointer into the form and back. onInit copies the pointer into a public global that the
 * list box is bound to, takes over the function keys and lays out the controls; onDestroy copies
 * the global back, releases it and returns the keys. The list and pointer names are read once at
 * opening, so the row goes back to the pointer it came from even if another list has become
 * current. The row count is looked up anew at each call.
 */
#include "lists/list_forms/frm_xxavrxxx.h"

#include "classes/base_controls/lst_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/keys_discipline/function_keys.h"
#include "core/startup/startup_runtime.h"
#include "lists/list_forms/list_values.h"
#include "lists/tagging/current_list.h"
#include "runtime/store/globals.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QScrollBar>

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kLine = "gn_list_line";

} // namespace

frm_xxavrxxx::frm_xxavrxxx(QWidget* parent) : classes::frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("xxavrxxx"));
}

frm_xxavrxxx::~frm_xxavrxxx()
{
    // Covers a form that took the keys but did not reach onDestroy. After a normal close popKeys
    // finds its flag cleared and does nothing.
    if (rt::Runtime::currentOrNull())
        popKeys();
}

void frm_xxavrxxx::createControls()
{
    title_ = new classes::txt_array(this, "txt_list_title");
    listBox_ = new classes::lst_base(this, "lst_list");
    listBox_->setControlSource(QString::fromLatin1(kLine));
    listBox_->setRowHeight(16);
    count_ = new classes::txt_gen_noedit(this, "txt_no_list_items");
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ok_ = new classes::cmd_oc_ok(this);
    ok_->setCaption(QStringLiteral("\\<Continue"));
    // The form scrolls sideways when the list is wider than the form.
    scrollBar_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar_->setObjectName(QStringLiteral("HScrollBar"));
    scrollBar_->hide();
    // Positions are worked out from the unscrolled places, so moves do not add up: a control at x
    // 12 stands at -18 for a value of 30 and at 12 again for 0.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int dx) {
        for (const auto& [control, place] : places_)
            control->move(place.x() - dx, place.y());
    });
}

bool frm_xxavrxxx::onInit(std::vector<Value>& args)
{
    if (!classes::frm_inside_screen::onInit(args))
        return false;
    setCaption(rt::toQString(args.empty() ? std::string() : textOf(args[0])));
    list_ = currentListName();
    pointer_ = currentPointerName();
    count_->setValue(Value::numeric(count(), 0));
    title_->setValue(Value::character(rt::trimmedRight(core::globalText("arr_prompt"))));
    listGlobals().setPublic(kLine, Value::numeric(globalWhole(pointer_), 0));
    listBox_->setRowSourceType(classes::ListBox::ArraySource);
    listBox_->setRowSource(rt::toQString(list_));
    core::pushkeyclr();
    keysPushed_ = true;
    sizeForm();
    listBox_->setListIndex(globalWhole(kLine));
    return true;
}

int frm_xxavrxxx::count() const { return globalWhole(currentCountName()); }

void frm_xxavrxxx::sizeForm()
{
    const ListSizing s = oneListSizing();
    // The layout is given the length of row 1 alone; longer rows further down do not widen the
    // list.
    const int first = static_cast<int>(cellText(listArray(list_), 1, 1).size());
    const int titleLength = static_cast<int>(rt::trimmedRight(core::globalText("arr_prompt")).size());
    layout_ = layOutList(s, first, titleLength, count());

    title_->setGeometry(layout_.title);
    listBox_->setGeometry(layout_.list);
    const int buttonsTop = layout_.list.y() + layout_.listHeight + s.listToButtons;
    count_->setGeometry(layout_.count);
    // The button runs from the list's left edge to 13 pixels before the count: with the list at 12
    // and the count at 300 it is 275 wide.
    ok_->setGeometry(layout_.list.x(), buttonsTop, layout_.count.x() - 13 - layout_.list.x(), s.buttonHeight);

    places_.clear();
    for (QWidget* control : {static_cast<QWidget*>(title_), static_cast<QWidget*>(listBox_),
                             static_cast<QWidget*>(count_), static_cast<QWidget*>(ok_)})
        places_.emplace_back(control, control->geometry());
    if (layout_.excess > 0) {
        // QRect::right() is the last pixel inside, hence the 1. A list at 12 that is 800 wide with
        // a margin of 12 gives 824, so a form of 640 scrolls by up to 184.
        const int contentWidth = layout_.list.right() + 1 + s.rightMargin;
        scrollBar_->setGeometry(0, layout_.formHeight - s.scrollBar, layout_.formWidth, s.scrollBar);
        scrollBar_->setRange(0, contentWidth - layout_.formWidth);
        scrollBar_->setPageStep(layout_.formWidth);
        scrollBar_->setSingleStep(s.charWidth);
        scrollBar_->show();
    }
    const QRect placed = keepCentre(geometry(), layout_.formWidth, layout_.formHeight);
    move(placed.topLeft());
    resize(placed.size());
}

void frm_xxavrxxx::onActivate()
{
    classes::frm_inside_screen::onActivate();
    if (!isReleased() && count() == 0)
        listBox_->setEnabled(false);
}

void frm_xxavrxxx::onDestroy()
{
    classes::frm_inside_screen::onDestroy();
    // A second call must stop here, because the row global has been released by then.
    if (closed_)
        return;
    closed_ = true;
    // The row has to be read before the next line releases the global that holds it.
    setGlobalValue(pointer_, Value::numeric(globalWhole(kLine), 0));
    listGlobals().release(kLine);
    popKeys();
}

void frm_xxavrxxx::popKeys()
{
    if (!keysPushed_)
        return;
    keysPushed_ = false;
    core::clear_pop();
}

} // namespace kw::lists
