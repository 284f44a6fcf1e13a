/*
 * Hands out order numbers from a counter file that vendors with the same vo_id share. ordnumget
 * takes the number after the stored one, steps over those in use in the header tables, and keeps
 * the result in the public value vonlast. Only ordnuminc writes it to the file and then releases
 * it, so a number dropped before that is not used up. ordnuminc therefore belongs after a
 * successful ordnumget.
 */
#include "orders/life_cycle/order_numbers.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"
#include "runtime/value/text_case.h"

#include <cctype>

namespace kw::orders {

using rt::Value;

namespace {

constexpr const char* kCounterValue = "vonlast";

std::string counterFile() { return "data\\" + core::vendorText("vo_id") + "\\yyonlast"; }

// The number at the end of an order number text ("ABC-10023" is 10023).
int numberOf(const Value& v)
{
    // Walks back from the end over the digits, so a text ending in a letter gives 0, which callers
    // take as no number. More than 9 digits also give 0, which keeps stoi within the range of int.
    const std::string s = textOf(v);
    size_t start = s.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(s[start - 1])))
        --start;
    const std::string digits = s.substr(start);
    if (digits.empty() || digits.size() > 9)
        return 0;
    return std::stoi(digits);
}

void collect(rt::TableFile& t, std::set<int>& used)
{
    const int field = t.fieldIndex("oxnumber");
    if (field < 0)
        return;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        t.go(r);
        // Deleted orders are passed over, so their numbers count as free.
        if (!t.deleted())
            if (const int n = numberOf(t.value(field)))
                used.insert(n);
    }
}

// The header tables of the other vendors whose counter is the same folder.
std::vector<std::string> sharingHeaderFiles(const std::string& counterFolder, const std::string& ownFolder)
{
    std::vector<std::string> files;
    rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven)
        return files;
    const uint32_t was = ven->recno();
    // The end position is noted separately, because it is restored with goEof and not by record
    // number.
    const bool atEnd = ven->eof();
    for (ven->goTop(); !ven->eof(); ven->skip(1)) {
        if (textOf(ven->value("vo_id")) != counterFolder)
            continue;
        // v_id "AB" with vc_id "01" gives data\AB\01; a blank vc_id gives data\AB.
        std::string folder = "data\\" + textOf(ven->value("v_id"));
        if (!textOf(ven->value("vc_id")).empty())
            folder += "\\" + textOf(ven->value("vc_id"));
        // The vendor's own table is left out, since usedOrderNumbers reads it through its open
        // work area.
        if (rt::upperAscii(folder) == rt::upperAscii(ownFolder))
            continue;
        if (const auto path = rt::resolveExisting(folder + "\\XXHEADER.dbf"))
            files.push_back(*path);
    }
    if (atEnd)
        ven->goEof();
    else
        ven->go(was);
    return files;
}

} // namespace

std::set<int> usedOrderNumbers()
{
    std::set<int> used;
    rt::WorkAreas& areas = rt::workAreas();
    // Opening the header table must not change which work area the caller has selected, so the
    // selection is put back. The table itself stays open.
    if (!areas.used(core::kHeaderArea)) {
        const int was = areas.selected();
        core::openRequiredTable(core::kHeaderArea);
        areas.select(was);
    }
    rt::WorkArea& own = areas.at(core::kHeaderArea);
    const uint32_t was = own.recno();
    const bool atEnd = own.eof();
    const int field = own.fieldIndex("oxnumber");
    for (own.goTop(); !own.eof(); own.skip(1))
        if (!own.deleted())
            if (const int n = numberOf(own.value(field)))
                used.insert(n);
    if (atEnd || was > own.reccount())
        own.goEof();
    else
        own.go(was);
    for (const std::string& path : sharingHeaderFiles(core::vendorText("vo_id"), core::vc_id_path())) {
        try {
            auto other = rt::TableFile::open(path, rt::OpenMode::Shared, true);
            collect(*other, used);
        } catch (const rt::RuntimeError&) {
            // A table another program holds cannot be read now; its orders
            // were numbered from the same counter, which still guards them.
        }
    }
    return used;
}

int ordnumlast()
{
    try {
        // Only a stored number from 10000 to 99998 is accepted, so that one more still has five
        // digits. A file that cannot be read, or a value outside that range, ends in the 10000
        // below, which ordnumget takes as a lost counter.
        for (const auto& [name, v] : rt::loadMemoryFile(counterFile()))
            if (rt::upperAscii(name) == rt::upperAscii(kCounterValue) && v.isNumber() && v.number() >= 10000 &&
                v.number() <= 99998)
                return static_cast<int>(v.number());
    } catch (const rt::RuntimeError&) {
    }
    return 10000;
}

bool ordnumget()
{
    const int last = ordnumlast();
    const std::set<int> used = usedOrderNumbers();
    int next = last + 1;
    // A counter that lost its number (missing, damaged, wrapped) goes on
    // after the highest number in use.
    if (last == 10000 && !used.empty()) {
        const int highest = *used.rbegin();
        // With 10417 as the highest number in use the search starts at 10418. A highest number
        // outside the range, or at its end, starts it at kFirstOrderNumber.
        next = highest >= kFirstOrderNumber && highest < kLastOrderNumber ? highest + 1 : kFirstOrderNumber;
    }
    int tried = 0;
    // With 10023 stored and 10024 and 10025 in use, this stops at 10026. Past the last number it
    // wraps to the first, and the limit on tries ends the loop when the whole range is taken.
    while (used.count(next) && tried < kLastOrderNumber - kFirstOrderNumber + 1) {
        next = next >= kLastOrderNumber ? kFirstOrderNumber : next + 1;
        ++tried;
    }
    // Nothing has been set at this point, so a full range leaves vonlast and oxnumber as they
    // were.
    if (used.count(next)) {
        core::messbox("_KWA0ONFUL");
        return false;
    }
    core::setPublic(kCounterValue, Value::numeric(next, 0));
    // vonlast is set before the hook runs, so the hook can build the order number text from it.
    // When the call returns false, oxnumber keeps its value.
    std::vector<Value> args{core::globalValue("oxnumber")};
    if (core::runVendorHook("ord_num", args))
        core::setGlobal("oxnumber", args[0]);
    // Whole days of local time; the division drops the time of day.
    core::setGlobal("oxodate", Value::date(static_cast<int32_t>(rt::localNowMs() / rt::kMsPerDay)));
    return true;
}

void ordnuminc()
{
    const Value v = core::globalValue(kCounterValue);
    // The folder is made first, so that the counter file has a place to be written to.
    rt::makeFolder("data\\" + core::vendorText("vo_id"));
    // Without a numeric vonlast the counter is written as 10000, the same value that stands for a
    // lost counter.
    rt::saveMemoryFile(counterFile(), {{kCounterValue, Value::numeric(v.isNumber() ? v.number() : 10000, 0)}});
    core::programRuntime().globals.release(kCounterValue);
}

std::string orddelimit()
{
    const Value d = core::globalValue("ord_delim");
    // A missing or non-numeric ord_delim counts as 0 and so gives the underscore.
    const int n = d.isNumber() ? static_cast<int>(d.number()) : 0;
    return n == 1 ? "-" : n == 2 ? " " : "_";
}

} // namespace kw::orders
