/*
 * Runs the box browser form: it lists a folder's files, lets the user tag them, and moves, deletes
 * or opens them. The rows live in a public array that the list control reads, with their count and
 * the current row in globals, so a change on disk is followed by mak_boxarr and then redraw. Which
 * folder is shown is read from the globals at each step and not kept in the form. onLoad, onInit
 * and onActivate push a menu, keys and range tagging, each with a flag, and closeDown undoes what
 * was flagged.
 */
#include "comm/boxes/frm_xxoutnew.h"
#include "runtime/value/text_trim.h"

#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/tag_buttons.h"
#include "comm/boxes/box_listing.h"
#include "comm/boxes/box_moves.h"
#include "comm/boxes/box_sort.h"
#include "comm/boxes/box_view.h"
#include "comm/boxes/documents.h"
#include "comm/boxes/outbox_orders.h"
#include "core/keys_discipline/find_pads.h"
#include "core/keys_discipline/function_keys.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/utilities/utilities_text.h"
#include "lists/array_listview/array_sort.h"
#include "lists/array_listview/xxlistview.h"
#include "lists/array_listview/xxlistviewbtn.h"
#include "lists/built/list_definition.h"
#include "lists/built/list_forms.h"
#include "lists/list_forms/find_again_pad.h"
#include "lists/tagging/current_list.h"
#include "lists/tagging/marker_tagging.h"
#include "lists/tagging/range_tagging.h"
#include "runtime/store/globals.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"

#include <QMouseEvent>

#include <cstdlib>

namespace kw::comm {

using rt::Value;

namespace {

constexpr const char* kArrayId = "_0TT0PM3P8";
constexpr const char* kArray = "xxoutbox";
constexpr const char* kPointer = "xxobox";
constexpr int kHeaders = 4;

std::string text(const char* key) { return core::get_messag(key).text; }
QString qtext(const char* key) { return rt::toQString(text(key)); }
// A caption text that a word follows (the table keeps no trailing blanks).
std::string lead(const char* key)
{
    std::string t = text(key);
    // The check for a blank keeps a text that already ends in one from getting two.
    if (!t.empty() && t.back() != ' ')
        t += ' ';
    return t;
}

std::string boxWordText(const BoxView& v) { return text(v.box == Box::Inbox ? "_02F0KVRX9" : "_02F0KW84W"); }

} // namespace

frm_xxoutbox::frm_xxoutbox(QWidget* parent) : classes::frm_640x480(parent)
{
    setObjectName(QStringLiteral("xxoutnew"));
    resize(640, 480);
}

frm_xxoutbox::~frm_xxoutbox()
{
    // closeDown works on globals, menus and keys, so it is skipped when the runtime has already
    // gone. After onDestroy it does nothing, because closed_ is set.
    if (rt::Runtime::currentOrNull() && core::hasProgramRuntime())
        closeDown();
}

bool frm_xxoutbox::onLoad()
{
    if (!classes::frm_640x480::onLoad())
        return false;
    core::callProcedure("pushmnuclr", {Value::logical(true)});
    // The flag tells closeDown that there is a menu to pop.
    menuPushed_ = true;
    return true;
}

void frm_xxoutbox::createControls()
{
    // The list's columns come from the definition; its rows from the folder.
    lists::openarray(kArrayId);
    // The array must exist before the list gets it as its row source. The headers aren't ready at
    // this point, so mak_boxarr sorts by the name column.
    mak_boxarr();
    list_ = new lists::xxlistview(this, "Xxlistview1");
    list_->setRowSource(QString::fromLatin1(kArray));
    list_->setControlSource(QString::fromLatin1(kPointer));
    list_->setGeometry(12, 40, 616, 340);
    // In a Qt scroll area the viewport receives the mouse events, so the filter for right clicks
    // sits there and not on the list.
    list_->viewport()->installEventFilter(this);
    count_ = new classes::txt_gen_noedit(this, "txtNoo");
    count_->setFocusPolicy(Qt::NoFocus);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count_->setGeometry(560, 388, 68, 22);
    tagAll_ = new classes::cmd_tag_all(this);
    tagAll_->setObjectName(QStringLiteral("Cmd_tag_all1"));
    tagAll_->setGeometry(12, 388, 100, 28);
    untagAll_ = new classes::cmd_untag_all(this);
    untagAll_->setObjectName(QStringLiteral("Cmd_untag_all1"));
    untagAll_->setGeometry(116, 388, 100, 28);
    auto button = [this](const char* name, const char* key, int x, int y, int w) {
        auto* b = new classes::cmd_base(this, name);
        b->setCaption(qtext(key));
        b->setGeometry(x, y, w, 30);
        return b;
    };
    moveTo_ = button("cmd_moveto", "_02F0MT0IG", 12, 430, 150);
    whatsIn_ = button("cmd_whatsinthe", "_02F0MOWVE", 166, 430, 170);
    openFile_ = button("cmd_openfile", "_02F0QIIX0", 340, 430, 184);
    close_ = button("cmd_close", "_SAQ0GAK8A", 528, 430, 100);
    tagAll_->setInstanceClick([this] { Refresh(); });
    untagAll_->setInstanceClick([this] { Refresh(); });
    moveTo_->setInstanceClick([this] { moveTagged(); });
    whatsIn_->setInstanceClick([this] { whatsInThe(); });
    openFile_->setInstanceClick([this] { openFile(); });
    close_->setInstanceClick([this] { closeForm(); });
    list_->onChange([this] { Refresh(); });
    connect(list_, &classes::ListBox::rowDoubleClicked, this, [this] {
        // With no files the list still has its placeholder row, which must not be tagged.
        if (lists::globalWhole("noobox") <= 0 || isReleased())
            return;
        lists::tag1line({});
        Refresh();
    });
}

bool frm_xxoutbox::onInit(std::vector<Value>& args)
{
    if (!classes::frm_640x480::onInit(args))
        return false;
    // Taken before the redraw below, whose refresh switches the button by the number of tagged
    // files. Read later, the value would tell about tagging and no longer about the button's
    // initial state.
    moveRight_ = moveTo_->isEnabled();
    core::pushkeyclr();
    keysPushed_ = true;
    // From here on mak_boxarr sorts by the header buttons instead of by name.
    headersMade_ = true;
    setCaptions();
    // The saved values must be in the globals before applySavedSort reads them.
    restoreBoxSorts();
    applySavedSort();
    redraw();
    return true;
}

void frm_xxoutbox::onActivate()
{
    classes::frm_640x480::onActivate();
    if (isReleased())
        return;
    lists::openarray(kArrayId);
    lists::tag_rangei({kArray, kPointer, rt::fromQString(caption()) + "...", false, 0});
    // Lets closeDown switch range tagging off again; a form that was never activated has none to
    // switch off.
    rangeOn_ = true;
    core::out_mnu();
    lists::showSearchTextOnFindAgain();
}

void frm_xxoutbox::setCaptions()
{
    const BoxView v = boxViewFromGlobals();
    if (v.box == Box::Docbox) {
        setCaption(rt::toQString(text(v.other ? "_02F0Q7CGG" : "_02F0Q7CGC") + "?"));
        moveTo_->setCaption(qtext("_02F0QKBAR"));
        whatsIn_->setCaption(qtext("_SAR0M5BKG"));
        // The other boxes keep their button captions here; whatsInThe changes those when it
        // switches between box and archive.
        return;
    }
    std::string c = text("_02F0KIKWX") + " " + boxWordText(v);
    if (v.other)
        c += " " + text("_02F0L5JAN");
    setCaption(rt::toQString(c + "?"));
}

void frm_xxoutbox::mak_boxarr()
{
    core::callProcedure("wait_omp");
    const BoxView v = boxViewFromGlobals();
    makeBoxArray(shownFolder(v), folderDescription(v));
    // A rebuilt array comes in folder order, so it is sorted again at once. The placeholder row
    // needs no sort, and sortByHeaders makes the same check itself.
    if (headersMade_)
        sortByHeaders();
    else if (lists::globalWhole("noobox") > 0)
        lists::sortArrayRows(lists::listGlobals().array(kArray), 1, false);
    lists::setGlobalValue(kPointer, Value::numeric(1, 0));
    rt::ui().clearWaitWindow();
}

void frm_xxoutbox::applySavedSort()
{
    // The sign is the direction and the rest is the header: -3 sets header 3 to -1 and the others
    // to 0. A value of 0 or beyond the last header leaves every button unsorted, and the rows keep
    // their order.
    const int saved = lists::globalWhole(sortValueName(boxViewFromGlobals()));
    const int header = std::abs(saved);
    for (int h = 1; h <= kHeaders; ++h)
        if (auto* b = findChild<lists::xxlistviewbtn*>(list_->buttonName(h)))
            b->setSortState(h == header ? (saved < 0 ? -1 : 1) : 0);
    sortByHeaders();
}

void frm_xxoutbox::sortByHeaders()
{
    if (lists::globalWhole("noobox") <= 0)
        return;
    for (int h = 1; h <= kHeaders; ++h) {
        auto* b = findChild<lists::xxlistviewbtn*>(list_ ? list_->buttonName(h) : QString());
        // The first header with a sort state decides. Its ncolumn names the array column to sort
        // by, which need not be the header's own number.
        if (b && b->nsort() != 0 && b->ncolumn() > 0) {
            lists::sortArrayRows(lists::listGlobals().array(kArray), b->ncolumn(), b->nsort() < 0);
            return;
        }
    }
}

// The reverse of applySavedSort: header 2 sorted descending gives -2, and 0 means that no header
// is sorted.
int frm_xxoutbox::sortState() const
{
    for (int h = 1; h <= kHeaders; ++h)
        if (auto* b = findChild<lists::xxlistviewbtn*>(list_->buttonName(h)); b && b->nsort() != 0)
            return h * (b->nsort() < 0 ? -1 : 1);
    return 0;
}

void frm_xxoutbox::redraw()
{
    if (list_)
        list_->Requery();
    Refresh();
}

// Reads the tags from the marker text in column 1, so it must run before the array is rebuilt. The
// names come back without the marker, ready to be joined to a folder.
std::vector<std::string> frm_xxoutbox::taggedNames() const
{
    std::vector<std::string> names;
    if (lists::globalWhole("noobox") <= 0)
        return names;
    const rt::ArrayValue& a = lists::listGlobals().array(kArray);
    const lists::Marker m = lists::currentMarker();
    for (int r = 1; r <= a.rows(); ++r)
        if (const Value& v = a.at(r, 1); v.isCharacter() && lists::isTagged(v.text(), m))
            names.push_back(rowFileName(v.text()));
    return names;
}

int frm_xxoutbox::taggedCount() const { return static_cast<int>(taggedNames().size()); }

std::string frm_xxoutbox::currentName() const
{
    if (lists::globalWhole("noobox") <= 0)
        return {};
    const rt::ArrayValue& a = lists::listGlobals().array(kArray);
    const int row = lists::globalWhole(kPointer);
    // A current row outside the array gives an empty name instead of a read past its bounds.
    if (row < 1 || row > a.rows())
        return {};
    const Value& v = a.at(row, 1);
    return v.isCharacter() ? rowFileName(v.text()) : std::string{};
}

void frm_xxoutbox::onRefresh()
{
    classes::frm_640x480::onRefresh();
    // After closeDown the count and the pointer are released, and during creation there may be no
    // list yet; in both cases there is nothing to refresh.
    if (closed_ || !list_)
        return;
    // The marks show as the tagging left them.
    list_->Requery();
    const BoxView v = boxViewFromGlobals();
    const int files = lists::globalWhole("noobox");
    const int tagged = taggedCount();
    count_->setValue(Value::numeric(files, 0));
    tagAll_->assignEnabled(files > 0);
    untagAll_->assignEnabled(files > 0);
    // Both conditions must hold: the button was enabled when the form started, and at least one
    // file is tagged.
    moveTo_->assignEnabled(moveRight_ && tagged > 0);
    // In the document box this button deletes the tagged files; elsewhere it switches the folder
    // and needs no tags.
    whatsIn_->assignEnabled(v.box != Box::Docbox || tagged > 0);
    // In an outbox or inbox archive the open button stays off, while My Documents counts as an
    // ordinary document folder.
    const bool archiveShown = v.box != Box::Docbox && v.other;
    openFile_->assignEnabled(files > 0 && !archiveShown);
    // The caption follows the current row, which is why a change of row in the list calls Refresh.
    if (v.box == Box::Docbox && files > 0)
        openFile_->setCaption(rt::toQString(lead("_02F0QBYX8") + currentName()));
    else
        openFile_->setCaption(qtext(v.box == Box::Outbox ? "_02F0KIKXY" : "_02F0KIKZZ"));
}

void frm_xxoutbox::moveTagged()
{
    const BoxView v = boxViewFromGlobals();
    std::string target;
    std::string source;
    if (v.box == Box::Docbox) {
        target = "OUTBOX";
        source = boxWord(v);
    } else {
        // The words are made for the question alone; the real paths come from shownFolder and
        // moveTarget. With the outbox shown, the source is OUTBOX and the target is OUTBOX
        // followed by the archive word.
        const std::string box = boxWord({v.box, false});
        const std::string archive = box + " " + text("_02F0LXNR0");
        target = v.other ? box : archive;
        source = v.other ? archive : box;
    }
    core::setPublic("target_dir", Value::character(target));
    core::setPublic("source_dir", Value::character(source));
    if (core::messbox("_02F0M3XZC") == rt::answer::Yes) {
        core::callProcedure("wait_omp");
        const bool boxShown = !v.other;
        // The tagged names are collected before the files move and before mak_boxarr replaces the
        // rows that hold the tags.
        moveBoxFiles(taggedNames(), shownFolder(v), moveTarget(v), {boxShown ? "_02F0M6760" : "_02F0M6761"});
        rt::ui().clearWaitWindow();
        mak_boxarr();
        redraw();
    }
    // Released after the moves and on any other answer too, so the messages shown by moveBoxFiles
    // can still read both words.
    lists::listGlobals().release("target_dir");
    lists::listGlobals().release("source_dir");
}

void frm_xxoutbox::whatsInThe()
{
    const BoxView v = boxViewFromGlobals();
    if (v.box == Box::Docbox) {
        if (core::messbox("_02F0YYRLT") != rt::answer::Yes)
            return;
        core::callProcedure("wait_omp");
        std::vector<std::string> upper;
        // The case is changed on the Qt string, so letters outside ASCII are raised as well.
        for (const std::string& n : taggedNames())
            upper.push_back(rt::fromQString(rt::toQString(n).toUpper()));
        deleteBoxFiles(upper, shownFolder(v), {v.other ? "_02F0ZLOAT" : "_02F0ZLOAS"});
        rt::ui().clearWaitWindow();
        mak_boxarr();
        redraw();
        return;
    }
    // Switches between box and archive by changing the global; the view must then be read again,
    // because v still describes the old side.
    lists::setGlobalValue("box_ar", Value::character(v.other ? "" : "Archive"));
    const BoxView now = boxViewFromGlobals();
    setCaptions();
    rt::ui().setStatus(rt::fromQString(caption()) + "...");
    // The button names the side that the next click leads to: the box word while the archive is
    // shown, the archive word otherwise.
    const std::string word = now.other ? boxWordText(now) : text("_02F0L5JAN");
    whatsIn_->setCaption(rt::toQString(lead("_02F0L9A77") + word));
    moveTo_->setCaption(rt::toQString(lead("_02F0LDT29") + word));
    // Sets the header states for mak_boxarr, which sorts the new rows by them. A box and its
    // archive share one sort value, so a header click not yet saved is lost at the switch.
    applySavedSort();
    mak_boxarr();
    redraw();
    moveTo_->assignEnabled(false);
}

void frm_xxoutbox::openFile()
{
    const BoxView v = boxViewFromGlobals();
    if (v.box == Box::Docbox) {
        // False keeps the form open, so that the user can choose another file.
        if (openBoxDocument(shownFolder(v), currentName()))
            closeForm();
        return;
    }
    if (v.box == Box::Inbox) {
        core::callProcedure("sccss_flag");
        // The folder is read again after the procedure, so that the list shows what the disk holds
        // now.
        mak_boxarr();
        redraw();
        return;
    }
    // For the outbox the orders are listed first, then tagged in a list of their own, and removed
    // after confirmation. Each step can end the work, and the files are listed anew only after a
    // removal.
    if (!listOutboxOrders()) {
        core::messbox("_02F0M3XZD");
        return;
    }
    lists::TagListCall call;
    call.id = rt::trimmed(core::vendorText("varr_out"));
    call.caption = text("_02F0QBYX9");
    call.okCaption = "\\<Remove Orders";
    lists::tag_xxx(call);
    // Any value but 1 counts as leaving the order list without a choice; closeForm sets 2 when
    // this form closes.
    if (lists::globalWhole("oc") != 1)
        return;
    const std::vector<std::string> ids = taggedOutboxOrders();
    if (ids.empty()) {
        core::messbox("_02F0M3XZZ");
        return;
    }
    if (confirmAndRemoveOrders(ids)) {
        mak_boxarr();
        redraw();
    }
}

void frm_xxoutbox::closeForm()
{
    lists::setGlobalValue("oc", Value::numeric(2, 0));
    // A state of 0 leaves the earlier saved sort in place. The global has to be written before
    // saveBoxSorts, which copies the globals to the file.
    if (const int state = sortState(); state != 0)
        lists::setGlobalValue(sortValueName(boxViewFromGlobals()), Value::numeric(state, 0));
    saveBoxSorts();
    Release();
}

bool frm_xxoutbox::eventFilter(QObject* watched, QEvent* e)
{
    if (list_ && watched == list_->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() == Qt::RightButton && lists::globalWhole("noobox") > 0) {
            const bool plain = (mouse->modifiers() & Qt::ShiftModifier) == 0;
            // Exceptions must not pass through a Qt event handler, so the tagging runs inside the
            // reporting wrapper.
            rt::reportingUiErrors([this, plain] {
                lists::tag_range(plain, false, 0);
                Refresh();
            });
            // The event is used up here, so the list doesn't handle the right click a second time.
            return true;
        }
    }
    return classes::frm_640x480::eventFilter(watched, e);
}

void frm_xxoutbox::onDestroy()
{
    classes::frm_640x480::onDestroy();
    closeDown();
}

// Reached from both onDestroy and the destructor, so closed_ lets the work run once. It is set
// before anything is released, so a refresh coming in meanwhile returns early.
void frm_xxoutbox::closeDown()
{
    if (closed_)
        return;
    closed_ = true;
    lists::listGlobals().release("noobox");
    lists::listGlobals().release(kPointer);
    // Each flag is cleared before its undo step, and a step whose push never happened is skipped;
    // a form that failed while loading thus pops nothing it didn't push.
    if (rangeOn_) {
        rangeOn_ = false;
        lists::tag_rangeiOff();
    }
    if (menuPushed_) {
        menuPushed_ = false;
        rt::menus().popMenu();
    }
    if (keysPushed_) {
        keysPushed_ = false;
        core::clear_pop();
    }
}

} // namespace kw::comm
