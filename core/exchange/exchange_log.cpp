/*
 * Appends rows to the exchange log and turns its codes into display text. log_record works through
 * global variables: it sets the ones it knows, the caller has set those of the file, and the new
 * row then collects them all by field name.
 */
#include "core/exchange/exchange_log.h"

#include "core/errors/error_log.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

namespace kw::core {

using rt::Value;

namespace {

std::string trimmed(const Value& v)
{
    if (!v.isCharacter())
        return {};
    std::string s = v.text();
    // For a text of blanks the search finds nothing, and npos + 1 is 0, so the whole text is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

} // namespace

void log_record(std::string_view type, std::string_view direction)
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& log = areas.at(kExchangeLogArea);
    rt::SelectionGuard keep(areas);
    // Read once, so the date and the Julian day number of a row agree even at midnight.
    const int32_t today = todayJulian();
    setPublic("log_type", Value::character(rt::upperAscii(type)));
    setPublic("log_dir", Value::character(rt::upperAscii(direction)));
    setPublic("log_v_id", Value::character(vendorText("v_id")));
    setPublic("log_ldate", Value::date(today));
    setPublic("log_ldjul", Value::character(std::to_string(today)));
    setPublic("log_ltime", Value::character(timeNowText()));
    setPublic("log_ltsec", Value::numeric(secondsSinceMidnight(), 3));

    areas.select(kExchangeLogArea);
    log.appendBlank();
    const rt::Globals& g = programRuntime().globals;
    for (int i = 0; i < log.table().fieldCount(); ++i) {
        const rt::Globals::Cell* c = g.find(log.table().fieldDef(i).name);
        // A field without a usable global of its name keeps the blank value of the new row.
        if (c && c->defined && !c->value.isArray() && !c->value.isObject())
            log.replace(i, c->value);
    }
    log.flush();
}

std::string log_code(std::string_view letter)
{
    const std::string l = rt::upperAscii(letter);
    if (l != "T" && l != "D")
        return {};
    const rt::WorkArea& log = rt::workAreas().at(kExchangeLogArea);
    // Any type other than "I", a blank one included, reads as an export.
    if (l == "T")
        return trimmed(log.value("LOG_TYPE")) == "I" ? "IMPORT" : "EXPORT";
    const std::string dir = rt::upperAscii(trimmed(log.value("LOG_DIR")));
    // The shorter texts are padded with blanks to the length of "My Documents\Kwanta".
    if (dir == "O")
        return "OUTBOX             ";
    if (dir == "A")
        return "ARCHIVE            ";
    if (dir == "M")
        return "My Documents\\Kwanta";
    return "NO-CLUE            ";
}

void log_browse() { callProcedure("xxlogbrw"); }

} // namespace kw::core
