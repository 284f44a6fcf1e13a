/*
 * Turns the contact-item table into the sorted rows of the global calendar array, and leads from a
 * row back to its record. selectScheduleItems filters the records, gives each a display text and a
 * sort key and sorts them; fillScheduleArray then copies the result below the blank first row.
 * goToScheduleItem takes the record number and cm_id kept in a row to find the record again. The
 * array is shared by name with other code, so the functions here check that it exists and is an
 * array before they read or resize it.
 */
#include "management/calendar/schedule_items.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "management/calendar/contact_kinds.h"
#include "management/calendar/schedule_time.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"
#include "runtime/value/text_trim.h"

#include <algorithm>
#include <cstdio>

namespace kw::management {

using rt::Value;

namespace {

// Indexed by dayOfWeek - 1, and dayOfWeek counts Sunday as 1, so Sunday has to stay first.
constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Exactly width characters: longer text is cut, shorter text filled with blanks, which keeps the
// columns after it aligned.
std::string padded(std::string_view s, size_t width)
{
    std::string out(s.substr(0, std::min(s.size(), width)));
    out.resize(width, ' ');
    return out;
}

// The last two digits with a leading zero: 5 gives "05" and the year 2026 gives "26".
std::string two(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n % 100);
    return b;
}

std::string slashDate(int32_t jd, YearDigits years)
{
    const bool four = years == YearDigits::Four;
    // The blank form is as wide as a real date, 10 or 8 characters, so undated rows line up with
    // the others.
    if (jd <= 0)
        return four ? "  /  /    " : "  /  /  ";
    const rt::Ymd d = rt::ymdFromJulian(jd);
    return two(d.month) + "/" + two(d.day) + "/" + (four ? std::to_string(d.year) : two(d.year));
}

// A value of another type reads as empty text here, and as day 0 in dateOf, which the code below
// treats as no date.
std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string{}; }
int32_t dateOf(const Value& v) { return v.isDate() ? v.julianDay() : 0; }

rt::Globals& globals() { return core::programRuntime().globals; }

// Puts the pointer back where it was, however the read ends.
class KeepPosition {
public:
    explicit KeepPosition(rt::WorkArea& w)
        : w_(w), selected_(rt::workAreas().selected()), recno_(w.recno()), eof_(w.eof())
    {
    }
    ~KeepPosition()
    {
        // A destructor must not let an exception out, least of all while another one is unwinding,
        // so a failed restore is dropped.
        try {
            // A pointer that stood at the end has no row to return to, and a saved number above
            // the present record count no longer names one; both go to the end.
            if (eof_ || recno_ > w_.reccount())
                w_.goEof();
            else
                w_.go(recno_);
            rt::workAreas().select(selected_);
        } catch (...) {
        }
    }
    KeepPosition(const KeepPosition&) = delete;
    KeepPosition& operator=(const KeepPosition&) = delete;

private:
    rt::WorkArea& w_;
    int selected_;
    uint32_t recno_;
    bool eof_;
};

// An undated item has date 0. With a positive from it therefore passes Any and Before, and fails
// Between and FromOn.
bool dateTaken(const ItemSelection& s, int32_t date)
{
    switch (s.dates) {
    case ItemSelection::Dates::Any: return true;
    case ItemSelection::Dates::Between: return date >= s.from && date <= s.to;
    case ItemSelection::Dates::Before: return date < s.from;
    case ItemSelection::Dates::FromOn: return date >= s.from;
    }
    return false;
}

} // namespace

// The key has a fixed width of 14 characters, so comparing it as text compares date and time. 21
// December 2026 at "02:05pm" is minute 845 and gives "20261221 14:05". Blanks sort before digits,
// so undated items come ahead of all dated ones.
std::string scheduleKey(int32_t date, std::string_view time)
{
    std::string key;
    if (date > 0) {
        const rt::Ymd d = rt::ymdFromJulian(date);
        char b[16];
        std::snprintf(b, sizeof b, "%04d%02d%02d", d.year, d.month, d.day);
        key = b;
    } else {
        key.assign(8, ' ');
    }
    key += ' ';
    if (const auto minutes = minutesOfDay(time))
        key += two(*minutes / 60) + ":" + two(*minutes % 60);
    else
        key += "     ";
    return key;
}

// Fixed-width parts joined into one line. With a one-letter kind and four-digit years the customer
// begins after 50 characters (3 + 4 + 12 + 9 + 22), with two-digit years after 48; changing a
// width shifts all that follows it.
std::string scheduleText(int type, int32_t date, std::string_view time, std::string_view regard,
                         std::string_view customer, std::string_view vendor, const ItemLook& look)
{
    const ContactKind* kind = contactKind(type);
    std::string text = std::string(kind ? kind->letter : "N") + "  ";
    // The date is tested first because an empty one has no weekday to look up in the table.
    text += (date > 0 ? std::string(kWeekdays[rt::dayOfWeek(date) - 1]) : std::string("   ")) + " ";
    text += slashDate(date, look.years) + "  ";
    text += padded(time, kTimeWidth) + "  ";
    text += padded(regard, 20) + "  ";
    // The customer is padded only where the vendor code follows; as the last part it is trimmed
    // instead.
    if (look.vendorCode)
        text += padded(customer, 30) + "  " + rt::trimmedRight(vendor);
    else
        text += rt::trimmedRight(customer);
    return text;
}

std::vector<ScheduleItem> selectScheduleItems(const ItemSelection& selection, const ItemLook& look)
{
    std::vector<ScheduleItem> items;
    // With every kind off nothing can match, so the table is not even opened and cannot cause an
    // error.
    if (std::none_of(selection.kinds.begin(), selection.kinds.end(), [](bool on) { return on; }))
        return items;
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    if (!areas.used(core::kContactItemsArea)) {
        core::xxopen(core::kContactItemsArea);
        // The caller's work area is selected again before the check below, so it is also in place
        // when the exception is thrown, and KeepPosition later records it as the one to restore.
        areas.select(selected);
        if (!areas.used(core::kContactItemsArea))
            throw rt::RuntimeError(rt::err::NoTableOpen, "The contact items (work area 64) cannot be opened.");
    }
    rt::WorkArea& w = areas.at(core::kContactItemsArea);
    // Has to follow the opening, since it reads the table's position. From here on every way out,
    // exceptions included, restores pointer and selection.
    KeepPosition keep(w);
    const int fId = w.fieldIndex("CM_ID");
    const int fType = w.fieldIndex("CMTYPE");
    const int fDate = w.fieldIndex("CMDATE");
    const int fTime = w.fieldIndex("CMTIME");
    const int fRegard = w.fieldIndex("CMREGARD");
    const int fName = w.fieldIndex("CMNNAME");
    const int fVendor = w.fieldIndex("CMV_ID");
    // Records are read in number order, which becomes the order of items with equal keys.
    for (uint32_t r = 1; r <= w.reccount(); ++r) {
        w.go(r);
        if (w.deleted())
            continue;
        // A type that is not a number becomes 0 and fails the range test below. That test also
        // keeps type - 1 within the four entries of kinds.
        const Value typeValue = w.value(fType);
        const int type = typeValue.isNumber() ? static_cast<int>(typeValue.number()) : 0;
        if (type < 1 || type > 4 || !selection.kinds[static_cast<size_t>(type - 1)])
            continue;
        const int32_t date = dateOf(w.value(fDate));
        if (!dateTaken(selection, date))
            continue;
        const std::string time = textOf(w.value(fTime));
        ScheduleItem item;
        item.text = scheduleText(type, date, time, textOf(w.value(fRegard)), textOf(w.value(fName)),
                                 textOf(w.value(fVendor)), look);
        item.recno = r;
        item.cm_id = textOf(w.value(fId));
        item.key = scheduleKey(date, time);
        item.date = date;
        item.type = type;
        items.push_back(std::move(item));
    }
    // The sort must be stable: only that keeps items of the same date and time in record order.
    std::stable_sort(items.begin(), items.end(),
                     [](const ScheduleItem& a, const ScheduleItem& b) { return a.key < b.key; });
    return items;
}

void declareScheduleArray()
{
    globals().dimension(kScheduleArray, 1, kScheduleColumns, rt::VarScope::Public);
    reduceScheduleArray("");
}

void fillScheduleArray(const std::vector<ScheduleItem>& items, std::string_view emptyText)
{
    if (items.empty()) {
        reduceScheduleArray(emptyText);
        return;
    }
    rt::Globals& g = globals();
    // The array is created as public first when the name is missing or holds something else; the
    // second dimension call then only sets the size.
    if (!g.exists(kScheduleArray) || !g.get(kScheduleArray).isArray())
        g.dimension(kScheduleArray, 1, kScheduleColumns, rt::VarScope::Public);
    // One row more than there are items: three items make four rows, and items[0] lands in row 2.
    const int rows = static_cast<int>(items.size()) + 1;
    g.dimension(kScheduleArray, rows, kScheduleColumns);
    rt::ArrayValue& a = g.array(kScheduleArray);
    // Clears whatever the resized array still holds before the new values go in.
    a.fill(Value::logical(false));
    a.at(1, 1) = Value::character("");
    for (int r = 2; r <= rows; ++r) {
        const ScheduleItem& item = items[static_cast<size_t>(r - 2)];
        a.at(r, 1) = Value::character(item.text);
        a.at(r, 2) = Value::numeric(item.recno, 0);
        a.at(r, 3) = Value::character(item.cm_id);
        a.at(r, 4) = Value::character(item.key);
        a.at(r, 5) = Value::date(item.date);
        a.at(r, 6) = Value::numeric(item.type, 0);
    }
}

void reduceScheduleArray(std::string_view text)
{
    rt::Globals& g = globals();
    if (!g.exists(kScheduleArray) || !g.get(kScheduleArray).isArray())
        g.dimension(kScheduleArray, 1, kScheduleColumns, rt::VarScope::Public);
    g.dimension(kScheduleArray, 1, kScheduleColumns);
    rt::ArrayValue& a = g.array(kScheduleArray);
    a.fill(Value::logical(false));
    a.at(1, 1) = Value::character(text);
}

// The comparison ignores trailing blanks on both sides, and a blank cm_id is refused at once so
// that it cannot match a row without a key.
int scheduleRowOfKey(std::string_view cm_id)
{
    rt::Globals& g = globals();
    if (!g.exists(kScheduleArray) || !g.get(kScheduleArray).isArray())
        return 0;
    const rt::ArrayValue& a = g.array(kScheduleArray);
    // The key is in column 3, so an array of fewer columns cannot be searched.
    if (a.cols() < 3)
        return 0;
    const std::string wanted = rt::trimmedRight(cm_id);
    if (wanted.empty())
        return 0;
    for (int r = 2; r <= a.rows(); ++r)
        if (a.at(r, 3).isCharacter() && rt::trimmedRight(a.at(r, 3).text()) == wanted)
            return r;
    return 0;
}

// A result of 1 means that no item is listed, because row 1 never holds one.
int scheduleRows()
{
    rt::Globals& g = globals();
    if (!g.exists(kScheduleArray) || !g.get(kScheduleArray).isArray())
        return 0;
    return g.array(kScheduleArray).rows();
}

// The record number is only a hint, as the table may have changed since the array was built; cm_id
// decides. Unlike selectScheduleItems, this deliberately leaves the work area selected and the
// pointer moved.
uint32_t goToScheduleItem(uint32_t recno, std::string_view cm_id)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kContactItemsArea))
        core::xxopen(core::kContactItemsArea);
    if (!areas.used(core::kContactItemsArea))
        throw rt::RuntimeError(rt::err::NoTableOpen, "The contact items (work area 64) cannot be opened.");
    areas.select(core::kContactItemsArea);
    rt::WorkArea& w = areas.at(core::kContactItemsArea);
    const std::string wanted = rt::trimmedRight(cm_id);
    const int fId = w.fieldIndex("CM_ID");
    // Tests the record the pointer is on, so each use must come after a go.
    const auto holds = [&] { return !w.deleted() && rt::trimmedRight(textOf(w.value(fId))) == wanted; };
    // A number outside the table, 0 included, skips the direct try and leads straight to the
    // search.
    if (recno >= 1 && recno <= w.reccount()) {
        w.go(recno);
        if (holds())
            return recno;
    }
    for (uint32_t r = 1; r <= w.reccount(); ++r) {
        w.go(r);
        if (holds())
            return r;
    }
    return 0;
}

} // namespace kw::management
