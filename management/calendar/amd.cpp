/*
 * Adds, modifies and deletes contact items from the list or the schedule on screen. The screen,
 * the editor and these functions talk through globals: amd holds the command, xxcm or xxsh the
 * chosen row, new tells the editor whether the item is new, and src brings back how it closed. The
 * usual path is to set the caption, go to the record, load its fields into memory variables, open
 * the editor, and act on the result when src is 1.
 */
#include "management/calendar/amd.h"

#include "classes/base_form/captions.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/built/list_build.h"
#include "management/calendar/frm_xxpickcm.h"
#include "management/calendar/schedule_items.h"
#include "management/calendar/schedule_library.h"
#include "management/calendar/screen_front.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"

namespace kw::management {

using rt::Value;

namespace {

// The kind's name in the editor's caption.
struct KindName {
    const char* key;
    const char* name;
};
// The order matters: kind 1 to 4 picks the entry at kind - 1.
constexpr KindName kKindNames[4] = {
    {"_SAP170SCX", "Call"}, {"_SAP172IPE", "Meeting"}, {"_SAP1755FJ", "To Do"}, {"_SAP0QIEZG", "Notes"}};

constexpr int kYes = 6;

// Anything but a number becomes 0, which the callers' range checks treat as no command or no row.
int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }

rt::Globals& globals() { return core::programRuntime().globals; }

void setWindowTitle(int kind)
{
    if (kind < 1 || kind > 4)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "There is no contact kind " + std::to_string(kind) + " (1 to 4).");
    const KindName& k = kKindNames[kind - 1];
    core::setGlobal("wintitle", Value::character(classes::captionByKey(k.key, k.name)));
}

// Work area 64 selected, opened when it is not.
void selectItems()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kContactItemsArea))
        core::xxopen(core::kContactItemsArea);
    // Checked again because xxopen may return without the area in use, and selecting it would then
    // leave the callers without a table.
    if (!areas.used(core::kContactItemsArea))
        throw rt::RuntimeError(rt::err::NoTableOpen, "The contact items (work area 64) cannot be opened.");
    areas.select(core::kContactItemsArea);
}

// Work area 64 selected and on the item of the array's row (record number
// in column 2, key in column 3); false when the row holds no item or the
// item is gone.
bool goToListItem(const char* array, int row)
{
    rt::Globals& g = globals();
    // The global is tested for existence before it is read, and for being an array before it is
    // used as one.
    if (!g.exists(array) || !g.get(array).isArray())
        return false;
    const rt::ArrayValue& a = g.array(array);
    if (row < 1 || row > a.rows() || a.cols() < 3 || !a.at(row, 2).isNumber())
        return false;
    const Value& key = a.at(row, 3);
    return goToScheduleItem(static_cast<uint32_t>(a.at(row, 2).number()), key.isCharacter() ? key.text() : "") != 0;
}

void loadCurrentItem(bool blank)
{
    // With blank set, the memory variables come out empty for a new item instead of holding the
    // current record.
    rt::scatterMemvar(rt::workAreas().at(core::kContactItemsArea), globals(), true, blank);
}

void openEditor(std::vector<Value> args)
{
    // The editor's buttons set src; closing it another way is a Cancel.
    core::setGlobal("src", Value::numeric(3, 0));
    core::callProcedure("xxeditcm", std::move(args));
}

} // namespace

void amd(int kind)
{
    // Comes first, so a kind outside 1 to 4 throws before any record is touched, and the caption
    // is set even when no command was chosen.
    setWindowTitle(kind);
    // 1 adds an item, 2 modifies the chosen one and 3 deletes it after a question.
    const int action = whole(core::globalValue("amd"));
    if (action < 1 || action > 3) {
        // No command chosen: only the redisplay.
        refreshScreenInFront();
        return;
    }
    if (action == 1) {
        selectItems();
        loadCurrentItem(true);
        // Set after the blank load, so these values stand over whatever it left in the memory
        // variables.
        core::setGlobal("u_id", core::globalValue("nu_id"));
        core::setGlobal("new", Value::logical(true));
        openEditor({});
        // openEditor presets src to 3, so 1 here means the editor set it itself.
        if (whole(core::globalValue("src")) == 1)
            enableInFront({"cmdModify", "cmdDelete", "cmdOk"}, true);
    } else {
        // An item that is gone ends the command here, before any fields are loaded and without a
        // redisplay.
        if (!goToListItem("xxcmstuff", whole(core::globalValue("xxcm"))))
            return;
        loadCurrentItem(false);
        core::setGlobal("new", Value::logical(false));
        if (action == 2) {
            openEditor({});
        } else if (core::messbox("_01V0MCQTM") == kYes) {
            rt::WorkArea& w = rt::workAreas().at(core::kContactItemsArea);
            w.setDeleted(true);
            w.flush();
            // The list is rebuilt after the deletion is flushed. The old row number may then
            // belong to another item, so the choice is cleared and the buttons that act on it are
            // switched off.
            lists::makearray(kContactItemList);
            core::setGlobal("xxcm", Value::numeric(0, 0));
            enableInFront({"cmdModify", "cmdDelete", "cmdCancel", "cmdClear"}, false);
        }
    }
    refreshScreenInFront();
}

void amds()
{
    // selem and eelem count array elements, not rows, while xxsh counts rows from 1 within the
    // visible window.
    const int firstElement = whole(core::globalValue("selem"));
    const int pointer = whole(core::globalValue("xxsh"));
    if (firstElement < 1 || pointer < 1 || scheduleRows() < 2)
        return;
    // The window's rows: selem is column 1 of its first, eelem column 6 of its last.
    const int row = (firstElement - 1) / kScheduleColumns + 1 + pointer - 1;
    // If rows were six elements wide, selem 13 and xxsh 2 would give row 12 / 6 + 1 + 2 - 1 = 4,
    // and eelem 30 would make row 5 the last one allowed.
    if (row > whole(core::globalValue("eelem")) / kScheduleColumns)
        return;
    const rt::ArrayValue& a = globals().array(kScheduleArray);
    if (row > a.rows())
        return;
    // Copied as text before the editor opens, because the array is rebuilt after a save and the
    // item may then stand in another row.
    const std::string key = a.at(row, 3).isCharacter() ? a.at(row, 3).text() : "";
    const int kind = whole(a.at(row, 6));
    setWindowTitle(kind >= 1 && kind <= 4 ? kind : 4); // any other kind shows as a note
    if (!goToListItem(kScheduleArray, row))
        return;
    loadCurrentItem(false);
    core::setGlobal("new", Value::logical(false));
    // The editor is opened as for a modify command, whatever amd held before.
    core::setGlobal("amd", Value::numeric(2, 0));
    openEditor({Value::logical(true)});
    // Without a save the schedule is left as it is, with no rebuild and no redisplay.
    if (whole(core::globalValue("src")) != 1)
        return;
    // The array is rebuilt first, then the window's limits, which are read again below instead of
    // reusing the old ones.
    schedarray();
    schedelems();
    if (whole(core::globalValue("xxsh")) != 0) {
        const int again = scheduleRowOfKey(key);
        const int first = (whole(core::globalValue("selem")) - 1) / kScheduleColumns + 1;
        const int last = whole(core::globalValue("eelem")) / kScheduleColumns;
        // Keeps the pointer on the edited item. With first 3 and last 5, an item now in row 4
        // gives 4 - 3 + 1 = 2; one in row 9, outside the window, puts the pointer on 1.
        core::setGlobal("xxsh", Value::numeric(again >= first && again <= last ? again - first + 1 : 1, 0));
    }
    refreshScreenInFront();
}

} // namespace kw::management
