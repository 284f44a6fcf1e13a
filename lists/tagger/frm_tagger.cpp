/*
 * Runs a modal list dialog in which the user either tags several rows or picks one, and hands the
 * answer back as a text in result_ plus an outcome number in the global "oc". onInit turns the
 * arguments into properties, buttons and picture panes, sets the list up inside container_, then
 * sizes the window and chooses the starting row. Methods ending in an underscore react to the list
 * and the toolbar: they follow the current row, keep the counts in the toolbar's text boxes, and
 * end the dialog. OK builds result_ and may mark the caller's data before finish; Cancel and the
 * close box empty it. closing_ guards these endings, so a later one does not overwrite the first
 * answer.
 */
#include "lists/tagger/frm_tagger.h"

#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/img_tagger.h"
#include "classes/base_controls/plain_controls.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/second_base/cnt_sherlock.h"
#include "classes/second_base/container_buttons.h"
#include "classes/second_base/themed_controls.h"
#include "core/startup/startup_runtime.h"
#include "lists/list_forms/availability_grid.h"
#include "lists/list_forms/row_picture.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/code_runners.h"
#include "lists/listview_setup/listview_setup.h"
#include "lists/tagger/cnt_toolbar.h"
#include "lists/tagger/tagger_marks.h"
#include "lists/tagger/tagger_sizing.h"
#include "lists/tagging/current_list.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QGuiApplication>
#include <QIcon>
#include <QResizeEvent>
#include <QScreen>

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kDesignName = "Frm_tagger";
constexpr const char* kDefaultOk = "  \\<OK";
constexpr const char* kDefaultCancel = "  \\<Cancel";
constexpr int kExclamationBox = 48; // OK, exclamation icon
constexpr int kToolbarLeft = 5;
constexpr int kToolbarTop = 3;
constexpr int kGridDesignHeight = 100;

std::string trimmedText(std::string s)
{
    // For a text of blanks alone the search gives npos, and erasing npos characters from 0 empties
    // the string, so the second erase has nothing left to do.
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string withoutTrailingBlanks(std::string s)
{
    // When no other character exists, npos + 1 wraps to 0 and the whole text goes. Leading blanks
    // stay, so " AB" and "AB" remain different.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A picture of the installation (a caller's "images\..." name); none when
// it names no file there.
QString installedPicture(const std::string& name)
{
    if (trimmedText(name).empty())
        return {};
    // A lookup that raises a runtime error counts as no picture, so a bad picture name from the
    // caller does not stop the dialog from opening.
    try {
        if (const auto native = rt::resolveExisting(trimmedText(name)))
            return QString::fromStdString(*native);
    } catch (const rt::RuntimeError&) {
    }
    return {};
}

void setButtonPictures(QPushButton* b, const std::string& picture, const std::string& disabled)
{
    const QString normal = installedPicture(picture);
    const QString off = installedPicture(disabled);
    // Returning early leaves the button's present icon alone instead of replacing it with an empty
    // one.
    if (normal.isEmpty() && off.isEmpty())
        return;
    QIcon icon;
    if (!normal.isEmpty())
        icon.addFile(normal, {}, QIcon::Normal);
    // A file given for the disabled state is used only in that state; without one, Qt derives the
    // greyed look from the normal picture.
    if (!off.isEmpty())
        icon.addFile(off, {}, QIcon::Disabled);
    b->setIcon(icon);
}

void flagProperty(QObject* o, const std::string& name, bool on) { rt::addObjectProperty(o, name, Value::logical(on)); }
void textProperty(QObject* o, const std::string& name, const std::string& t)
{
    rt::addObjectProperty(o, name, Value::character(t));
}

} // namespace

frm_tagger::frm_tagger(QWidget* parent) : classes::xxbase::frm_base(parent)
{
    setObjectName(QString::fromLatin1(kDesignName));
    setWindowTitle(QString());
    // Modal, on top, no minimize button; a dialog window has no task-bar entry of its own.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);
}

frm_tagger::~frm_tagger()
{
    // Releasing the global and the work areas both need the program runtime. Without it,
    // container_ is left to Qt's own deletion of child widgets.
    if (!core::hasProgramRuntime())
        return;
    // A form that failed to open still lets its global go.
    if (!uniqueName_.empty())
        listGlobals().release(uniqueName_);
    // The list writes its layout as it goes; the caller's selected data
    // (the picked record's) stays selected.
    rt::SelectionGuard selection(rt::workAreas());
    // Deleted here rather than by the QObject base destructor, which runs after the selection
    // guard has ended and could no longer restore the caller's work area.
    delete container_;
    container_ = nullptr;
}

QString frm_tagger::returnValue() const { return rt::toQString(result_); }

// Looked up afresh on each call instead of being cached, since the list is set up only in onInit
// and goes with container_. Callers have to handle null.
ole_listview* frm_tagger::listView() const { return container_ ? listViewIn(*container_) : nullptr; }

void frm_tagger::createControls()
{
    // The name "cnt_tagger" is part of the path that interfaceText writes out; the two must stay
    // the same.
    container_ = new classes::cnt_base(this, "cnt_tagger");
    container_->setFrameShape(QFrame::NoFrame);
    toolbar_ = new cnt_toolbar(this);
    toolbar_->setObjectName(QStringLiteral("Cnt_toolbar1"));
    toolbar_->move(kToolbarLeft, kToolbarTop);
    grid_ = new classes::grd_list(this, "Grd_avail");
    grid_->resize(grid_->width(), kGridDesignHeight);
    // The grid appears only once showavail has filled it.
    grid_->hide();
    // Check All and Uncheck All act on the list's first column; the list
    // then reports back through checkall_ and uncheckall_.
    for (auto [button, on] : {std::pair<QPushButton*, bool>{toolbar_->checkAllButton(), true},
                              std::pair<QPushButton*, bool>{toolbar_->uncheckAllButton(), false}}) {
        const bool check = on;
        // Removes whatever handlers the button's clicked signal already had, so a click does not
        // act twice.
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        // The list does not exist yet when this connection is made, so the handler asks for it at
        // click time and does nothing if there is none.
        connect(button, &QPushButton::clicked, this, [this, check] {
            rt::reportingUiErrors([this, check] {
                if (ole_listview* lv = listView())
                    lv->checker(0, 1, check);
            });
        });
    }
}

// The order of steps matters: the name must exist before interfaceText uses it, the list before
// resize_screen measures it, and the toolbar must have its final width before the window is sized
// around it.
bool frm_tagger::onInit(std::vector<Value>& args)
{
    // The tagger sizes itself each time: no saved geometry, no theme.
    args_ = TaggerArguments::fromValues(args);
    applyArguments();
    applyButtons();
    makePanes();

    uniqueName_ = "frm_tagger" + rt::uniqueName();
    setObjectName(rt::toQString(uniqueName_));
    // Publishes the form under its unique name so that the command text from interfaceText can
    // find it. Unique names also let several taggers be open at once without sharing a global.
    core::setPublic(uniqueName_, rt::objectValue(this));

    ListViewSetup s;
    s.list = args_.listName;
    s.source = args_.controlSource;
    s.openText = args_.openText;
    s.interfaceText = interfaceText();
    s.closeText = args_.closeText;
    s.kind = kListViewOnly;
    s.noFocus = true;
    s.vendor = args_.vendor;
    listview_setup(*container_, s);

    // Picking uses no check marks. The hiding has to come before resize_tbr, which closes the
    // space of explicitly hidden members.
    if (args_.pick) {
        toolbar_->checkAllButton()->hide();
        toolbar_->checkAllButton()->setEnabled(false);
        toolbar_->uncheckAllButton()->hide();
        toolbar_->uncheckAllButton()->setEnabled(false);
        toolbar_->checked()->hide();
    }
    toolbar_->resize_tbr();
    resize_screen();
    startRow();
    // Starts from the cancel outcome, so "oc" already says cancel until finish reports something
    // else.
    classes::setOutcome("oc", 2);
    return true;
}

// Makes the arguments readable by name as properties of the form. Numbered names count from 1
// while the arrays count from 0: pictureColumn[0] becomes "image1_columnname".
void frm_tagger::applyArguments()
{
    setWindowTitle(rt::toQString(args_.caption));
    if (const QString icon = installedPicture(args_.icon); !icon.isEmpty())
        setWindowIcon(QIcon(icon));
    flagProperty(this, "pickscreen", args_.pick);
    flagProperty(this, "tagpick", args_.tagPick);
    flagProperty(this, "showavailability", args_.showAvailability);
    rt::addObjectProperty(this, "image_location", Value::numeric(args_.imageLocation, 0));
    for (size_t i = 0; i < args_.pictureColumn.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        textProperty(this, "image" + n + "_columnname", args_.pictureColumn[i]);
        textProperty(this, "image" + n + "_columnname_doubleclick", args_.doubleClickColumn[i]);
    }
    textProperty(this, "status_columnname", args_.statusColumn);
    textProperty(this, "waitwindow_columnname", args_.waitWindowColumn);
    flagProperty(this, "return_marker", args_.returnMarker);
    textProperty(this, "array_id", args_.arrayId);
    flagProperty(this, "lockwindow", args_.lockWindow);
    // "maximized" is the window's own (read-only) property: it answers for the flag once shown.
    for (size_t i = 0; i < args_.disableNoItems.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // The toolbar reads these from its host.
        flagProperty(this, "disablenoitems_ok" + n, args_.disableNoItems[i]);
        flagProperty(this, "disablenonechecked_ok" + n, args_.disableNoneChecked[i]);
        textProperty(this, "button" + n + "disabledmessage", args_.disabledMessage[i]);
    }
}

// Buttons 2 to 4 exist but stay hidden unless their caption is given. Button 1 and Cancel fall
// back to default captions, so the dialog keeps both ways out.
void frm_tagger::applyButtons()
{
    for (int n = 1; n <= kTaggerOkButtons; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        QPushButton* b = toolbar_->okButton(n);
        const std::string& caption = args_.okCaption[i];
        if (n == 1) {
            b->setText(cnt_toolbar::buttonText(caption.empty() ? kDefaultOk : caption));
        } else if (!caption.empty()) {
            // Button 4 follows buttons 2 and 3: a caption shows it working.
            b->setText(cnt_toolbar::buttonText(caption));
            b->show();
            b->setEnabled(true);
            // The toolbar's refresh reads this flag; without it the next change of the counts
            // would disable the button again.
            toolbar_->setProperty(("enabled_ok" + std::to_string(n)).c_str(), true);
        }
        setButtonPictures(b, args_.okPicture[i], args_.disabledPicture[i]);
        // Lifts any width fixed earlier, because adjustSize stays within the minimum and maximum.
        // resize_tbr then applies its lower limit to the new width.
        b->setMinimumWidth(0);
        b->setMaximumWidth(QWIDGETSIZE_MAX);
        b->adjustSize();
    }
    QPushButton* cancel = toolbar_->cancelButton();
    cancel->setText(cnt_toolbar::buttonText(args_.cancelCaption.empty() ? kDefaultCancel : args_.cancelCaption));
    setButtonPictures(cancel, args_.cancelPicture, {});
    cancel->adjustSize();
}

// Creates panes for the picture columns the caller named; a name of blanks counts as not given.
// Slots of panes_ from paneCount_ upward get no widget here, so loops over panes must stop at
// paneCount_.
void frm_tagger::makePanes()
{
    std::array<bool, kTaggerPanes> given{};
    for (size_t i = 0; i < given.size(); ++i)
        given[i] = !trimmedText(args_.pictureColumn[i]).empty();
    paneCount_ = taggerPaneCount(given);
    for (int i = 0; i < paneCount_; ++i) {
        auto* pane = new classes::img_tagger(this);
        pane->setObjectName(QStringLiteral("img_ShowBMP%1").arg(i + 1));
        pane->setFrameShape(QFrame::NoFrame);
        pane->setAutoFillBackground(true);
        // Hidden until showPanes finds a picture for the current row.
        pane->hide();
        panes_[static_cast<size_t>(i)] = pane;
    }
}

// One command that sets the same list up again in the same container. It
// reaches the form through its global and takes every value from the list
// itself, so nothing a caller or a user typed becomes code.
std::string frm_tagger::interfaceText() const
{
    // This path follows the object names of the live controls. For a form named frm_taggerX the
    // list is reached as "frm_taggerX.cnt_tagger.Cnt_Interface.Ole_ListView".
    const std::string lv = uniqueName_ + ".cnt_tagger.Cnt_Interface.Ole_ListView";
    // Only names and one constant are written into the text; values such as the list name and its
    // open text are read from the list when the command runs.
    return "=listview_setup(" + uniqueName_ + ".cnt_tagger, " + lv + "._lv_lvname, " + lv + ".ControlSource, " + lv +
           "._deopen, " + lv + "._deiface, " + lv + "._declose, \"" + kListViewOnly + "\", .T., " + lv + "._lv_ven, " +
           lv + "._lv_app, " + lv + "._lv_root)";
}

// ---------------------------------------------------------------- size

void frm_tagger::resize_screen()
{
    ole_listview* lv = listView();
    TaggerSizing s;
    if (lv) {
        // Columns are numbered from 1, and hidden ones add no width.
        for (int c = 1; c <= lv->columnCount(); ++c)
            if (lv->column(c)->isVisible())
                s.columnsWidth += lv->column(c)->width();
        s.rows = lv->rowCount();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // availableGeometry leaves out space such as the task bar. The fixed rectangle serves when Qt
    // reports no screen.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    s.screenWidth = area.width();
    s.toolbarWidth = toolbar_->width();
    s.availability = args_.showAvailability;
    s.gridHeight = grid_->height();
    s.maximized = args_.maximized;
    s.panes = paneCount_;
    s.paneLocation = args_.imageLocation;
    const TaggerLayout l = taggerLayout(s);

    // The resize below can trigger resizeEvent, which would place the list by margins of an
    // earlier layout. The flag holds that back until the new margins are stored.
    laidOut_ = false;
    // An earlier minimum size would otherwise keep the window from shrinking to the computed size.
    setMinimumSize(0, 0);
    resize(l.form);
    container_->setGeometry(l.list);
    for (size_t i = 0; i < l.panes.size(); ++i)
        panes_[i]->setGeometry(l.panes[i]);
    if (s.availability)
        grid_->setGeometry(l.grid);
    else
        grid_->hide();
    // QRect::right() is left + width - 1, hence the extra 1. In an 800 wide form, a list at 5 with
    // width 790 has right() 794, and the margin is 800 - 794 - 1 = 5.
    listMargins_ = QMargins(l.list.left(), l.list.top(), l.form.width() - l.list.right() - 1,
                            l.form.height() - l.list.bottom() - 1);
    gridBottom_ = l.form.height() - l.grid.bottom() - 1;
    laidOut_ = true;
    // Centred within the available area, whose corner need not be at 0,0. An 800 wide form on a
    // 1920 wide area starts 560 from its left edge.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    // Comes last, so the margins are taken from the normal size and the resize that follows
    // stretches the list by them.
    if (args_.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Events that arrive before the first layout are passed to the base class only, as there are no
// margins to keep yet.
void frm_tagger::resizeEvent(QResizeEvent* e)
{
    classes::xxbase::frm_base::resizeEvent(e);
    if (laidOut_)
        placeAnchored();
}

// The list keeps its distance to all four edges, the grid to the left,
// right and bottom ones.
void frm_tagger::placeAnchored()
{
    // The sizes are held at 0 when the window becomes smaller than the margins together.
    container_->setGeometry(listMargins_.left(), listMargins_.top(),
                            std::max(0, width() - listMargins_.left() - listMargins_.right()),
                            std::max(0, height() - listMargins_.top() - listMargins_.bottom()));
    // The grid keeps its height and moves with the bottom edge: at a form height of 600, a bottom
    // gap of 5 and a grid height of 100, its top is at 495. It takes its width from the list,
    // which therefore has to be placed first.
    if (args_.showAvailability)
        grid_->setGeometry(listMargins_.left(), height() - gridBottom_ - grid_->height(), container_->width(),
                           grid_->height());
}

// ---------------------------------------------------------------- rows

void frm_tagger::startRow()
{
    ole_listview* lv = listView();
    if (!lv)
        return;
    // Without a value to look for, row 1 is reported as current, so that the panes, status text
    // and availability are filled from the start.
    if (args_.initialValue.empty()) {
        afterrowchanged_(1);
        return;
    }
    const int column = lv->columnPosition(rt::toQString(args_.initialColumn));
    // Position 0 means the list has no such column; the highlight then stays as it is.
    if (column == 0 || lv->rowCount() == 0)
        return;
    const std::string wanted = withoutTrailingBlanks(args_.initialValue);
    int found = 0;
    // The scan passes over the rows with their numbers, and the test on found keeps the first
    // match when several rows hold the same value.
    lv->scanColumnTexts(column, [&](int r, const std::string& t) {
        if (found == 0 && withoutTrailingBlanks(t) == wanted)
            found = r;
    });
    if (found > 0) {
        lv->setHighlightedRow(found);
        lv->ensureRowVisible(found);
    }
}

// Reads a cell by column name, with rows counted from 1. A missing list, a row out of range and an
// unknown column all give an empty text, so callers treat them like a blank cell.
std::string frm_tagger::cellOf(int row, const std::string& column) const
{
    ole_listview* lv = listView();
    if (!lv || row < 1 || row > lv->rowCount())
        return {};
    const int c = lv->columnPosition(rt::toQString(trimmedText(column)));
    return c > 0 ? lv->cellText(row, c) : std::string();
}

void frm_tagger::afterrowchanged_(int row)
{
    ole_listview* lv = listView();
    if (row == 0 || !lv)
        return;
    // An empty list can still arrive here with row 1, from startRow. Row contents are skipped
    // then, but availability is refreshed all the same.
    const bool rows = lv->rowCount() > 0 && row <= lv->rowCount();
    if (rows && paneCount_ > 0)
        showPanes(row);
    if (args_.showAvailability)
        showavail();
    // A caption "Clients" and a cell "Active" give "Clients...Active".
    if (rows && !trimmedText(args_.statusColumn).empty())
        rt::ui().setStatus(trimmedText(args_.caption) + "..." + trimmedText(cellOf(row, args_.statusColumn)));
    if (rows && !trimmedText(args_.waitWindowColumn).empty()) {
        const std::string text = trimmedText(cellOf(row, args_.waitWindowColumn));
        // A blank cell takes down the message of the previous row, which noClear would otherwise
        // leave standing.
        if (text.empty()) {
            rt::ui().clearWaitWindow();
        } else {
            rt::WaitWindowRequest w;
            w.text = text;
            w.noWait = true;
            w.noClear = true;
            rt::ui().waitWindow(w);
        }
    }
    // The cast gives null when the global holds no widget, and the cursor is then left alone.
    if (auto* main = qobject_cast<QWidget*>(rt::toQObject(core::globalValue("go_scr"))))
        main->unsetCursor();
}

// Fills the panes from the row's picture columns while painting is held back, so they change
// together. The property cfilename carries the file that belongs to a double click.
void frm_tagger::showPanes(int row)
{
    rt::PaintLock lock(this);
    for (int i = 0; i < paneCount_; ++i) {
        classes::img_tagger* pane = panes_[static_cast<size_t>(i)];
        const auto file = rowPictureFile(trimmedText(cellOf(row, args_.pictureColumn[static_cast<size_t>(i)])));
        if (!file) {
            // Picture and file name are cleared along with hiding, so nothing of the previous row
            // remains on the pane.
            pane->setPicture(QString());
            pane->hide();
            pane->setProperty("cfilename", QString());
            continue;
        }
        pane->setPicture(QString::fromStdString(*file));
        pane->show();
        // The shown picture is also the one to open, unless a double-click column is named. That
        // column then decides alone: if its cell yields no file, the name is left empty instead of
        // falling back.
        std::optional<std::string> opened = file;
        if (const std::string& column = args_.doubleClickColumn[static_cast<size_t>(i)]; !trimmedText(column).empty())
            opened = rowPictureFile(trimmedText(cellOf(row, column)));
        pane->setProperty("cfilename", opened ? QString::fromStdString(*opened) : QString());
    }
}

void frm_tagger::showavail()
{
    ole_listview* lv = listView();
    if (!lv)
        return;
    rt::PaintLock lock(this);
    // The routine has to run first: the grid is filled from the global arr_prompt as it stands
    // afterwards.
    callRoutine("lin_avail", {rt::objectValue(lv)});
    if (fillAvailabilityGrid(*grid_, rt::toQString(core::globalText("arr_prompt"))))
        grid_->show();
    else
        grid_->hide();
}

// ---------------------------------------------------------------- counts

void frm_tagger::setCounts(int rows, int checked)
{
    toolbar_->tally()->setText(QString::number(rows));
    toolbar_->checked()->setText(QString::number(std::max(0, checked)));
    toolbar_->onRefresh();
}

int frm_tagger::counted(bool checked) const
{
    const QString text = (checked ? toolbar_->checked() : toolbar_->tally())->text().trimmed();
    return text.toInt();
}

void frm_tagger::counters_(int rows, int checked) { setCounts(rows, checked); }
// Works from the displayed numbers: with "12" and "3" in the boxes, one check writes 12 and 4. The
// row argument is not needed for this.
void frm_tagger::check_(int) { setCounts(counted(false), counted(true) + 1); }
void frm_tagger::uncheck_(int) { setCounts(counted(false), counted(true) - 1); }

// Takes the item count as the checked count when no row is disabled, which spares a scan of the
// list.
void frm_tagger::checkall_()
{
    ole_listview* lv = listView();
    int checked = counted(false);
    // Disabled rows are not checked by Check All: count what is.
    if (lv && lv->hasDisabledItems()) {
        // With 12 rows of which 2 are disabled and unchecked, the scan arrives at 10. Without a
        // PRIMARYKEY column it cannot match rows to the checked set and stays at 0.
        checked = 0;
        if (const int key = lv->columnPosition(QStringLiteral("PRIMARYKEY")); key > 0)
            lv->scanColumnTexts(key, [&](int, const std::string& k) {
                checked += lv->isInCheckedSet(ole_listview::checkElement(k)) ? 1 : 0;
            });
    }
    setCounts(counted(false), checked);
}

void frm_tagger::uncheckall_() { setCounts(counted(false), 0); }

void frm_tagger::sherlock_(const QString& text, int exact)
{
    if (ole_listview* lv = listView())
        lv->filterbysherlock(text, exact);
}

// ---------------------------------------------------------------- OK and Cancel

std::string frm_tagger::keyOf(int row) const
{
    ole_listview* lv = listView();
    const int key = lv ? lv->columnPosition(QStringLiteral("PRIMARYKEY")) : 0;
    if (key == 0)
        throw rt::RuntimeError(rt::err::ElementNotFound,
                               "List view \"" + args_.listName + "\" has no PRIMARYKEY column to answer with");
    return lv->cellText(row, key);
}

// Gives the expression behind the key column, not a cell's text as keyOf does; the marking
// functions use it with the caller's data. It is empty when there is no list or key column.
std::string frm_tagger::keyExpression() const
{
    ole_listview* lv = listView();
    rt::ListViewColumn* key = lv ? lv->columnNamed("PRIMARYKEY") : nullptr;
    return key ? rt::fromQString(key->sources()->textSource()) : std::string();
}

// Composes the answer and ends the dialog, or returns with it still open when a filter has to come
// off first or the picked row is disabled.
void frm_tagger::okay_(int button)
{
    ole_listview* lv = listView();
    if (closing_ || !lv)
        return;
    // A number below 1 counts as button 1, so the answer starts with "OK1" at the least.
    const std::string digits = std::to_string(button < 1 ? 1 : button);
    const int row = lv->highlightedRow();
    const bool highlighted = row >= 1 && row <= lv->rowCount();
    if (!args_.pick) {
        if (!lv->extraFilters().empty()) {
            // All rows come back with their checks; a second OK returns them.
            lv->turnofflastfilter(true);
            return;
        }
        // With tagPick, button 2 and a highlighted key of 45, the text begins "OK2<pick>45</pick>"
        // and the checked items follow. Without a highlighted row the pick part is present but
        // empty.
        std::string r = "OK" + digits;
        if (args_.tagPick)
            r += "<pick>" + (highlighted ? keyOf(row) : std::string()) + "</pick>";
        r += lv->checkedItems();
        result_ = std::move(r);
        // Needs result_ already stored, since markTagged reads the tagged keys out of it. It also
        // precedes finish, which starts the release of the form.
        if (args_.returnMarker)
            markTagged();
        finish(1);
        return;
    }
    if (highlighted) {
        if (lv->hasDisabledItems() && lv->isDisabledRow(row)) {
            // Brings the button number into the range of the message array: 0 uses the first
            // entry, and a number past the last button uses the last.
            const size_t i = static_cast<size_t>(std::min(std::max(button, 1), kTaggerOkButtons) - 1);
            if (!args_.disabledMessage[i].empty())
                rt::ui().messageBox(args_.disabledMessage[i], kExclamationBox, args_.caption);
            return;
        }
        const std::string key = keyOf(row);
        result_ = "OK" + digits + "<pick>" + key + "</pick>";
        if (args_.returnMarker)
            markPicked(key);
    }
    // Nothing highlighted: nothing was chosen, which is a cancel to callers reading oc.
    finish(result_.empty() ? 2 : 1);
}

// Marks the caller's rows whose keys are in the answer, found by evaluating the key expression on
// the source. With an array id the marks go to that array, otherwise to the cursor itself.
void frm_tagger::markTagged()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int area = areas.areaOf(args_.controlSource);
    // An area number of 0 or less means the alias is not open. The error is raised before any row
    // is touched.
    if (area <= 0)
        throw rt::RuntimeError(rt::err::AliasNotFound, "Alias '" + args_.controlSource + "' is not found");
    rt::WorkArea& source = areas.at(area);
    const std::unordered_set<std::string> keys = taggedKeySet(result_);
    if (trimmedText(args_.arrayId).empty())
        markTaggedCursorRows(source, keyExpression(), keys);
    else
        markTaggedArrayRows(source, keyExpression(), keys, trimmedText(args_.arrayId));
}

void frm_tagger::markPicked(const std::string& key)
{
    // With an array id the pick is shown by a position in that array, and the work areas are left
    // as they are.
    if (!trimmedText(args_.arrayId).empty()) {
        pointAtPickedArrayRow(keyExpression(), key, trimmedText(args_.arrayId));
        return;
    }
    rt::WorkAreas& areas = rt::workAreas();
    const int area = areas.areaOf(args_.controlSource);
    if (area <= 0)
        throw rt::RuntimeError(rt::err::AliasNotFound, "Alias '" + args_.controlSource + "' is not found");
    // Selecting the area is part of the result: the caller finds its source selected and
    // positioned on the picked record. The selection guards used while closing keep it that way.
    areas.select(area);
    goToPickedRecord(areas.at(area), keyExpression(), key);
}

// The caller's data as its open text makes it: the user's filters come off
// it (the list is not read again, it is going).
void frm_tagger::dropUserFilters()
{
    ole_listview* lv = listView();
    if (lv && !lv->extraFilters().empty())
        lv->dropfiltersondata();
}

void frm_tagger::cancel_()
{
    // A second Cancel, or one after OK, must not wipe the answer already given.
    if (closing_)
        return;
    dropUserFilters();
    result_.clear();
    finish(2);
}

bool frm_tagger::onQueryUnload()
{
    // The close box is Cancel.
    if (!closing_) {
        // After finish this branch is skipped, so closing through OK keeps its result and outcome.
        dropUserFilters();
        result_.clear();
        classes::setOutcome("oc", 2);
        closing_ = true;
    }
    return true;
}

void frm_tagger::finish(int outcome)
{
    // Set before Release, so that an unload query during the closing takes the form as already
    // answered.
    closing_ = true;
    classes::setOutcome("oc", outcome);
    Release();
}

// Gives up the global name and returns the form to its design name before the base class does its
// own closing work.
void frm_tagger::onDestroy()
{
    if (args_.lockWindow)
        setUpdatesEnabled(false); // the caller reopens the tagger and unlocks when it is done
    if (!uniqueName_.empty())
        listGlobals().release(uniqueName_);
    // Tells the destructor that the global has already been released.
    uniqueName_.clear();
    // The geometry is recorded under the one design name.
    setObjectName(QString::fromLatin1(kDesignName));
    // Closing may move between work areas; the guard puts back the selection that markPicked may
    // have made for the caller.
    rt::SelectionGuard selection(rt::workAreas());
    classes::xxbase::frm_base::onDestroy();
}

// Hands the answer text to whoever ran the form; after a cancel it is empty.
Value frm_tagger::onUnload() { return Value::character(result_); }

} // namespace kw::lists
