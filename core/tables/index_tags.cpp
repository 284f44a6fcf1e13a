#include "core/tables/index_tags.h"

#include "core/tables/table_calls.h"
#include "core/tables/table_errors.h"
#include "core/tables/table_open.h"
#include "core/tables/vendor_tables.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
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

void xxindex2(std::string_view keyExpr, std::string_view tagName, bool descending)
{
    inRoutine("XXINDEX2", [&] { areas().current().indexOn(trimmed(keyExpr), upperTrimmed(tagName), descending); });
}

void xxindex(std::string_view tagName, bool showWait)
{
    inRoutine("XXINDEX", [&] {
        const int area = areas().selected();
        const std::string tag = upperTrimmed(tagName);

        // A table opened from an installation folder (1000 + n) has the
        // tags of its own work area n.
        int tagArea = area;
        DictionaryRow row;
        bool listed = dictionaryRow(area, row);
        if (!listed && area > kInstallationAreas && dictionaryRow(area - kInstallationAreas, row)) {
            listed = true;
            tagArea = area - kInstallationAreas;
        }
        const int dictArea = listed && row.dl == 0 ? kControlTagArea : kVendorTagArea;

        xxopen(dictArea);
        TagRow found;
        const bool have = areas().used(dictArea) && findTag(areas().at(dictArea), tagArea, tag, found);
        areas().close(dictArea);
        areas().select(area);

        rt::Globals& g = areas().globals();
        rt::FrameGuard frame(g, "XXINDEX");
        g.setPrivate("gctagname", Value::character(tag));
        if (!have)
            throw rt::RuntimeError(rt::err::RoutineReport,
                                   "Index tag " + tag + " of work area " + std::to_string(area) +
                                       " is not in the key-tag dictionary (_0230N0RCL)",
                                   rt::ErrorContext{"XXINDEX", kMissingTagLine, area, {}});
        if (showWait)
            noticeWait("_0230ML5RP");
        xxindex2(found.keyExpr, tag, found.descending);
        areas().current().setOrder(tag);
        if (showWait)
            clearWait();
    });
}

std::vector<std::string> xxkeytag(bool reopen)
{
    return inRoutine("XXKEYTAG", [&] {
        std::vector<std::string> skipped;
        noticeWait("_01V0K4QCT");
        for (int dictArea : {kControlTagArea, kVendorTagArea}) {
            xxopen(dictArea, true);
            if (!areas().used(dictArea))
                continue;
            {
                WorkArea& dict = areas().at(dictArea);
                dict.deleteAllTags();
                dict.indexOn("STR(wa,5)+UPPER(tagname)", "WATAG");
            }
            int previous = -1;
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
                    if (skipped.empty() || skipped.back() != file)
                        skipped.push_back(file);
                    continue;
                }
                if (wa != previous) {
                    if (previous > 0)
                        areas().close(previous);
                    noticeStatus("_02I0ITI3Q");
                    if (!xxopen(wa, true) || !areas().used(wa)) {
                        previous = 0;
                        skipped.push_back(file);
                        continue;
                    }
                    areas().at(wa).deleteAllTags();
                }
                areas().select(wa);
                try {
                    xxindex2(keyExpr, tag, desc.isLogical() && desc.logical());
                } catch (const rt::RuntimeError& e) {
                    // A key naming a value that does not exist is passed over.
                    if (e.number() != rt::err::VariableNotFound)
                        throw;
                }
                previous = wa;
            }
            areas().at(dictArea).deleteAllTags();
            areas().close(dictArea);
        }
        areas().closeAll();
        clearStatus();
        if (reopen) {
            kwlopendbf();
            callByName("ven_setup");
        }
        clearWait();
        return skipped;
    });
}

void xxreindx(bool skipReopen)
{
    inRoutine("XXREINDX", [&] {
        noticeStatus("_0220STHQR");
        const Value answer = callByName("messbox", {Value::character("_0220SVUGK")});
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
