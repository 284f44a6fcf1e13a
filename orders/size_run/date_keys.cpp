/*
 * Binds five keys to step a date field of the current working line. dateflds names the field in
 * datevar and binds the keys; each key then calls datefld, which reads the field, asks dateStep
 * for the new day and writes it. dateStep itself touches no table and takes today as an argument.
 */
#include "orders/size_run/date_keys.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/fn_date.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/value/date.h"

#include <functional>

namespace kw::orders {

using rt::Value;

namespace {

// Paired by position with kSteps, so both lists must keep the same order and length.
constexpr const char* kDateKeys[] = {"T", "CTRL+UPARROW", "CTRL+DNARROW", "CTRL+RIGHTARROW", "CTRL+LEFTARROW"};
constexpr int kSteps[] = {0, 15, -15, 1, -1};

int32_t todayJulian() { return static_cast<int32_t>(rt::localNowMs() / rt::kMsPerDay); }

} // namespace

int32_t dateStep(int32_t day, int step, int32_t today)
{
    // Day 0 stands for an empty date, so any of the keys starts it at today.
    if (step == 0 || day == 0)
        return today;
    if (step == 1 || step == -1)
        return day + step;
    const rt::Ymd ymd = rt::ymdFromJulian(day);
    const int y = ymd.year, m = ymd.month, d = ymd.day;
    if (step == 15) {
        // Forward stops are the 15th and the 1st: March 10 goes to March 15, then April 1;
        // December 20 goes to January 1.
        if (d >= 15)
            return m == 12 ? rt::julianFromYmd(y + 1, 1, 1) : rt::julianFromYmd(y, m + 1, 1);
        return rt::julianFromYmd(y, m, 15);
    }
    if (step == -15) {
        if (d >= 16)
            return rt::julianFromYmd(y, m, 15);
        // Backward, March 20 goes to March 15, then March 1, then February 15.
        if (d == 1)
            return m == 1 ? rt::julianFromYmd(y - 1, 12, 15) : rt::julianFromYmd(y, m - 1, 15);
        return rt::julianFromYmd(y, m, 1);
    }
    return day;
}

void dateflds(const std::string& field)
{
    const std::string name = textOf(Value::character(field));
    if (name.empty()) {
        for (const char* key : kDateKeys)
            rt::keyBindings().unbind(key);
        return;
    }
    core::setGlobal("datevar", Value::character(name));
    for (size_t i = 0; i < std::size(kDateKeys); ++i) {
        const int step = kSteps[i];
        // The binding keeps only its step; the field is looked up in datevar when the key is
        // pressed.
        rt::keyBindings().bind(kDateKeys[i], rt::UiAction(std::function<void()>([step] { datefld(step); })));
    }
}

void datefld(int step)
{
    const std::string field = textOf(core::globalValue("datevar"));
    rt::WorkArea& itt = workingLines();
    if (field.empty() || itt.eof() || itt.table().fieldIndex(field) < 0)
        return;
    const Value v = itt.value(field);
    const int32_t day = v.isDate() || v.isDateTime() ? v.julianDay() : 0;
    itt.replace(field, Value::date(dateStep(day, step, todayJulian())));
    itemupdown();
}

} // namespace kw::orders
