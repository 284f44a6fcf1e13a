/*
 * Runs a list, held in an array or a cursor, whose rows can be tagged and untagged before the user
 * confirms or cancels. onInit opens the list, reads its positional arguments, takes a copy of the
 * marks and builds the layout; onActivate then switches range tagging on. Tagging routines outside
 * the class change the list itself and a shared count, and Refresh brings the rows, colours, count
 * and OK button into line with them. A change of highlight updates the pictures, availability grid
 * and status text. closeDown restores the copied marks unless oc is 1, then returns what the form
 * took.
 */
#include "lists/list_forms/frm_xxtagxxx.h"

#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/img_tagger.h"
#include "classes/base_controls/lst_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/base_form/tag_buttons.h"
#include "core/keys_discipline/find_pads.h"
#include "core/keys_discipline/function_keys.h"
#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_text.h"
#include "lists/list_forms/availability_grid.h"
#include "lists/list_forms/find_again_pad.h"
#include "lists/list_forms/list_cell.h"
#include "lists/list_forms/list_values.h"
#include "lists/list_forms/row_colours.h"
#include "lists/list_forms/row_picture.h"
#include "lists/list_forms/tag_pictures.h"
#include "lists/tagging/current_list.h"
#include "lists/tagging/marker_tagging.h"
#include "lists/tagging/range_tagging.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QFontMetrics>
#include <QMouseEvent>

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kLine = "xxxx";
constexpr const char* kCount = "noxx";
constexpr const char* kTagged = "gnNumTagged";
constexpr const char* kOrder = "gnOrdEnt";
// An optional count left by other code before the form is activated; onActivate uses it once and
// releases it.
constexpr const char* kPretagged = "gnpretagged";
constexpr int kCountWidth = 40;

// Read from the global at each call, because the tagging routines change the count outside this
// form.
int taggedCount() { return globalWhole(kTagged); }

} // namespace

frm_xxtagxxx::frm_xxtagxxx(QWidget* parent) : classes::frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("xxtagxxx"));
}

frm_xxtagxxx::~frm_xxtagxxx()
{
    // A form that refused to open, or failed, still gives back what it took.
    if (!rt::Runtime::currentOrNull() || !core::hasProgramRuntime())
        return;
    // closeDown clears these three flags, so after a normal close nothing is given back twice. If
    // onInit stops before the keys are pushed, the menu alone is popped here.
    if (rangeOn_)
        tag_rangeiOff();
    if (keysPushed_)
        core::clear_pop();
    if (menuPushed_)
        rt::menus().popMenu();
}

bool frm_xxtagxxx::onLoad()
{
    if (!classes::frm_inside_screen::onLoad())
        return false;
    callRoutine("pushmnuclr", {Value::logical(true)});
    // Set after the push has returned, so that a push that throws is not matched by a pop.
    menuPushed_ = true;
    listGlobals().setPublic(kTagged, Value::numeric(0, 0));
    listGlobals().setPublic(kOrder, Value::numeric(0, 0));
    return true;
}

void frm_xxtagxxx::createControls()
{
    title_ = new classes::txt_array(this, "txt_list_title");
    listBox_ = new classes::lst_base(this, "lst_list");
    listBox_->setControlSource(QString::fromLatin1(kLine));
    listBox_->setRowHeight(16);
    // Qt delivers mouse events in a scrolling widget to its viewport, so a filter on the list box
    // itself would miss the right clicks.
    listBox_->viewport()->installEventFilter(this);
    count_ = new classes::txt_gen_noedit(this, "txt_noxx");
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tagged_ = new classes::txt_gen_noedit(this, "txtNumTagged");
    tagged_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ok_ = new classes::cmd_oc_ok(this);
    cancel_ = new classes::cmd_oc_cancel(this);
    cancel_->setInstanceClick([this] { Release(); });
    tagAll_ = new classes::cmd_tag_all(this);
    untagAll_ = new classes::cmd_untag_all(this);
    tagAll_->setInstanceClick([this] { Refresh(); });
    untagAll_->setInstanceClick([this] { Refresh(); });
    grid_ = new classes::grd_list(this, "grd_avail");
    grid_->hide();
    listBox_->onChange([this] { highlightChanged(); });
    connect(listBox_, &classes::ListBox::rowDoubleClicked, this, [this] { doubleClicked(); });
}

bool frm_xxtagxxx::onInit(std::vector<Value>& args)
{
    if (!classes::frm_inside_screen::onInit(args))
        return false;
    // The state the base class leaves the button in is kept as the user's right to it. onRefresh
    // combines it with the tag count, so tagging a row cannot enable an OK that was disabled at
    // opening.
    okRight_ = ok_->isEnabled();
    parmCount_ = static_cast<int>(args.size());
    // An argument that was not passed reads as logical false, so the two flags at positions 3 and
    // 5, counted from 0, are off by default.
    auto arg = [&args](size_t i) { return i < args.size() ? args[i] : Value::logical(false); };

    core::pushkeyclr();
    keysPushed_ = true;
    arrayId_ = rt::toQString(textOf(arg(0)));
    // This has to run before the caption, prompt, list name and pointer name are read, since they
    // belong to the list it opens.
    callRoutine("openarray", {Value::character(rt::fromQString(arrayId_))});
    const std::string formcap = rt::trimmed(core::globalText("formcap"));
    caption_ = !formcap.empty() ? formcap : textOf(arg(1));
    setCaption(rt::toQString(caption_));
    rt::ui().setStatus(rt::trimmed(caption_) + "...");

    memvarName_ = rt::toQString(textOf(arg(2)));
    dontSlide_ = arg(3).isLogical() && arg(3).logical();
    pictureColumn_ = {wholeOf(arg(4)), wholeOf(arg(10)), wholeOf(arg(11)), wholeOf(arg(12))};
    allowF6_ = arg(5).isLogical() && arg(5).logical();
    statusColumn_ = wholeOf(arg(6));
    okayButton_ = rt::toQString(textOf(arg(7)));
    bmpLocation_ = wholeOf(arg(8));
    // A second, third or fourth picture column overrides the caller's location: columns 5 and 6
    // with location 2 end up with location 1.
    if (pictureColumn_[1] > 0 || pictureColumn_[2] > 0 || pictureColumn_[3] > 0)
        bmpLocation_ = 1;
    colorColumn_ = wholeOf(arg(9));
    orderColumn_ = wholeOf(arg(13));
    doubleClickColumn_ = {wholeOf(arg(14)), wholeOf(arg(15)), wholeOf(arg(16)), wholeOf(arg(17))};

    list_ = currentListName();
    cursor_ = core::globalFlag("intocursor");
    // The two buttons do their work outside this class, so they are told here what kind of list it
    // is and which column holds the colours.
    tagAll_->setProperty("lcursor", cursor_);
    tagAll_->setProperty("ncolorcolumn", colorColumn_);
    untagAll_->setProperty("lcursor", cursor_);
    untagAll_->setProperty("ncolorcolumn", colorColumn_);
    title_->setValue(Value::character(rt::trimmedRight(core::globalText("arr_prompt"))));

    // Must come before the row global is set below, because it decides the pointer value that
    // global is copied from.
    startRow(args);
    listGlobals().setPublic(kCount, Value::numeric(count(), 0));
    listGlobals().setPublic(kLine, Value::numeric(globalWhole(currentPointerName()), 0));
    count_->setValue(Value::numeric(count(), 0));

    listBox_->setRowSourceType(cursor_ ? classes::ListBox::AliasSource : classes::ListBox::ArraySource);
    listBox_->setRowSource(rt::toQString(list_));
    // The popup carries the list's name and has one bar for each row, so a list of three rows gets
    // bars 1 to 3. It has to exist before the colours are filled in, and closeDown releases it.
    if (colorColumn_ > 0) {
        rt::menus().definePopup(list_);
        for (int r = 1; r <= listBox_->listCount(); ++r)
            rt::menus().defineBar(list_, r, rt::fromQString(listBox_->List(r, 1)));
        fillColours();
    }
    listBox_->setListIndex(globalWhole(kLine));
    // The tagging routines work on the highlighted row while the form is open.
    setGlobalValue("xx", Value::character(kLine));
    // The copy must be taken before the user can tag anything, since it is what a cancel restores.
    // It also sets the opening count used on the next line.
    rememberMarks();
    listGlobals().assign(kTagged, Value::numeric(taggedAtOpening_, 0));
    // Anything but OK counts as Cancel.
    classes::setOutcome("oc", 2);

    sizeForm();
    if (allowF6_ && count() > 0)
        showavail();
    // The picture and status text for the starting row are put up here rather than left until the
    // user moves. If no row is highlighted, row 1 is chosen first so that there is something to
    // show.
    if (pictureColumn_[0] > 0 || statusColumn_ > 0) {
        if (globalWhole(kLine) == 0)
            listBox_->setListIndex(1);
        highlightChanged();
    }
    // An empty list leaves nothing to tag or confirm, so both the list and OK are switched off.
    if (count() == 0) {
        listBox_->setEnabled(false);
        ok_->assignEnabled(false);
    }
    return true;
}

// Settles the starting row by way of the list's pointer. With fewer than four arguments or a blank
// global name the pointer is set to 1; otherwise findxxline is given the list id and the name of
// the global.
void frm_xxtagxxx::startRow(const std::vector<Value>& args)
{
    const std::string name = rt::trimmed(rt::fromQString(memvarName_));
    const std::string pointer = currentPointerName();
    if (args.size() < 4 || name.empty()) {
        setGlobalValue(pointer, Value::numeric(1, 0));
        return;
    }
    callRoutine("findxxline", {Value::character(rt::fromQString(arrayId_)), Value::character(name),
                               Value::numeric(1, 0), Value::numeric(1, 0)});
}

int frm_xxtagxxx::count() const { return globalWhole(currentCountName()); }

int frm_xxtagxxx::row() const { return listBox_->listIndex(); }

std::string frm_xxtagxxx::cell(int r, int column) const { return listCell(list_, cursor_, *listBox_, r, column); }

// A caption "Hotels" with a cell "3 stars" gives "Hotels... (3 stars)"; a blank cell or no status
// column leaves "Hotels...".
std::string frm_xxtagxxx::statusText() const
{
    std::string status = rt::trimmed(caption_) + "...";
    if (statusColumn_ > 0) {
        const std::string text = rt::trimmed(cell(row(), statusColumn_));
        if (!text.empty())
            status += " (" + text + ")";
    }
    return status;
}

void frm_xxtagxxx::fillColours()
{
    paintRowColours(*listBox_, [this](int r) { return cell(r, colorColumn_); });
}

// Copies column 1 and the order value of each row, keyed by record number or array row. The whole
// text is kept because the tag mark is part of it. Logical false stands in where there is no order
// value.
void frm_xxtagxxx::rememberMarks()
{
    const Marker m = currentMarker();
    marks_.clear();
    int tagged = 0;
    if (cursor_) {
        rt::WorkArea& c = listCursor(list_);
        const int f1 = c.fieldIndex("f1");
        const int order = orderColumn_ > 0 ? c.fieldIndex("f" + std::to_string(orderColumn_)) : -1;
        // The loop moves the cursor through its records, so its position is noted first and
        // restored afterwards. End of file is noted separately, because going to a record number
        // would leave that state.
        const uint32_t was = c.recno();
        const bool wasEof = c.eof();
        for (uint32_t r = 1; r <= c.reccount(); ++r) {
            c.go(r);
            const Value text = c.value(f1);
            marks_[static_cast<int>(r)] = {text, order >= 0 ? c.value(order) : Value::logical(false)};
            // Deleted records are copied like the others but do not count as tagged.
            tagged += !c.deleted() && text.isCharacter() && isTagged(text.text(), m);
        }
        if (wasEof)
            c.goEof();
        else if (was >= 1 && was <= c.reccount())
            c.go(was);
    } else {
        rt::ArrayValue& a = listArray(list_);
        for (int r = 1; r <= a.rows(); ++r) {
            const Value text = arrayCell(a, r, 1);
            // A one-dimensional array counts as having column 1 alone. In a table of four columns
            // an order column of 6 is ignored instead of being read past the edge.
            const bool hasOrder =
                orderColumn_ > 0 && (a.twoDimensional() ? orderColumn_ <= a.cols() : orderColumn_ == 1);
            marks_[r] = {text, hasOrder ? arrayCell(a, r, orderColumn_) : Value::logical(false)};
            tagged += text.isCharacter() && isTagged(text.text(), m);
        }
    }
    // The count starts from the marks the list came with.
    taggedAtOpening_ = tagged;
}

// Undoes the tagging by writing the copied texts and order values back to the same record or row
// numbers, then resets the tagged count to its opening value and the order counter to 0.
void frm_xxtagxxx::putMarksBack()
{
    if (cursor_) {
        // The cursor may have been closed by now, so it is looked up by alias; area 0 means it is
        // gone and there is nothing to restore.
        const int area = rt::workAreas().areaOf(list_);
        if (area == 0)
            return;
        rt::WorkArea& c = rt::workAreas().at(area);
        const int f1 = c.fieldIndex("f1");
        const int order = orderColumn_ > 0 ? c.fieldIndex("f" + std::to_string(orderColumn_)) : -1;
        const uint32_t was = c.recno();
        const bool wasEof = c.eof();
        for (const auto& [record, mark] : marks_) {
            // The list may be shorter than when it was copied: with ten marks and eight records
            // left, marks 9 and 10 are skipped.
            if (static_cast<uint32_t>(record) > c.reccount())
                continue;
            c.go(static_cast<uint32_t>(record));
            c.replace(f1, mark.text);
            if (order >= 0)
                c.replace(order, mark.order);
        }
        if (wasEof)
            c.goEof();
        else if (was >= 1 && was <= c.reccount())
            c.go(was);
    } else {
        rt::Globals& g = listGlobals();
        if (!g.exists(list_) || !g.get(list_).isArray())
            return;
        rt::ArrayValue& a = g.array(list_);
        for (const auto& [r, mark] : marks_) {
            if (r > a.rows())
                continue;
            arrayCell(a, r, 1) = mark.text;
            // A logical value here is the placeholder for a row without an order value, and
            // writing it would put false into the array.
            if (orderColumn_ > 0 && !mark.order.isLogical())
                arrayCell(a, r, orderColumn_) = mark.order;
        }
    }
    listGlobals().assign(kTagged, Value::numeric(taggedAtOpening_, 0));
    listGlobals().assign(kOrder, Value::numeric(0, 0));
}

void frm_xxtagxxx::sizeForm()
{
    TagListShape shape;
    if (cursor_) {
        rt::WorkArea& c = listCursor(list_);
        const int f1 = c.fieldIndex("f1");
        // A cursor is measured by the declared width of f1, whatever the first record holds, while
        // an array is measured by the text of its first row. A missing f1 counts as width 0.
        shape.firstRowLength = f1 >= 0 ? c.table().fieldDef(f1).width : 0;
    } else {
        shape.firstRowLength = static_cast<int>(cellText(listArray(list_), 1, 1).size());
    }
    shape.titleLength = static_cast<int>(rt::trimmedRight(core::globalText("arr_prompt")).size());
    shape.rows = count();
    shape.picture1 = pictureColumn_[0] > 0;
    shape.picture2 = pictureColumn_[1] > 0;
    shape.picture3 = pictureColumn_[2] > 0;
    shape.pictureLocation = bmpLocation_;
    shape.availability = allowF6_;
    layout_ = layOutTagList(shape);

    title_->setGeometry(layout_.title);
    listBox_->setGeometry(layout_.list);
    if (allowF6_)
        grid_->setGeometry(layout_.grid);
    grid_->hide();

    int buttonWidth = kTagButtonWidth;
    if (!okayButton_.isEmpty()) {
        ok_->setCaption(okayButton_);
        QFont bold = ok_->font();
        bold.setBold(true);
        // Two characters of room are added to the caption: eight characters at an average of 7
        // pixels give 70. Cancel and the two tag buttons get the same width, so the row stays
        // even.
        buttonWidth = QFontMetrics(bold).averageCharWidth() * (static_cast<int>(okayButton_.trimmed().size()) + 2);
    }
    const int top = layout_.buttonsTop;
    ok_->setGeometry(12, top, buttonWidth, 32);
    cancel_->setGeometry(12 + buttonWidth + kTagButtonGap, top, buttonWidth, 32);
    // The right-hand group is placed from its right edge inwards. With countRight at 600 the count
    // starts at 560 and the tagged count at 520; the untag and tag buttons follow to the left.
    const int countLeft = layout_.countRight - kCountWidth;
    count_->setGeometry(countLeft, top + 6, kCountWidth, 20);
    tagged_->setGeometry(countLeft - kCountWidth, top + 6, kCountWidth, 20);
    const int untagLeft = countLeft - kCountWidth - kTagButtonGap - buttonWidth;
    untagAll_->setGeometry(untagLeft, top, buttonWidth, 32);
    tagAll_->setGeometry(untagLeft - kTagButtonGap - buttonWidth, top, buttonWidth, 32);

    static const char* names[4] = {"img_ShowBMP", "img_ShowBMP2", "img_ShowBMP3", "img_ShowBMP4"};
    // Widgets are made just for the columns in use, and the other entries stay null, which later
    // code tests for. Because of this sizeForm must run once per form; another run would create a
    // second set.
    for (size_t i = 0; i < 4; ++i) {
        if (pictureColumn_[i] <= 0)
            continue;
        pictures_[i] = new classes::img_tagger(this, names[i]);
        pictures_[i]->setGeometry(i == 0 ? layout_.picture1 : layout_.otherPictures);
        pictures_[i]->hide();
        // Pictures two to four start on one shared rectangle and go behind the other controls, so
        // that they do not cover them.
        if (i > 0)
            pictures_[i]->lower();
    }
    resize(layout_.formWidth, layout_.formHeight);
}

void frm_xxtagxxx::showPictures(int r)
{
    std::array<bool, 4> handled{};
    // The columns work as a chain that ends at the first gap: with columns 5, 6, 0 and 8 the first
    // two pictures are handled and the fourth stays hidden.
    handled[0] = pictureColumn_[0] > 0;
    handled[1] = handled[0] && pictureColumn_[1] > 0;
    handled[2] = handled[1] && pictureColumn_[2] > 0;
    handled[3] = handled[2] && pictureColumn_[3] > 0;
    std::array<bool, 4> shown{};
    const std::string folder = rt::trimmed(core::globalText("avc_path"));
    for (size_t i = 0; i < 4; ++i) {
        classes::img_tagger* picture = pictures_[i];
        if (!handled[i] || !picture)
            continue;
        if (const std::optional<std::string> file = rowPictureFile(cell(r, pictureColumn_[i]))) {
            picture->setPicture(QString::fromStdString(*file));
            picture->show();
            shown[i] = true;
            if (doubleClickColumn_[i] > 0) {
                const std::string name = rt::trimmed(cell(r, doubleClickColumn_[i]));
                // The property gets the full path when the row names a picture that is found.
                // Otherwise it is emptied, so that the file of the row shown before does not stay
                // behind.
                picture->setProperty("cfilename",
                                     rowPictureFile(name) ? rt::toQString(folder + "\\bitmaps\\" + name) : QString());
            }
        } else {
            picture->setPicture(QString());
            picture->hide();
        }
    }
    // With a second picture column the places depend on which pictures this row really has, so
    // they are worked out again for each row. A single picture keeps the place sizeForm gave it.
    if (pictureColumn_[1] > 0) {
        const std::array<bool, 4> given{pictureColumn_[0] > 0, pictureColumn_[1] > 0, pictureColumn_[2] > 0,
                                        pictureColumn_[3] > 0};
        const std::array<QRect, 4> places = arrangePictures(layout_.listWidth, given, shown);
        for (size_t i = 0; i < 4; ++i)
            if (pictures_[i])
                pictures_[i]->setGeometry(places[i]);
    }
}

void frm_xxtagxxx::showavail()
{
    rt::PaintLock lock(this);
    // Runs before the grid is filled, and gets the list box itself so that it can work from the
    // highlighted row.
    callRoutine("lin_avail", {rt::objectValue(listBox_)});
    if (!fillAvailabilityGrid(*grid_, rt::toQString(core::globalText("arr_prompt"))))
        grid_->hide(); // no availability rows to show
}

void frm_xxtagxxx::highlightChanged()
{
    const int r = row();
    // A row's place in the list need not equal its record number, so recordOf translates it. The
    // cursor then follows the highlight; a record of 0 leaves it where it is.
    if (cursor_ && r >= 1)
        if (const uint32_t record = listBox_->recordOf(r))
            listCursor(list_).go(record);
    if (pictureColumn_[0] > 0 && count() > 0 && r >= 1) {
        rt::PaintLock lock(this);
        showPictures(r);
    }
    if (allowF6_ && count() > 0)
        showavail();
    if (statusColumn_ > 0)
        rt::ui().setStatus(statusText());
}

void frm_xxtagxxx::onActivate()
{
    classes::frm_inside_screen::onActivate();
    // The base class may have released the form during its own activation, and then nothing more
    // may be switched on.
    if (isReleased())
        return;
    rt::Globals& g = listGlobals();
    // A count prepared beforehand replaces the one taken from the marks. It is released at once,
    // so that coming back to the form later does not reset the count.
    if (g.exists(kPretagged)) {
        g.assign(kTagged, Value::numeric(globalWhole(kPretagged), 0));
        g.release(kPretagged);
        Refresh();
    }
    tag_rangei({list_, kLine, statusText(), cursor_, colorColumn_});
    rangeOn_ = true;
    core::tag_mnu();
    showSearchTextOnFindAgain();
}

void frm_xxtagxxx::onRefresh()
{
    classes::frm_inside_screen::onRefresh();
    // A refresh can arrive before the controls exist or after the close, when the list may be
    // gone.
    if (closed_ || !listBox_)
        return;
    // The marks show as the tagging left them.
    listBox_->Requery();
    // The colours depend on the cells, so they are filled in again once the rows have been reread.
    if (colorColumn_ > 0)
        fillColours();
    tagged_->setValue(Value::numeric(taggedCount(), 0));
    // Twelve rows with none tagged keep OK disabled; the first tag enables it if the user has the
    // right to it.
    ok_->assignEnabled(okRight_ && count() > 0 && taggedCount() > 0);
}

void frm_xxtagxxx::doubleClicked()
{
    // With no highlighted row there is nothing to tag, and a released form must not touch its list
    // again.
    if (row() == 0 || isReleased())
        return;
    TagLineOptions o;
    o.fixedPosition = dontSlide_;
    o.cursor = cursor_;
    o.colourColumn = colorColumn_;
    o.orderColumn = orderColumn_;
    tag1line(o);
    Refresh();
}

bool frm_xxtagxxx::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == listBox_->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() == Qt::RightButton && listBox_->isEnabled()) {
            // Plain means that none of Shift, Ctrl and Alt is held; tag_range is told which kind
            // of click it was.
            const bool plain = (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
            // Qt calls this filter, and an exception must not pass through its event loop, so
            // errors are reported at this point.
            rt::reportingUiErrors([this, plain] {
                tag_range(plain, cursor_, colorColumn_);
                Refresh();
            });
            // The click has been dealt with, so neither the list box nor the base class gets to
            // see it.
            return true;
        }
    }
    return classes::frm_inside_screen::eventFilter(watched, e);
}

void frm_xxtagxxx::onDestroy()
{
    classes::frm_inside_screen::onDestroy();
    closeDown();
}

void frm_xxtagxxx::closeDown()
{
    if (closed_)
        return;
    // Set before the clean-up starts, so that a refresh or a second close during it returns at
    // once.
    closed_ = true;
    const Value oc = core::globalValue("oc");
    // An oc that is not a number also counts as a cancel, and the marks go back.
    if (!(oc.isNumber() && oc.number() == 1))
        putMarksBack();
    // The pointer is the list's own again.
    callRoutine("openarray", {Value::character(rt::fromQString(arrayId_))});
    if (colorColumn_ > 0 && rt::menus().hasPopup(list_))
        rt::menus().releasePopup(list_);
    rt::WorkAreas& areas = rt::workAreas();
    if (const int n = areas.areaOf(kAvailabilityCursor)) {
        // Closing the availability cursor must not change the work area the caller had selected,
        // so that selection is noted and restored.
        const int selected = areas.selected();
        areas.close(n);
        areas.select(selected);
    }
    if (rangeOn_) {
        // Each flag in this part is cleared before its call, so the destructor does not repeat the
        // step even if the call fails.
        rangeOn_ = false;
        tag_rangeiOff();
    }
    if (menuPushed_) {
        menuPushed_ = false;
        rt::menus().popMenu();
    }
    // The screen below gets its own keys back, not this form's.
    if (keysPushed_) {
        keysPushed_ = false;
        core::clear_pop();
    }
}

} // namespace kw::lists
