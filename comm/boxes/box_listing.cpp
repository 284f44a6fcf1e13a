/*
 * Turns a folder's files into the rows the box browser shows and sorts. makeBoxArray makes sure
 * the public array exists, reads the folder and hands the entries to fillBoxArray, then publishes
 * the count and sets the current row to 1. Dates and sizes are written both as shown values and as
 * fixed-width text keys, so a plain text sort gives the right order. rowFileName goes the other
 * way, from a possibly tagged row back to the file name.
 */
#include "comm/boxes/box_listing.h"
#include "runtime/value/text_trim.h"

#include "core/messages/messages.h"
#include "core/utilities/utilities_text.h"
#include "lists/tagging/current_list.h"
#include "runtime/store/globals.h"
#include "runtime/value/date.h"
#include "runtime/value/value.h"

#include <cstdio>

namespace kw::comm {

using rt::Value;

namespace {

constexpr const char* kArray = "xxoutbox";
constexpr int kColumns = 7;

std::string lastThree(const std::string& name) { return name.size() <= 3 ? name : name.substr(name.size() - 3); }

// The day part comes from the whole division and the time from the remainder: 49500000 ms left
// over are 49500 s, written as 134500. Zero padding makes text order equal time order.
std::string fourteenDigits(int64_t ms)
{
    const rt::Ymd d = rt::ymdFromJulian(static_cast<int32_t>(ms / rt::kMsPerDay));
    const int64_t secs = (ms % rt::kMsPerDay) / 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, static_cast<int>(secs / 3600),
                  static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    return buf;
}

} // namespace

std::vector<rt::DirEntry> boxFiles(const std::string& folder) { return rt::listFolder(folder + "*.*"); }

int64_t entryDateTimeMs(const rt::DirEntry& e)
{
    // A part that sscanf can't read keeps its 0, so an empty time counts as midnight.
    int h = 0, m = 0, s = 0;
    std::sscanf(e.time.c_str(), "%d:%d:%d", &h, &m, &s);
    return int64_t{e.date} * rt::kMsPerDay + ((int64_t{h} * 60 + m) * 60 + s) * 1000;
}

int fillBoxArray(rt::ArrayValue& a, const std::vector<rt::DirEntry>& files, const std::string& emptyText)
{
    if (files.empty()) {
        a.redimension(1, kColumns);
        a.at(1, 1) = Value::character(emptyText);
        for (int c = 2; c <= kColumns; ++c)
            a.at(1, c) = Value::character("");
        // The loop has just put blank text here; the column must still hold a date-time, as it
        // does in the file rows.
        a.at(1, 4) = Value::dateTime(0);
        return 0;
    }
    a.redimension(static_cast<int>(files.size()), kColumns);
    int row = 0;
    for (const rt::DirEntry& e : files) {
        ++row;
        char size[16];
        // Right-aligned in ten places so that text compares like numbers: 950 gets seven leading
        // blanks and sorts before 1200 with six. A size of more than ten digits would break that
        // order.
        std::snprintf(size, sizeof size, "%10lld", static_cast<long long>(e.size));
        const int64_t when = entryDateTimeMs(e);
        a.at(row, 1) = Value::character(e.name);
        a.at(row, 2) = Value::character(" " + lastThree(e.name));
        a.at(row, 3) = Value::character(size);
        a.at(row, 4) = Value::dateTime(when);
        a.at(row, 5) = Value::character(lastThree(e.name) + e.name);
        a.at(row, 6) = Value::character(std::string(size) + e.name);
        a.at(row, 7) = Value::character(fourteenDigits(when) + e.name);
    }
    return row;
}

int makeBoxArray(const std::string& folder, const std::string& description)
{
    rt::Globals& g = lists::listGlobals();
    // An existing array is reused whatever its size, since fillBoxArray redimensions it.
    if (!g.exists(kArray) || !g.get(kArray).isArray())
        g.dimension(kArray, 1, kColumns, rt::VarScope::Public);
    std::string empty = core::get_messag("_02F0LQNZ0").text;
    if (!empty.empty() && empty.back() != ' ')
        empty += ' ';
    empty += description + "...";
    const int n = fillBoxArray(g.array(kArray), boxFiles(folder), empty);
    lists::setGlobalValue("noobox", Value::numeric(n, 0));
    lists::setGlobalValue("xxobox", Value::numeric(1, 0));
    return n;
}

std::string rowFileName(const std::string& column1)
{
    const lists::Marker m = lists::currentMarker();
    std::string s = column1;
    if (lists::isTagged(s, m))
        s = s.substr(m.length);
    return rt::trimmed(s);
}

} // namespace kw::comm
