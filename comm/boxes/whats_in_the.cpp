/*
 * Runs a box browser as a loop of tagger lists: show the files, act on the button pressed, show
 * them again. whats_in_the turns the box word into a view, boxList lays out the buttons, and
 * showFiles builds the cursor curFiles, runs the tagger and closes the cursor. The answer comes
 * back as a button number with the checked names, and that number alone decides the action, so
 * button order in boxList and the branches in whats_in_the must agree. The archive and the outbox
 * orders have loops of their own, which return to the box list.
 */
#include "comm/boxes/whats_in_the.h"
#include "runtime/value/text_trim.h"

#include "comm/boxes/box_listing.h"
#include "comm/boxes/box_moves.h"
#include "comm/boxes/box_view.h"
#include "comm/boxes/documents.h"
#include "comm/boxes/outbox_orders.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/utilities/utilities_file.h"
#include "core/utilities/utilities_text.h"
#include "lists/tagger/tagger_arguments.h"
#include "lists/tagging/current_list.h"
#include "runtime/expr/fn_date.h"
#include "runtime/store/globals.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"
#include "runtime/value/date.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace kw::comm {

using rt::Value;

namespace {

constexpr const char* kFiles = "curFiles";
constexpr const char* kFolderValue = "gcWhatsInTheFolder";
// The command reads the folder from the global named above, so that global must be set before a
// tagger with this command is run.
constexpr const char* kOpenFiles = "DO curfiles_make WITH m.gcWhatsInTheFolder";
constexpr int kExclamation = 48;

struct Button {
    std::string caption;
    std::string image;
    std::string disabledImage;
    bool needsRows = false; // disabled while the list is empty or nothing is checked
};

struct TaggerList {
    std::string listView; // FILELIST or TAGORDERS
    std::string source;
    std::string openCommand;
    std::string caption;
    std::vector<Button> buttons;
    std::string listId; // the orders' pick list
    bool lockPainting = false;
};

// The tagger's arguments: up to four OK buttons and Cancel, the marks into
// the source's array, a button with needsRows off while the list is empty
// or nothing is checked.
std::vector<Value> taggerArguments(const TaggerList& t)
{
    lists::TaggerArguments a;
    a.listName = t.listView;
    a.controlSource = t.source;
    a.openText = t.openCommand;
    a.caption = t.caption;
    // The vendor is passed only for a list that has an id; the file lists have none.
    a.vendor = t.listId.empty() ? "" : core::vendorText("v_id");
    a.application = "KWANTA";
    constexpr size_t okButtons = lists::kTaggerOkButtons;
    // Buttons fill the OK places in order, and an entry after the last of these becomes Cancel. A
    // shorter list leaves the tagger's Cancel settings as they are.
    for (size_t b = 0; b < t.buttons.size() && b <= okButtons; ++b) {
        if (b == okButtons) { // the fifth is Cancel
            a.cancelCaption = t.buttons[b].caption;
            a.cancelPicture = t.buttons[b].image;
            break;
        }
        a.okCaption[b] = t.buttons[b].caption;
        a.okPicture[b] = t.buttons[b].image;
        a.disableNoItems[b] = t.buttons[b].needsRows;
        a.disableNoneChecked[b] = t.buttons[b].needsRows;
        a.disabledPicture[b] = t.buttons[b].disabledImage;
    }
    a.returnMarker = true;
    a.arrayId = t.listId;
    a.lockWindow = t.lockPainting;
    return a.values();
}

// The button pressed (0 for Cancel) and the checked keys.
struct TaggerAnswer {
    int button = 0;
    std::vector<std::string> keys;
};

// A result that does not begin with "OK" counts as Cancel and gives button 0 without keys.
TaggerAnswer runTagger(const TaggerList& t)
{
    const Value answer = core::callProcedure("tagger_xxx", taggerArguments(t));
    TaggerAnswer a;
    const std::string result = answer.isCharacter() ? answer.text() : std::string();
    if (result.rfind("OK", 0) != 0)
        return a;
    // "OK2" followed by the tags means button 2; an "OK" with no digit from 1 to 5 right after it
    // means button 1.
    a.button = result.size() > 2 && result[2] >= '1' && result[2] <= '5' ? result[2] - '0' : 1;
    a.keys = taggedKeys(result);
    return a;
}

void closeFiles()
{
    rt::WorkAreas& areas = rt::workAreas();
    // An area number of 0 means the cursor is not open, so this may be called at any time.
    if (const int n = areas.areaOf(kFiles))
        areas.close(n);
}

std::string caption(const BoxView& v)
{
    switch (v.box) {
    case Box::Inbox: return v.other ? "What's in the Inbox\\Archive" : "What's in the Inbox";
    case Box::Docbox: return v.other ? "What's in My Documents\\Kwanta" : "What's in the Docbox";
    case Box::Outbox: break;
    }
    return v.other ? "What's in the Outbox\\Archive" : "What's in the Outbox";
}

// The position of a button is its meaning to whats_in_the: 1 opens documents, shows the orders or
// makes the success flag, 2 deletes or goes to the archive, 3 moves the checked files. Buttons
// that work on checked files have needsRows set; the others stay usable on an empty box.
TaggerList boxList(const BoxView& v)
{
    TaggerList t{"FILELIST", kFiles, kOpenFiles, caption(v), {}, {}, false};
    const std::string what = "images\\what_orders_in_outbox_16_h.bmp";
    if (v.box == Box::Docbox) {
        t.buttons = {{" \\<Open", "", "", true},
                     {" \\<Delete", "images\\sms_delete_16_h.bmp", "images\\sms_delete_16_d.bmp", true},
                     {" \\<Move to Outbox", "images\\redo_square_16_h.bmp", "images\\redo_square_16_d.bmp", true}};
    } else {
        const Button first = v.box == Box::Outbox
                                 ? Button{" \\<What Orders are in the Outbox?", what, "", false}
                                 : Button{" Create \\<Success Flag File", "images\\download_headers15.bmp", "", false};
        t.buttons = {first,
                     {" What's in the \\<Archive?", what, "", false},
                     {" \\<Move to Archive", "images\\redo_square_16_h.bmp", "images\\redo_square_16_d.bmp", true}};
    }
    return t;
}

// Shows a list over the folder's files.
TaggerAnswer showFiles(const std::string& folder, const TaggerList& t)
{
    // The global is set for the tagger's own open command; the direct call after it has the cursor
    // ready before the tagger starts.
    core::setPublic(kFolderValue, Value::character(folder));
    curfiles_make(folder);
    TaggerAnswer a;
    try {
        a = runTagger(t);
    } catch (...) {
        // The cursor is closed on failure too, so that it does not stay open after the browser has
        // gone.
        closeFiles();
        throw;
    }
    closeFiles();
    return a;
}

void moveChecked(const std::vector<std::string>& names, const std::string& from, const std::string& to,
                 const std::string& target, const char* missing)
{
    // The question is asked with the target's name in this global, which is released whether the
    // answer is Yes or No.
    core::setPublic("target_dir", Value::character(target));
    if (core::messbox("_02F0M3XZC") == rt::answer::Yes)
        moveBoxFiles(names, from, to, {missing});
    lists::listGlobals().release("target_dir");
}

// Shows the archive side of the box until something other than button 1 comes back. Files go the
// opposite way to the box list's move: from the archive folder to the folder of the view passed
// in.
void archiveLoop(const BoxView& v)
{
    const BoxView archive{v.box, true};
    const std::string word = v.box == Box::Inbox ? "Inbox" : "Outbox";
    TaggerList t{"FILELIST",
                 kFiles,
                 kOpenFiles,
                 caption(archive),
                 {{" \\<Move to the " + word, "images\\undo_square_16_h.bmp", "images\\undo_square_16_d.bmp", true}},
                 {},
                 true};
    // The files are read again on each round, so those just moved no longer show.
    for (;;) {
        const TaggerAnswer a = showFiles(shownFolder(archive), t);
        if (a.button != 1)
            return;
        moveChecked(a.keys, shownFolder(archive), shownFolder(v), rt::upperAscii(word),
                    v.box == Box::Inbox ? "_02F0M6762" : "_02F0M6763");
    }
}

// Answers false when the browser ends at once.
bool ordersLoop()
{
    // Answering No to the removal question comes back here, and the list is built anew from the
    // outbox files.
    for (;;) {
        // An outbox without order files is reported, and the browser carries on with the box list.
        if (!listOutboxOrders()) {
            core::messbox("_02F0M3XZD");
            return true;
        }
        const std::string listId = core::vendorText("varr_out");
        TaggerList t{"TAGORDERS",
                     "xxorders",
                     "DO makearray WITH \"" + listId + "\"",
                     "Check any orders you wish to move out of the OUTBOX...",
                     {{" \\<Remove", "images\\sms_delete_16_h.bmp", "images\\sms_delete_16_d.bmp", true}},
                     listId,
                     false};
        const TaggerAnswer a = runTagger(t);
        if (a.button == 0)
            return true;
        // The chosen orders are read from the marks in the xxorders array, not from the keys in
        // the tagger's answer.
        const std::vector<std::string> ids = taggedOutboxOrders();
        if (ids.empty()) {
            core::messbox("_02F0M3XZZ");
            // Remove was pressed with nothing tagged; false makes whats_in_the leave its loop.
            return false;
        }
        if (confirmAndRemoveOrders(ids))
            return true;
    }
}

void openChecked(const std::string& folder, const std::vector<std::string>& names)
{
    // A document that cannot be opened is reported under its full path, and the rest are still
    // tried.
    for (const std::string& n : names) {
        int code = 0;
        try {
            code = core::shell_exec(folder + n);
        } catch (const rt::RuntimeError& e) {
            rt::ui().messageBox(e.what(), kExclamation, folder + n);
            continue;
        }
        // A message needs both a code below 32 and a text for it.
        if (const std::string text = shellFailureText(code); code < 32 && !text.empty())
            rt::ui().messageBox(text, kExclamation, folder + n);
    }
}

} // namespace

// An earlier curFiles is closed first, because the alias is used again. The new table lives in
// memory in the lowest free area and is left selected on its first row for the caller.
void curfiles_make(const std::string& folder)
{
    closeFiles();
    const std::vector<rt::FieldDef> fields = {
        {"F1", 'C', 200}, {"F2", 'N', 12}, {"F3", 'D', 8}, {"F4", 'C', 10}, {"F5", 'C', 5},
        {"F6", 'C', 100}, {"F7", 'C', 3},  {"F8", 'T', 8}, {"F9", 'C', 15}, {"F10", 'C', 100},
    };
    rt::WorkAreas& areas = rt::workAreas();
    const int area = areas.lowestFree();
    rt::WorkArea& c = areas.attach(area, rt::TableFile::createInMemory(fields), kFiles);
    const rt::LangSettings& s = rt::Runtime::current().settings();
    for (const rt::DirEntry& e : boxFiles(folder)) {
        // The name is split at its last dot and the extension cut to the three characters F7
        // holds: "A.B.DBFX" gives the base "A.B" and the extension "DBF". Without a dot the whole
        // name is the base.
        const size_t dot = e.name.find_last_of('.');
        const std::string base = dot == std::string::npos ? e.name : e.name.substr(0, dot);
        const std::string ext = dot == std::string::npos ? std::string() : e.name.substr(dot + 1, 3);
        const int64_t when = entryDateTimeMs(e);
        const std::string date = rt::dateText(e.date, s);
        char stamp[48];
        const rt::Ymd d = rt::ymdFromJulian(e.date);
        // Seconds since midnight, taken apart for the stamp: 11229 gives hour 3, minute 7 and
        // second 9, so the stamp ends in "030709". Fixed widths with the year first make the
        // stamps sort by time as plain text.
        const int64_t secs = (when % rt::kMsPerDay) / 1000;
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day,
                      static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
        c.appendBlank();
        // The numbers are field positions counted from 0, so 0 is F1 and 9 is F10; a change to the
        // field list above has to be matched here.
        c.replace({{0, Value::character(e.actualName)},
                   {1, Value::numeric(static_cast<double>(e.size), 0)},
                   {2, Value::date(e.date)},
                   {3, Value::character(e.time)},
                   {4, Value::character(e.attributes)},
                   {5, Value::character(base)},
                   {6, Value::character(ext)},
                   {7, Value::dateTime(when)},
                   {8, Value::character(stamp)},
                   {9, Value::character(rt::trimmed(e.actualName) + " - " + std::to_string(e.size) + " - " + date +
                                        " - " + e.time)}});
    }
    c.goTop();
    areas.select(area);
}

// "OK1<tag>a.009</tag><tag>b.009</tag>" gives "a.009" and "b.009". The 5 and 6 below are the
// lengths of the opening and closing marks. An opening mark without its closing one ends the
// search, and the keys found so far are returned.
std::vector<std::string> taggedKeys(const std::string& result)
{
    std::vector<std::string> keys;
    size_t at = 0;
    while ((at = result.find("<tag>", at)) != std::string::npos) {
        const size_t end = result.find("</tag>", at + 5);
        if (end == std::string::npos)
            break;
        keys.push_back(result.substr(at + 5, end - at - 5));
        at = end + 6;
    }
    return keys;
}

void whats_in_the(const std::string& word)
{
    BoxView v;
    // An unknown word is refused before any global is set or any list is shown.
    if (!boxViewFromWord(word, v))
        throw rt::RuntimeError(rt::err::InvalidArgument, "\"" + word + "\" is not a box.");
    const std::string folder = shownFolder(v);
    // Runs on every way out from here on, exceptions included. On a normal end it comes after the
    // closing calls at the bottom, so painting is still held, if it was, while these run.
    struct Finish {
        ~Finish()
        {
            // A tagger asked to hold painting leaves it to us to let go.
            for (QWidget* w : QApplication::topLevelWidgets())
                w->setUpdatesEnabled(true);
            lists::listGlobals().release(kFolderValue);
        }
    } finish;
    for (;;) {
        const TaggerAnswer a = showFiles(folder, boxList(v));
        if (a.button == 0)
            break;
        if (a.button == 1) {
            if (v.box == Box::Docbox) {
                openChecked(folder, a.keys);
                // Opening documents ends the browser, whereas deleting and moving return to the
                // list.
                break;
            }
            if (v.box == Box::Inbox) {
                core::callProcedure("sccss_flag");
                continue;
            }
            const bool goOn = ordersLoop();
            // Called after the orders loop whether or not the browser goes on.
            core::callProcedure("show_gets");
            if (!goOn)
                break;
        } else if (a.button == 2) {
            if (v.box == Box::Docbox) {
                if (core::messbox("_02F0YYRLT") == rt::answer::Yes)
                    deleteBoxFiles(a.keys, folder, {v.other ? "_02F0ZLOAT" : "_02F0ZLOAS"});
            } else {
                archiveLoop(v);
            }
        } else if (a.button == 3) {
            const bool docs = v.box == Box::Docbox;
            // The message for missing files depends on the box, and for documents also on which of
            // the two folders is shown.
            const char* missing =
                docs ? (v.other ? "_02F0ZLOAT" : "_02F0ZLOAS") : (v.box == Box::Inbox ? "_02F0M6760" : "_02F0M6761");
            moveChecked(a.keys, folder, moveTarget(v), docs ? "OUTBOX" : "ARCHIVE", missing);
        }
    }
    // Reached when the loop ends normally, by Cancel or by a break; an exception skips both calls.
    rt::ui().clearWaitWindow();
    core::callProcedure("brr_xxx");
}

} // namespace kw::comm
