/*
 * Rebuilds a lost record-key counter by reading the keys still held in four tables. xxb36fnd
 * starts from a floor of "00000" and hands the best tail so far to each xxb36scn call in turn, so
 * the last scan returns the greatest of them all. The result gets its leading "_" and is noted in
 * the error log before it is returned. Tails are compared as plain text, which works because they
 * are five upper-case characters long. Both public routines note the selected work area on entry
 * and select it again before they return.
 */
#include "core/keys/key_recovery.h"

#include "core/keys/base36_digits.h"
#include "core/keys/key_counter.h"
#include "core/tables/table_open.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/os/clock.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"
#include "runtime/value/date.h"
#include "runtime/value/text_case.h"

#include <algorithm>
#include <cstdio>

namespace kw::core {

using rt::Value;

namespace {

// How often the status line follows a scan.
constexpr uint32_t kStatusEvery = 500;

std::string rightTrimmed(std::string s)
{
    // For an all-blank string find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

void showProgress(const std::string& alias, uint32_t remaining, const std::string& greatest)
{
    rt::ui().setStatus(alias + " - " + std::to_string(remaining) + " - " + greatest);
}

std::string timeOfDay(int64_t localMs)
{
    // The remainder drops whole days: 45296000 ms into the day is 45296 seconds, shown as
    // 12:34:56.
    const int64_t seconds = (localMs % rt::kMsPerDay) / 1000;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buf;
}

void noteRebuild(const std::string& result, int source, std::string_view program, int selected)
{
    const TableUse use(kErrorLogArea, TableUse::Open::Always);
    if (!use.open())
        return; // no error log to note it in: the rebuild itself still stands
    rt::WorkArea& ers = *use.area();
    // One clock reading serves date and time alike, so the two cannot fall on different sides of
    // midnight.
    const int64_t now = rt::localNow();
    const int32_t today = static_cast<int32_t>(now / rt::kMsPerDay);
    ers.appendBlank();
    ers.replace({{ers.fieldIndex("XMESSAGE"),
                  Value::character("XXB36 ID string (" + result + ") found in (" + std::to_string(source) + ")...")},
                 {ers.fieldIndex("XERROR"), Value::numeric(-1, 0)},
                 {ers.fieldIndex("XPROGRAM"), Value::character(std::string(program))},
                 {ers.fieldIndex("XLINENO"), Value::numeric(0, 0)},
                 {ers.fieldIndex("XSELECT"), Value::numeric(selected, 0)},
                 {ers.fieldIndex("XDATE"), Value::date(today)},
                 {ers.fieldIndex("XJULIAN"), Value::character(std::to_string(today))},
                 {ers.fieldIndex("XTIME"), Value::character(timeOfDay(now))}});
    ers.flush();
}

} // namespace

std::string xxb36scn(int workArea, std::string_view keyField, bool withComputerCode, std::string_view greatest)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int caller = areas.selected();
    std::string best(greatest);
    xxopen(workArea);
    if (!areas.used(workArea)) {
        areas.select(caller);
        return best;
    }
    rt::WorkArea& w = areas.at(workArea);
    const uint32_t count = w.reccount();
    // A record number past the last row is cut to the last row; in an empty table this gives 0,
    // and the move back below is skipped.
    const uint32_t back = std::min(w.recno(), count);
    const int field = w.fieldIndex(keyField);
    const std::string code = rt::upperAscii(computerCode());
    for (uint32_t n = 1; n <= count; ++n) {
        // True at rows 1, 501, 1001 and so on; in a table of 1200 rows, row 501 shows 700
        // remaining, itself included.
        if (n % kStatusEvery == 1)
            showProgress(w.alias(), count - n + 1, best);
        w.go(n); // deleted rows too
        const Value v = w.value(field);
        if (!v.isCharacter())
            continue;
        const std::string key = rightTrimmed(v.text());
        // With code "ABC", "_ABC0001Z" passes. The length test keeps substr from throwing on an
        // empty key.
        if (withComputerCode && rt::upperAscii(key.size() > 1 ? key.substr(1, 3) : std::string{}) != code)
            continue;
        // Without this test the unsigned size() - 5 below would wrap around for a short key.
        if (key.size() < 5)
            continue;
        // "_ABC0001Z" gives "0001Z". Digits sort before capital letters, so at equal length text
        // order is base-36 order: "0000Z" is less than "00010".
        const std::string tail = rt::upperAscii(key.substr(key.size() - 5));
        if (isBase36Text(tail) && tail > best)
            best = tail;
    }
    showProgress(w.alias(), 0, best);
    if (back > 0)
        w.go(back);
    areas.select(caller);
    return best;
}

std::string xxb36fnd(std::string_view program)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    // If no scan finds a greater tail, this floor stands: the result is "_00000" and the source
    // stays the first table.
    std::string greatest = "00000";
    int source = kUniqueCustomersArea;
    const struct {
        int area;
        const char* field;
        bool withCode;
    } scans[] = {{kUniqueCustomersArea, "U_ID", false},
                 {kContactItemsArea, "CM_ID", false},
                 {kCustomerArea, "N_ID", true},
                 {kHeaderArea, "O_ID", true}};
    for (const auto& s : scans) {
        const std::string found = xxb36scn(s.area, s.field, s.withCode, greatest);
        // A later table holding the same tail does not take over as source, since only a strictly
        // greater one counts.
        if (found > greatest) {
            greatest = found;
            source = s.area;
        }
    }
    const std::string result = "_" + greatest;
    noteRebuild(result, source, program, selected);
    areas.select(selected);
    return result;
}

} // namespace kw::core
