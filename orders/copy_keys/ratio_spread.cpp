/*
 * Turns a typed ratio into units per size and deals them out over item rows. ratline reads the
 * subtotal row, has ratioShares compute the shares, then handles one size at a time: it collects
 * the rows with their availability, deals the units, writes the cells and puts the placed number
 * into the subtotal row. Hooks and called procedures may change the selected area or row, so the
 * code goes back to the subtotal record after them. Row and subtotal procedures run once, after
 * the last size.
 */
#include "orders/copy_keys/ratio_spread.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_calls.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "orders/availability/availability_marks.h"
#include "orders/copy_keys/line_cells.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <random>

namespace kw::orders {

using rt::Value;
using namespace cells;

namespace {

struct StartRows {
    StartRowSource source;
    std::mt19937 engine{std::random_device{}()};
};

StartRows& startRows() { return rt::Runtime::current().service<StartRows>(); }

size_t startRow(size_t count)
{
    StartRows& s = startRows();
    // The modulo brings an injected number into range. count must be at least 1, which ratline
    // ensures by skipping a size without rows.
    if (s.source)
        return s.source(count) % count;
    return std::uniform_int_distribution<size_t>(0, count - 1)(s.engine);
}

// One row's state while a single size is dealt: avail counts down and given counts up with each
// unit.
struct Eligible {
    uint32_t row;
    int limit;
    double avail;
    long long given = 0;
};

// The sign is dropped, so "-3" counts as 3, and text that does not start with a number counts as
// 0.
double numberIn(const std::string& cell) { return std::fabs(std::atof(textOf(Value::character(cell)).c_str())); }

} // namespace

void setStartRowSource(StartRowSource source) { startRows().source = std::move(source); }

// For the ratio 1, 2, 1 and 10 units the shares are 2.5, 5 and 2.5; truncated they make 9, and the
// unit left over turns the last into 3. Shares that are not raised keep their fractions, so a
// caller has to truncate, as ratline does, to get 2, 5 and 3.
std::vector<double> ratioShares(const std::vector<double>& ratio, double units)
{
    std::vector<double> shares;
    double sum = 0;
    for (double r : ratio) {
        shares.push_back(std::fabs(r));
        sum += std::fabs(r);
    }
    if (!(sum > 0 && units > 0))
        return shares;
    const long long wanted = static_cast<long long>(std::trunc(units));
    long long placed = 0;
    for (double& s : shares) {
        s = s / sum * wanted;
        placed += static_cast<long long>(std::trunc(s));
    }
    constexpr double kSame = 1e-9;
    // A raised share becomes whole and so has no fraction in the next search. A tie within kSame
    // goes to the larger whole part: 3 to 1 with 2 units gives 1.5 and 0.5, and the first becomes
    // 2.
    for (long long extra = wanted - placed; extra > 0; --extra) {
        size_t lead = shares.size() - 1;
        double leadFraction = 0, leadWhole = 0;
        for (size_t i = shares.size(); i-- > 0;) {
            const double whole = std::trunc(shares[i]), fraction = shares[i] - whole;
            if (fraction > leadFraction + kSame) {
                lead = i;
                leadFraction = fraction;
                leadWhole = whole;
            } else if (leadFraction > kSame && std::fabs(fraction - leadFraction) <= kSame && whole > leadWhole) {
                lead = i;
                leadWhole = whole;
            }
        }
        shares[lead] = std::trunc(shares[lead]) + 1;
    }
    return shares;
}

void ratline()
{
    core::waitwin("_01V0K4QCT");
    rt::WorkArea& itt = selectWorkingLines();
    const uint32_t subtotal = itt.recno();
    const char* clause = has(itt, "nzex") ? "forexp9" : "forexp8";
    const int sizes = std::min(static_cast<int>(number(itt, "znums")), sizeCellCount(itt));
    const std::string groupHook = core::ven_lib("ivgsztu"), endHook = core::ven_lib("ivssrtu"),
                      availHook = core::ven_lib("rat_avail");

    std::vector<double> ratio;
    for (int i = 1; i <= sizes; ++i)
        ratio.push_back(numberIn(text(itt, sizeCell(i))));
    const std::vector<double> shares = ratioShares(ratio, number(itt, "nztu"));

    noteRow(itt);
    for (int i = 1; i <= sizes; ++i) {
        const std::string name = sizeCell(i);
        core::setGlobal("nzf", Value::character(name));
        std::vector<Eligible> rows;
        for (uint32_t r : rowsOf(clause))
            rows.push_back({r, 1, 0});
        rt::WorkArea& lines = selectWorkingLines();
        if (rows.empty()) {
            lines.go(subtotal);
            put(lines, name, Value::character("0"));
            continue;
        }
        double total = 0;
        bool unlimited = false;
        for (Eligible& e : rows) {
            lines.go(e.row);
            lines.refreshRelations();
            e.limit = avlimit();
            std::vector<Value> answer{Value::numeric(0, 0)};
            // A hook decides alone; its answer is read back from the vector's first element, and
            // anything but a number counts as 0.
            if (!availHook.empty()) {
                core::runHookAnswer(availHook, answer);
                e.avail = answer[0].isNumber() ? answer[0].number() : 0;
            } else if (number(lines, "noavrecs") < 1) {
                e.avail = 99999;
            } else {
                const std::string n = std::to_string(i);
                e.avail = number(lines, "wz" + n) + (e.limit == 1 ? 0 : number(lines, "ez" + n));
            }
            // Availability below 0 is none.
            e.avail = std::max(0.0, std::trunc(e.avail));
            if (!groupHook.empty() && has(lines, "group2"))
                core::setGlobal("group2", lines.value("group2"));
            unlimited = unlimited || e.limit == 3;
            total += e.avail;
            selectWorkingLines();
        }
        double share = shares[static_cast<size_t>(i - 1)];
        // The cap is also what lets the dealing loop end: without a row of limit 3, no more than
        // total units can be placed.
        if (!unlimited && total < share)
            share = total;
        const long long wanted = static_cast<long long>(std::trunc(std::max(0.0, share)));
        long long placed = 0;
        size_t at = startRow(rows.size());
        // With availabilities 2, 0 and 5, a start of 0 and 4 units wanted, the rows are tried in
        // the order 1, 2, 0, 1, 2, 0, and rows 0 and 2 get 2 units each.
        while (placed < wanted) {
            at = (at + 1) % rows.size();
            Eligible& e = rows[at];
            if (e.limit == 3 || e.avail > 0) {
                e.avail -= 1;
                ++e.given;
                ++placed;
            }
        }
        for (const Eligible& e : rows) {
            rt::WorkArea& row = selectWorkingLines();
            row.go(e.row);
            row.refreshRelations();
            // The mark is asked for the bare quantity.
            put(row, name, Value::character(e.given > 0 ? std::to_string(e.given) : std::string()));
            write(row, i, avcell(i), e.given);
        }
        rt::WorkArea& back = selectWorkingLines();
        back.go(subtotal);
        // The typed ratio is overwritten by the units really placed, which can be fewer than the
        // share.
        put(back, name, Value::character(std::to_string(placed)));
        if (!groupHook.empty()) {
            std::vector<Value> args{Value::numeric(i, 0)};
            core::runHookAnswer(groupHook, args);
        }
        selectWorkingLines().go(subtotal);
        core::callProcedure("ivcoltu", {Value::numeric(i, 0), Value::logical(true)});
        selectWorkingLines().go(subtotal);
    }
    core::callProcedure("ivscanner", {Value::numeric(2, 0)});
    selectWorkingLines().go(subtotal);
    core::callProcedure("ivrowtu");
    selectWorkingLines().go(subtotal);
    core::callProcedure("ivsubtu", {Value::logical(false), Value::logical(true)});
    selectWorkingLines().go(subtotal);
    if (!endHook.empty()) {
        std::vector<Value> none;
        core::runHookAnswer(endHook, none);
        selectWorkingLines().go(subtotal);
    }
    core::clearWait();
}

} // namespace kw::orders
