/*
 * Binds five keys for the whole program and moves the date value they act on. datekeys stores the
 * value's name in the global datevar; a key press later calls datekey, which reads that name back,
 * works out the next date, assigns it under the same name and refreshes the form in front. The
 * name is the only link between the two, so it has to be set before a key can find its date. Dates
 * are whole day numbers, and 0 is the empty date.
 */
#include "comm/date_keys/date_keys.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/expr/fn_date.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/ui/form.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <QApplication>
#include <QWidget>

#include <functional>

namespace kw::comm {

using rt::Value;

namespace {

struct DateKey {
    const char* label;
    int step;
};
constexpr DateKey kDateKeys[] = {
    {"T", 0}, {"CTRL+UPARROW", 15}, {"CTRL+DNARROW", -15}, {"CTRL+RIGHTARROW", 1}, {"CTRL+LEFTARROW", -1},
};

int32_t today() { return static_cast<int32_t>(rt::localNowMs() / rt::kMsPerDay); }

// "m.oxcdate", " OXCDATE " ... name the same value.
std::string bareName(std::string_view name)
{
    std::string n = core::upperTrimmed(name);
    if (n.rfind("M.", 0) == 0)
        n = n.substr(2);
    return n;
}

// 10 March gives 15 March, 15 March gives 1 April, and 20 December 2024 gives 1 January 2025.
int32_t halfMonthOn(int32_t jd)
{
    const rt::Ymd d = rt::ymdFromJulian(jd);
    if (d.day < 15)
        return rt::julianFromYmd(d.year, d.month, 15);
    return d.month == 12 ? rt::julianFromYmd(d.year + 1, 1, 1) : rt::julianFromYmd(d.year, d.month + 1, 1);
}

// 20 March gives 15 March, 15 March gives 1 March, 1 March gives 15 February, and 1 January 2025
// gives 15 December 2024.
int32_t halfMonthBack(int32_t jd)
{
    const rt::Ymd d = rt::ymdFromJulian(jd);
    if (d.day > 15)
        return rt::julianFromYmd(d.year, d.month, 15);
    if (d.day > 1)
        return rt::julianFromYmd(d.year, d.month, 1);
    return d.month == 1 ? rt::julianFromYmd(d.year - 1, 12, 15) : rt::julianFromYmd(d.year, d.month - 1, 15);
}

// The screen in front shows the changed value.
void redisplay()
{
    // Climbs from the focused widget to the nearest form around it. With neither a focused widget
    // nor an active window nothing is refreshed.
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow();
    for (; w; w = w->parentWidget())
        if (auto* form = qobject_cast<rt::Form*>(w)) {
            form->Refresh();
            return;
        }
}

} // namespace

void datekeys(std::string_view valueName)
{
    rt::KeyBindings& keys = rt::keyBindings();
    // Only the bindings go; datevar keeps the last name.
    if (core::trimmed(valueName).empty()) {
        for (const DateKey& k : kDateKeys)
            keys.unbind(k.label);
        return;
    }
    core::setGlobal("datevar", Value::character(std::string(valueName)));
    for (const DateKey& k : kDateKeys) {
        // Copied into the closure because the key is pressed long after the loop variable is gone.
        const int step = k.step;
        keys.bind(k.label, rt::UiAction(std::function<void()>([step] { datekey(step); })));
    }
}

void datekey(int step)
{
    // Checked before any global is read, so a wrong step leaves the value as it was.
    if (step != 0 && step != 1 && step != -1 && step != 15 && step != -15)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "datekey steps by 0, 1, -1, 15 or -15, not " + std::to_string(step) + ".");
    rt::Globals& g = core::programRuntime().globals;
    const Value& named = g.get("datevar");
    const std::string name = named.isCharacter() ? core::trimmed(named.text()) : std::string{};
    const Value current = g.get(name);
    if (!current.isDate())
        rt::throwArgumentMismatch("datekey");
    const int32_t jd = current.julianDay();
    Value next;
    if (step == 0)
        next = Value::date(today());
    else if (jd == 0 && bareName(name) == "OXCDATE")
        next = g.get("oxsdate");
    else if (jd == 0)
        next = Value::date(today());
    else if (step == 1 || step == -1)
        next = Value::date(jd + step);
    else
        next = Value::date(step == 15 ? halfMonthOn(jd) : halfMonthBack(jd));
    g.assign(name, next);
    redisplay();
}

} // namespace kw::comm
