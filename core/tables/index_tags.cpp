/*
 * Builds index tags from the key expressions kept in two dictionary tables, one for control tables
 * and one for the rest. xxindex looks up and builds a single tag for the selected area; xxkeytag
 * walks both dictionaries and rebuilds the tags of the tables they list; xxreindx asks the user
 * first and then runs xxkeytag. Both builders end in xxindex2, which works on the current work
 * area, so the right area has to be selected before it is called. xxkeytag closes all work areas
 * on its way, so a caller must not count on tables staying open.
 */
#include "core/tables/index_tags.h"

#include "core/tables/table_calls.h"
#include "core/tables/table_errors.h"
#include "core/tables/table_open.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"

#include <algorithm>
#include "runtime/ui/box_type.h"

namespace kw::core {

using rt::Value;
using rt::WorkArea;

namespace {

rt::WorkAreas& areas() { return rt::workAreas(); }

struct TagRow {
    std::string keyExpr;
    bool descending = false;
};

// Walks from the top and stops at the first match. The tag must come in trimmed and upper-cased,
// because it is compared with the row's name in that form. Without a match, out keeps its old
// contents.
bool findTag(WorkArea& dict, int workArea, const std::string& tag, TagRow& out)
{
    const int wa = dict.fieldIndex("WA");
    const int name = dict.fieldIndex("TAGNAME");
    for (dict.goTop(); !dict.eof(); dict.skip(1)) {
        const Value n = dict.value(wa);
        if (!n.isNumber() || n.number() != workArea || upperTrimmed(dict.value(name).text()) != tag)
            continue;
        out.keyExpr = trimmed(dict.value("KEYEXP").text());
        const Value d = dict.value("DESC");
        out.descending = d.isLogical() && d.logical();
        return true;
    }
    return false;
}

} // namespace

namespace {

// A key that fails on a blank row would make every later append fail: it
// is tried there (the end of the file reads as a blank row) before any tag
// is built on it.
void tryKeyOnABlankRow(WorkArea& area, const std::string& keyExpr)
{
    // The position is put back on success and on failure alike. An area that was at its end, or an
    // empty table with no record to return to, stays at the end.
    const uint32_t recno = area.recno();
    const bool wasEof = area.eof();
    area.goEof();
    try {
        area.evaluate(area.compile(keyExpr));
    } catch (...) {
        if (!wasEof && recno >= 1 && recno <= area.reccount())
            area.go(recno);
        throw;
    }
    if (!wasEof && recno >= 1 && recno <= area.reccount())
        area.go(recno);
}

// The message text by key, through the message routines; "" while they are
// not there.
std::string messageText(std::string_view key)
{
    if (!isRegistered("get_messag"))
        return {};
    std::vector<Value> args = {Value::character(key), Value::character(""), Value::character(""), Value::numeric(0, 0),
                               Value::numeric(0, 0)};
    // The call gives back the arguments as the routine left them; the text is the third one, index
    // 2.
    const std::vector<Value> back = callByNameReading("get_messag", std::move(args));
    return back.size() > 2 && back[2].isCharacter() ? trimmed(back[2].text()) : std::string{};
}

} // namespace

// The key is tried before indexOn, so one that cannot be evaluated throws before anything is
// built.
void xxindex2(std::string_view keyExpr, std::string_view tagName, bool descending)
{
    inRoutine("XXINDEX2", [&] {
        WorkArea& area = areas().current();
        const std::string key = trimmed(keyExpr);
        tryKeyOnABlankRow(area, key);
        area.indexOn(key, upperTrimmed(tagName), descending);
    });
}

// Ends with the new tag as the order of the selected area. A tag without a dictionary row is an
// error, not a silent skip.
void xxindex(std::string_view tagName, bool showWait)
{
    inRoutine("XXINDEX", [&] {
        const int area = areas().selected();
        const std::string tag = upperTrimmed(tagName);

        // A table opened from an installation folder (1000 + n) has the
        // tags of its own work area n.
        int tagArea = area;
        // The area's own row wins. If 1007 has no row but 7 has, the tag is looked up under 7
        // while the index is still built in 1007.
        DictionaryRow row;
        bool listed = dictionaryRow(area, row);
        if (!listed && area > 1000 && dictionaryRow(area - 1000, row)) {
            listed = true;
            tagArea = area - 1000;
        }
        // Tables with dl 0 have their keys in the control dictionary; other tables, and areas with
        // no row at all, use the vendor one.
        const int dictArea = listed && row.dl == 0 ? kControlTagArea : kVendorTagArea;

        xxopen(dictArea);
        TagRow found;
        const bool have = areas().used(dictArea) && findTag(areas().at(dictArea), tagArea, tag, found);
        // The dictionary is closed whether or not the tag was found, and the caller's area is
        // selected again because xxindex2 indexes the current one.
        areas().close(dictArea);
        areas().select(area);

        rt::Globals& g = areas().globals();
        rt::FrameGuard frame(g, "XXINDEX");
        // Set before the message text is fetched, so the tag name is in the global store while
        // get_messag runs.
        g.setPrivate("gctagname", Value::character(tag));
        if (!have) {
            std::string text = messageText("_0230N0RCL");
            if (text.empty())
                text = "The index tag " + tag + " of work area " + std::to_string(area) +
                       " is not in the key-tag dictionary";
            throw rt::RuntimeError(0, text, rt::ErrorContext{"XXINDEX", kMissingTagLine, area, {}});
        }
        if (showWait)
            noticeWait("_0230ML5RP");
        xxindex2(found.keyExpr, tag, found.descending);
        areas().current().setOrder(tag);
        if (showWait)
            clearWait();
    });
}

namespace {

// These two errors mean that the table is passed over; the rebuild lets others through to its
// caller.
bool cannotBeHadExclusively(const rt::RuntimeError& e)
{
    return e.number() == rt::err::FileInUse || e.number() == rt::err::FileAccessDenied;
}

// A table comes up once per tag row, so without this check it would be reported several times. The
// order of first sight is kept.
void addOnce(std::vector<std::string>& list, const std::string& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Whatever way the rebuild ends, the tables it opened are closed again.
class OpenedByTheRebuild {
public:
    // Runs during an error's unwinding too, where a second exception would end the program. Each
    // close has its own try, so one failure does not keep the later tables open.
    ~OpenedByTheRebuild()
    {
        for (int area : areas_)
            try {
                areas().close(area);
            } catch (...) {
                // Closing is all that is left to do; the first error travels on.
            }
    }
    void opened(int area) { areas_.push_back(area); }

private:
    std::vector<int> areas_;
};

// Tells the representative which tables kept their old tags.
void reportInUse(const std::vector<std::string>& files)
{
    if (files.empty() || !isRegistered("messbox"))
        return;
    std::string list;
    for (const std::string& f : files)
        list += (list.empty() ? "" : "\r\n") + f;
    // The list travels as a private variable that exists while messbox runs. Two files "a" and "b"
    // arrive as "a", a line break and "b".
    rt::Globals& g = areas().globals();
    rt::FrameGuard frame(g, "XXKEYTAG");
    g.setPrivate("gcskipped", Value::character(list));
    callByName("messbox", {Value::character("_KWA0INUSE")});
}

} // namespace

// Takes each dictionary in turn, opens a listed table at its first row, drops its tags and builds
// one tag per row. Missing files, tables in use and keys that name an unknown value are collected
// in the report; other errors end the rebuild.
KeyTagRebuild xxkeytag(bool reopen)
{
    return inRoutine("XXKEYTAG", [&] {
        KeyTagRebuild report;
        noticeWait("_01V0K4QCT");
        {
            OpenedByTheRebuild opened;
            for (int dictArea : {kControlTagArea, kVendorTagArea}) {
                xxopen(dictArea, true);
                if (!areas().used(dictArea))
                    continue;
                opened.opened(dictArea);
                {
                    WorkArea& dict = areas().at(dictArea);
                    dict.deleteAllTags();
                    // The key brings the rows of one work area together, which the open-once logic
                    // below relies on. STR pads to five places, so 7 becomes "    7" and sorts
                    // before "   12".
                    dict.indexOn("STR(wa,5)+UPPER(tagname)", "WATAG");
                }
                // The data table left open by the preceding rows. The start value -1 and the 0 set
                // after a failed opening both mean there is none to close.
                int previous = -1;
                int passedOver = -1; // the table of the rows now walked could not be opened
                for (areas().at(dictArea).goTop(); !areas().at(dictArea).eof(); areas().at(dictArea).skip(1)) {
                    WorkArea& dict = areas().at(dictArea);
                    const int wa = static_cast<int>(dict.value("WA").number());
                    const std::string tag = upperTrimmed(dict.value("TAGNAME").text());
                    const std::string keyExpr = trimmed(dict.value("KEYEXP").text());
                    const Value desc = dict.value("DESC");
                    // The dictionaries' own tags are theirs to keep while they are walked.
                    if (wa == kControlTagArea || wa == kVendorTagArea)
                        continue;
                    DictionaryRow row;
                    if (!dictionaryRow(wa, row))
                        continue;
                    const std::string file = xxdbpath(row.dl, row.db) + ".dbf";
                    if (!rt::fileExists(file)) {
                        addOnce(report.missing, file);
                        continue;
                    }
                    // The remaining rows of a table that could not be opened are skipped, so it is
                    // not tried again for each tag.
                    if (wa == passedOver)
                        continue;
                    // For rows of areas 7, 7 and 12 the first opens 7 and drops its tags, the
                    // second just adds a tag, and the third closes 7 before opening 12.
                    if (wa != previous) {
                        if (previous > 0)
                            areas().close(previous);
                        noticeStatus("_02I0ITI3Q");
                        // A table another program holds keeps its tags; the rest go on.
                        bool open = false;
                        try {
                            open = xxopen(wa, true) && areas().used(wa);
                        } catch (const rt::RuntimeError& e) {
                            if (!cannotBeHadExclusively(e))
                                throw;
                        }
                        if (!open) {
                            // The preceding table was closed above, so 0 keeps the next change of
                            // table from closing it a second time.
                            previous = 0;
                            passedOver = wa;
                            addOnce(report.inUse, file);
                            continue;
                        }
                        opened.opened(wa);
                        // Done once per opening, before the first tag is built; on a later row it
                        // would wipe the tags just made. A tag without a dictionary row does not
                        // come back.
                        areas().at(wa).deleteAllTags();
                    }
                    areas().select(wa);
                    try {
                        xxindex2(keyExpr, tag, desc.isLogical() && desc.logical());
                    } catch (const rt::RuntimeError& e) {
                        // A key naming a value that does not exist gives no tag.
                        if (e.number() != rt::err::VariableNotFound)
                            throw;
                        // The old tags are gone by now, so the table goes on without this one, and
                        // the report is where that shows.
                        report.keysNotBuilt.push_back(file + " " + tag);
                    }
                    previous = wa;
                }
                // Removes WATAG again, which served the walk alone.
                areas().at(dictArea).deleteAllTags();
                areas().close(dictArea);
            }
            // The last data table is still open here, since the loop closes a table only when the
            // next one comes up.
            areas().closeAll();
        }
        clearStatus();
        // Without reopen the caller is left with no open tables.
        if (reopen) {
            callByName("kwlopendbf");
            callByName("ven_setup");
        }
        clearWait();
        // Comes last, after any reopening and with the wait notice cleared.
        reportInUse(report.inUse);
        return report;
    });
}

// The flag is turned round for xxkeytag: skipReopen true leaves the tables closed after the
// rebuild.
void xxreindx(bool skipReopen)
{
    inRoutine("XXREINDX", [&] {
        noticeStatus("_0220STHQR");
        const Value answer = callByName("messbox", {Value::character("_0220SVUGK")});
        // An answer that is not a number counts as a refusal; show_gets runs in either case.
        if (answer.isNumber() && answer.number() == rt::answer::Yes) {
            areas().globals().assign("oc", Value::numeric(1, 0));
            noticeStatus("_0220SXZFJ");
            xxkeytag(!skipReopen);
            callByName("messbox", {Value::character("_0220SZWG4")});
        }
        callByName("show_gets");
    });
}

} // namespace kw::core
