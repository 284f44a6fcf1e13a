/*
 * Shows one list, from an array or a cursor, and lets the user pick a row, which is handed back in
 * the list's pointer global with the outcome in oc. onLoad pushes the menu; onInit opens the list,
 * finds the start row, pushes the keys and sizes the form. While the form is open the row lives in
 * the global gn_list_line, and highlightChanged() brings OK, the cursor, picture, status and wait
 * window in line with it. closeDown() copies the row to the pointer and pops keys and menu; their
 * flags keep the destructor from popping them a second time.
 */
#include "lists/list_forms/frm_pick.h"

#include "classes/base_controls/lst_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/field_rights.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/keys_discipline/find_pads.h"
#include "core/keys_discipline/function_keys.h"
#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_text.h"
#include "lists/list_forms/find_again_pad.h"
#include "lists/list_forms/list_cell.h"
#include "lists/list_forms/list_values.h"
#include "lists/list_forms/row_colours.h"
#include "lists/list_forms/row_picture.h"
#include "lists/tagging/current_list.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_area.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kLine = "gn_list_line";
constexpr const char* kSearchString = "gcSearchString";

} // namespace

frm_pick::frm_pick(QWidget* parent) : classes::frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("xxpckxxx"));
    setLockScreen(true); // painted once it has its size
}

frm_pick::~frm_pick()
{
    // A form that refused to open still gives back what it took.
    if (rt::Runtime::currentOrNull()) {
        popKeys();
        if (menuPushed_)
            rt::menus().popMenu();
    }
}

bool frm_pick::fieldenable(const QString& field, bool defaultState)
{
    return classes::fieldRight("PIC", rt::fromQString(field), defaultState);
}

bool frm_pick::onLoad()
{
    // Its own loading: no screen hook program, no caption key.
    callRoutine("pushmnuclr", {Value::logical(true)});
    menuPushed_ = true;
    return true;
}

void frm_pick::createControls()
{
    title_ = new classes::txt_array(this, "txt_list_title");
    listBox_ = new classes::lst_base(this, "lst_list");
    // The list box is bound to the global from which closeDown() takes the final row.
    listBox_->setControlSource(QString::fromLatin1(kLine));
    listBox_->setRowHeight(16);
    count_ = new classes::txt_gen_noedit(this, "txt_no_list_items");
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ok_ = new classes::cmd_oc_ok(this);
    cancel_ = new classes::cmd_oc_cancel(this);
    cancel_->setInstanceClick([this] { Release(); });
    listBox_->onChange([this] { highlightChanged(); });
    connect(listBox_, &classes::ListBox::rowDoubleClicked, this, [this] { doubleClicked(); });
}

bool frm_pick::onInit(std::vector<Value>& args)
{
    if (!classes::frm_inside_screen::onInit(args))
        return false;
    // Read before updateOk() first switches the button, so that a right refused at opening is not
    // regained by moving to another row.
    okRight_ = ok_->isEnabled();
    cancelRight_ = cancel_->isEnabled();
    parmCount_ = static_cast<int>(args.size());
    auto arg = [&args](size_t i) { return i < args.size() ? args[i] : Value::logical(false); };

    arrayId_ = rt::toQString(textOf(arg(0)));
    // The list is opened first, because its caption, names, count and prompt are read from globals
    // further down.
    callRoutine("openarray", {Value::character(rt::fromQString(arrayId_))});
    const std::string formcap = rt::trimmed(core::globalText("formcap"));
    caption_ = !formcap.empty() ? formcap : textOf(arg(1));
    setCaption(rt::toQString(caption_));
    rt::ui().setStatus(rt::trimmed(caption_) + "...");

    memvarName_ = rt::toQString(textOf(arg(2)));
    // A column number of 0 switches its feature off, be it picture, status text, wait window or
    // colours.
    bmpColumn_ = wholeOf(arg(3));
    statusColumn_ = parmCount_ >= 5 ? wholeOf(arg(4)) : 0;
    buttonCaption_ = rt::toQString(textOf(arg(5)));
    waitColumn_ = parmCount_ >= 7 ? wholeOf(arg(6)) : 0;
    bmpLocation_ = wholeOf(arg(7));
    colorColumn_ = wholeOf(arg(8));

    // The names are kept, so that closeDown() writes to the pointer of this list even if another
    // list is current by then.
    list_ = currentListName();
    pointer_ = currentPointerName();
    cursor_ = core::globalFlag("intocursor");
    count_->setValue(Value::numeric(count(), 0));
    title_->setValue(Value::character(rt::trimmedRight(core::globalText("arr_prompt"))));

    // Has to come before the next line, which copies the list's pointer into the working row.
    startRow(args);
    listGlobals().setPublic(kLine, Value::numeric(globalWhole(pointer_), 0));

    listBox_->setRowSourceType(cursor_ ? classes::ListBox::AliasSource : classes::ListBox::ArraySource);
    listBox_->setRowSource(rt::toQString(list_));
    if (colorColumn_ > 0)
        fillColours();

    core::pushkeyclr();
    keysPushed_ = true;
    // Escape presses Cancel. With one custom button there is no Cancel:
    // Escape stays without action, and only when that button cannot be
    // pressed is it the way out, as Cancel.
    if (!buttonCaption_.isEmpty()) {
        // The key action may run after the form is gone, so it holds a QPointer and tests it
        // before it touches the form.
        QPointer<frm_pick> self(this);
        rt::keyBindings().bind("ESC", rt::UiAction(std::function<void()>([self] {
                                   if (!self || self->isReleased() || self->ok_->isEnabled())
                                       return;
                                   classes::setOutcome("oc", 2);
                                   self->Release();
                               })));
    }

    sizeForm();

    const int start = globalWhole(kLine);
    // With a picture, status or wait column there must be a row to show at once, so a start row of
    // 0 becomes 1 and the change handling is run by hand. Without them a start row of 0 leaves no
    // row highlighted.
    if (bmpColumn_ > 0 || statusColumn_ > 0 || waitColumn_ > 0) {
        listBox_->setListIndex(start == 0 ? 1 : start);
        highlightChanged();
    } else {
        listBox_->setListIndex(start);
        updateOk();
    }
    return true;
}

void frm_pick::startRow(const std::vector<Value>& args)
{
    const std::string name = rt::trimmed(rt::fromQString(memvarName_));
    // With no third argument, no variable name or an empty variable there is nothing to look up,
    // and the list opens on row 1.
    if (args.size() < 3 || name.empty() || isEmptyValue(core::globalValue(name))) {
        setGlobalValue(pointer_, Value::numeric(1, 0));
        return;
    }
    callRoutine("findxxline", {Value::character(rt::fromQString(arrayId_)), Value::character(name),
                               Value::numeric(1, 0), Value::numeric(1, 0)});
}

int frm_pick::count() const { return globalWhole(currentCountName()); }

int frm_pick::row() const { return listBox_->listIndex(); }

std::string frm_pick::rowText(int r) const { return r >= 1 ? rt::fromQString(listBox_->List(r, 1)) : std::string(); }

std::string frm_pick::cell(int r, int column) const { return listCell(list_, cursor_, *listBox_, r, column); }

// OK follows this test: a row must be highlighted, the list must have rows, and the row's text
// must not mark it as disabled.
bool frm_pick::mayChoose(int r) const { return r >= 1 && count() > 0 && !isDisabled(rowText(r)); }

void frm_pick::fillColours()
{
    // The rows are shown the way the coloured popup of the list shows them.
    rt::MenuSystem& menus = rt::menus();
    // The popup bears the list's name, by which closeDown() releases it again.
    menus.definePopup(list_);
    for (int r = 1; r <= listBox_->listCount(); ++r)
        menus.defineBar(list_, r, rowText(r));
    paintRowColours(*listBox_, [this](int r) { return cell(r, colorColumn_); });
}

void frm_pick::sizeForm()
{
    int first = 0;
    // The width goes by the first column: the defined width of f1 for a cursor, the length of the
    // first row's text for an array.
    if (cursor_) {
        rt::WorkArea& c = listCursor(list_);
        const int f1 = c.fieldIndex("f1");
        first = f1 >= 0 ? c.table().fieldDef(f1).width : 0;
    } else {
        first = static_cast<int>(cellText(listArray(list_), 1, 1).size());
    }
    const int titleLength = static_cast<int>(rt::trimmedRight(core::globalText("arr_prompt")).size());
    const bool picture = bmpColumn_ > 0;
    const ListSizing s = pickListSizing(picture, bmpLocation_);
    layout_ = layOutList(s, first, titleLength, count());

    title_->setGeometry(layout_.title);
    listBox_->setGeometry(layout_.list);
    const int buttonsTop = layout_.list.y() + layout_.listHeight + s.listToButtons;
    // A custom caption makes OK the only button, as wide as the two and their gap: widths of 80
    // and a gap of 10 give 170. Cancel is disabled as well as hidden.
    if (!buttonCaption_.isEmpty()) {
        ok_->setCaption(buttonCaption_);
        ok_->setGeometry(layout_.list.x(), buttonsTop, 2 * s.buttonWidth + s.buttonGap, s.buttonHeight);
        cancel_->hide();
        cancel_->assignEnabled(false);
    } else {
        ok_->setGeometry(layout_.list.x(), buttonsTop, s.buttonWidth, s.buttonHeight);
        cancel_->setGeometry(layout_.list.x() + s.buttonWidth + s.buttonGap, buttonsTop, s.buttonWidth, s.buttonHeight);
    }
    count_->setGeometry(layout_.count);

    if (picture) {
        picture_ = new QLabel(this);
        picture_->setObjectName(QStringLiteral("img_ShowBMP"));
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setAutoFillBackground(true);
        // Location 1 puts the picture above the list, 2 to its right, and any other value at the
        // left edge.
        const bool above = bmpLocation_ == 1;
        const int left = bmpLocation_ == 2 ? layout_.listWidth + s.leftMargin + 12 : 12;
        picture_->setGeometry(left, above ? 5 : 10, above ? layout_.listWidth : 136, above ? s.topMargin - 5 : 136);
        picture_->show();
    }
    const QRect placed = keepCentre(geometry(), layout_.formWidth, layout_.formHeight);
    move(placed.topLeft());
    resize(placed.size());
    setLockScreen(false);
}

void frm_pick::showPicture(int r)
{
    // The label exists only when sizeForm() found a picture column.
    if (!picture_)
        return;
    QPixmap pixmap;
    if (r >= 1)
        if (const std::optional<std::string> file = rowPictureFile(cell(r, bmpColumn_)))
            pixmap.load(QString::fromStdString(*file));
    // No row, no picture file and a file that cannot be loaded all end here, so the picture of the
    // previous row does not stay on show.
    if (pixmap.isNull()) {
        picture_->clear();
        picture_->hide();
        return;
    }
    picture_->setPixmap(pixmap.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture_->show();
}

void frm_pick::updateOk() { ok_->assignEnabled(okRight_ && mayChoose(row())); }

void frm_pick::highlightChanged()
{
    const int r = row();
    updateOk();
    // The cursor follows the highlight, so that its fields are those of the highlighted row. A
    // record number of 0 leaves it where it is.
    if (cursor_ && r >= 1)
        if (const uint32_t record = listBox_->recordOf(r))
            listCursor(list_).go(record);
    if (bmpColumn_ > 0 && count() > 0)
        showPicture(r);
    if (statusColumn_ > 0) {
        // Built from the caption each time, so the previous row's text drops out: caption Items
        // with text Red gives "Items... (Red)".
        std::string status = rt::trimmed(caption_) + "...";
        const std::string text = rt::trimmed(cell(r, statusColumn_));
        if (!text.empty())
            status += " (" + text + ")";
        rt::ui().setStatus(status);
    }
    if (waitColumn_ > 0) {
        const std::string text = rt::trimmed(cell(r, waitColumn_));
        // A row without text must take down the window the previous row put up.
        if (text.empty())
            rt::ui().clearWaitWindow();
        else
            rt::ui().waitWindow({text, true, true, 0});
    }
    Refresh();
}

void frm_pick::onActivate()
{
    classes::frm_inside_screen::onActivate();
    if (isReleased())
        return;
    // An empty list offers nothing to choose, so only the way out stays open.
    if (count() == 0) {
        listBox_->setEnabled(false);
        ok_->assignEnabled(false);
    }
    core::pick_mnu();
    // Comes after pick_mnu(), so that this definition of the pad is the one that stands.
    showSearchTextOnFindAgain();
}

void frm_pick::onRefresh()
{
    classes::frm_inside_screen::onRefresh();
    // Only OK is updated here. highlightChanged() ends in a Refresh(), so calling it from here
    // would go round in circles.
    if (row() >= 1)
        updateOk();
}

void frm_pick::doubleClicked()
{
    const int r = row();
    if (r == 0 || isReleased())
        return; // nothing highlighted: nothing chosen, the form stays
    // A double click on a disabled row also closes the form, but with outcome 0 in place of 1.
    classes::setOutcome("oc", isDisabled(rowText(r)) ? 0 : 1);
    Release();
}

void frm_pick::onDestroy()
{
    classes::frm_inside_screen::onDestroy();
    closeDown();
}

void frm_pick::closeDown()
{
    // The flag makes a second call do nothing, since gn_list_line is gone after the first and the
    // pointer would be overwritten.
    if (closed_)
        return;
    closed_ = true;
    rt::Globals& g = listGlobals();
    // Releases the search text until no variable of that name is left; a release that fails ends
    // the loop too.
    while (g.exists(kSearchString) && g.release(kSearchString)) {}
    // The row must reach the pointer before gn_list_line is released.
    setGlobalValue(pointer_, Value::numeric(globalWhole(kLine), 0));
    g.release(kLine);
    if (colorColumn_ > 0 && rt::menus().hasPopup(list_))
        rt::menus().releasePopup(list_);
    rt::ui().clearWaitWindow();
    popKeys();
    if (menuPushed_) {
        // Cleared before the pop, so that the destructor finds nothing left to undo.
        menuPushed_ = false;
        rt::menus().popMenu();
    }
}

void frm_pick::popKeys()
{
    // Keys are popped only if onInit got as far as pushing them, and then only once.
    if (!keysPushed_)
        return;
    keysPushed_ = false;
    core::clear_pop();
}

} // namespace kw::lists
