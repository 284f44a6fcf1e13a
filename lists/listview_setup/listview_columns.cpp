/*
 * Builds the columns of a list in three passes: it creates them from the installed INDEX rows,
 * applies the other rows as property assignments, then reorders them by the user's INDEX rows.
 * Both tables are first read into vectors, and the merged rows feed the last two passes. Without a
 * usable installed INDEX row nothing further happens. The list must already carry its vendor and
 * control source, since the rows are looked up by the one and source expressions are tried on the
 * other.
 */
#include "lists/listview_setup/listview_columns.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "lists/listview/cnt_navigation.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/definition_rows.h"
#include "lists/listview_setup/font_codes.h"
#include "runtime/os/desktop.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace kw::lists {

using rt::Value;

namespace {

// One assignment from either table. A user row has an empty key, which does no harm because its
// failures are not reported.
struct MergedRow {
    std::string column;
    std::string property;
    std::string value;
    bool fromUser = false;
    std::string key; // lv_key of an installed row
};

// The number a text starts with, as VAL reads it; nothing when it starts
// with none.
std::optional<double> leadingNumber(const std::string& text)
{
    // When strtod reads no digits it leaves end at the start of the text, which tells "no number"
    // apart from a real 0.
    const std::string t = trimmed(text);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str())
        return std::nullopt;
    return v;
}

// A column position from 1 to 1000000. Text after the number is ignored, so "3 abc" gives 3, while
// "0", "-2" and "abc" give nothing. The upper limit also keeps the cast to int in range.
std::optional<int> position(const std::string& text)
{
    const auto v = leadingNumber(text);
    if (!v || *v < 1 || *v > 1e6)
        return std::nullopt;
    return static_cast<int>(*v);
}

// Takes off one pair of matching quotes, single or double. The font code is not evaluated as an
// expression as other values are, so its quotes have to go here.
std::string unquoted(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

class ColumnBuilder {
public:
    ColumnBuilder(ole_listview& list, std::string_view name) : list_(list), name_(name) {}

    void run()
    {
        // The vendor comes from the list itself, so its definition key must be set before the
        // columns are built.
        const DefinitionKey key{list_.vendor(), kApplicationKey, name_};
        core::TableUse lvi(core::kListViewArea);
        const std::vector<InstalledRow> installed = installedRows(key);
        lvi.close();
        if (!makeColumns(installed))
            return;
        std::vector<UserRow> user;
        {
            core::TableUse lvm(core::kListViewUserArea);
            user = userRows(key, rt::userKey());
        }
        const std::vector<MergedRow> rows = merged(installed, user);
        // INDEX rows are no property assignments here: the installed ones have already made the
        // columns, and the user's are used by arrange once every property is set.
        for (const MergedRow& row : rows)
            if (nameKey(row.property) != "INDEX")
                apply(row);
        arrange(rows);
    }

private:
    // The columns, by the distinct pairs of name and position of the INDEX
    // rows, in order of position. False when the list has none.
    bool makeColumns(const std::vector<InstalledRow>& installed)
    {
        struct Pair {
            int position;
            std::string name;
        };
        std::vector<Pair> pairs;
        for (const InstalledRow& row : installed) {
            if (row.column.empty() || nameKey(row.property) != "INDEX")
                continue;
            // A row without a usable position is reported and left out. Its column is still
            // created if another INDEX row gives it a valid one.
            const auto at = position(row.value);
            if (!at) {
                fault(row.column, row.property, row.key, row.value, "the position is not a whole number from 1 up");
                continue;
            }
            pairs.push_back({*at, row.column});
        }
        // Sorting before the duplicate check makes the lowest position win for a column named
        // twice. The stable sort leaves columns that share a position in the order they were read.
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const Pair& a, const Pair& b) { return a.position < b.position; });
        std::vector<std::string> columns;
        std::map<std::string, int> placed; // name -> its position
        for (const Pair& p : pairs) {
            // A repeat of the same name and position is passed over silently; a second, different
            // position is reported. With NAME at 2 and at 5, the column is placed by 2 and the 5
            // is the fault.
            const auto [at, fresh] = placed.emplace(nameKey(p.name), p.position);
            if (fresh)
                columns.push_back(p.name);
            else if (at->second != p.position)
                fault(p.name, "INDEX", "", std::to_string(p.position), "the column has a position already");
        }
        if (columns.empty())
            return false;
        list_.addColumns(static_cast<int>(columns.size()));
        // Columns are numbered from 1 without gaps, whatever the positions say: positions 10, 20
        // and 40 make columns 1, 2 and 3. The object names set here are what later rows refer to
        // their columns by.
        for (size_t i = 0; i < columns.size(); ++i)
            list_.column(static_cast<int>(i) + 1)->setObjectName(rt::toQString(columns[i]));
        created_ = columns;
        return true;
    }

    // Installed column rows and the user's rows, the user's first for the
    // same column and property, one row kept of each.
    static std::vector<MergedRow> merged(const std::vector<InstalledRow>& installed, const std::vector<UserRow>& user)
    {
        std::vector<MergedRow> all;
        for (const UserRow& u : user)
            all.push_back({u.column, u.property, u.value, true, {}});
        for (const InstalledRow& row : installed)
            if (!row.column.empty())
                all.push_back({row.column, row.property, row.value, false, row.key});
        // Brings rows for the same column and property together with the user's row in front, so
        // that keeping the first of each group lets the user win. Among equal rows from one table
        // the one read first is kept. The result is in name order, not table order, and that is
        // the order the rows are applied in.
        std::stable_sort(all.begin(), all.end(), [](const MergedRow& a, const MergedRow& b) {
            const std::string ac = nameKey(a.column), bc = nameKey(b.column);
            if (ac != bc)
                return ac < bc;
            const std::string ap = nameKey(a.property), bp = nameKey(b.property);
            if (ap != bp)
                return ap < bp;
            return a.fromUser && !b.fromUser;
        });
        std::vector<MergedRow> kept;
        // Comparing with the last kept row is enough because equal names are neighbours after the
        // sort.
        for (MergedRow& row : all)
            if (kept.empty() || !sameName(kept.back().column, row.column) ||
                !sameName(kept.back().property, row.property))
                kept.push_back(std::move(row));
        return kept;
    }

    void apply(const MergedRow& row)
    {
        const std::string property = nameKey(row.property);
        // The two sort settings belong to the list, so they are handled before the column lookup
        // and work even when their column does not exist. If several columns carry one, the last
        // in name order decides.
        if (property == "_INITIALSORTASCENDING") {
            list_.setInitialSortAscending(nameKey(row.value) == ".T.");
            return;
        }
        if (property == "_INITIALSORTCOLUMN") {
            list_.setInitialSortColumn(row.value);
            return;
        }
        rt::ListViewColumn* column = list_.columnNamed(row.column);
        if (!column) {
            reject(row, "the list has no column " + row.column);
            return;
        }
        // The code is checked first because decoding would accept any text and silently pick a
        // font.
        if (property == "DEFAULTS.LOGICALFONTINDEX") {
            const std::string code = unquoted(row.value);
            if (!isFontCode(code)) {
                reject(row, "\"" + code + "\" is not a five-character font code");
                return;
            }
            column->defaults()->setLogicalFontIndex(fivechar_tofontindex(code));
            return;
        }
        // Evaluation and assignment share one handler, so a broken expression and an unknown
        // property are both reported against the row while the remaining rows still apply.
        try {
            const Value v = core::programRuntime().interpreter.evaluator().evaluate(row.value);
            rt::setObjectPropertyByPath(column, row.property, v);
        } catch (const rt::RuntimeError& e) {
            reject(row, e.what());
            return;
        }
        // The source is set first and tried afterwards, since the check reads the compiled
        // expression back from the column. The length test keeps the compare within the text and
        // leaves out a property called just SOURCE.
        if (property.size() > 6 && property.compare(property.size() - 6, 6, "SOURCE") == 0)
            checkSource(row, *column);
    }

    // A text or colour source that fails on the first row of the data would
    // leave its cells empty without a word: say so and drop it.
    void checkSource(const MergedRow& row, rt::ListViewColumn& column)
    {
        rt::ListViewPropertySources& s = *column.sources();
        const bool text = nameKey(row.property).find("TEXTSOURCE") != std::string::npos;
        const rt::CompiledExpr& e = text ? s.text()
                                    : nameKey(row.property).find("FORECOLORSOURCE") != std::string::npos
                                        ? s.foreColor()
                                        : s.backColor();
        if (!e.valid())
            return;
        // The control source names the work area. If no such area is found there is nothing to try
        // the expression on, and the source stays as set.
        rt::WorkArea* data = rt::workAreas().find(rt::workAreas().areaOf(rt::fromQString(list_.controlSource())));
        if (!data)
            return;
        // The trial moves the record pointer of a table others may be using, so the position is
        // noted here and put back below, after a failure too.
        const uint32_t recno = data->recno();
        const bool eof = data->eof();
        std::string failure;
        try {
            data->goTop();
            // An empty table is at its end straight after goTop, so the expression is not tried
            // and the source is kept.
            if (!data->eof())
                data->evaluate(e);
        } catch (const rt::RuntimeError& err) {
            failure = err.what();
        }
        // Past the last record there is no valid number to go back to, so that state is restored
        // by its own call.
        if (eof || recno < 1 || recno > data->reccount())
            data->goEof();
        else
            data->go(recno);
        if (failure.empty())
            return;
        rt::setObjectPropertyByPath(&column, row.property, Value::character(""));
        reject(row, "it fails on the list's data: " + failure);
    }

    // The user's "Index" rows put the columns in the user's order: by the
    // position each column is to take, the user's column first where an
    // installed one claims the same place.
    void arrange(const std::vector<MergedRow>& rows)
    {
        struct Place {
            rt::ListViewColumn* column;
            int target;
            bool user;
            int created;
        };
        std::vector<Place> places;
        bool moved = false;
        // Starts each column at the place it was created in and replaces that with the user's
        // position where there is one. The list keeps its order when no user row gives a valid
        // position.
        for (size_t i = 0; i < created_.size(); ++i) {
            rt::ListViewColumn* c = list_.columnNamed(created_[i]);
            const int createdAt = static_cast<int>(i) + 1;
            Place p{c, createdAt, false, createdAt};
            for (const MergedRow& row : rows)
                if (row.fromUser && sameName(row.column, created_[i]) && nameKey(row.property) == "INDEX")
                    if (const auto at = position(row.value)) {
                        p.target = *at;
                        p.user = true;
                        moved = true;
                    }
            places.push_back(p);
        }
        if (!moved)
            return;
        // With A, B and C created in that order and the user placing C at 1, A and C both claim 1.
        // The user's C goes first, giving C, A, B.
        std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            if (a.target != b.target)
                return a.target < b.target;
            if (a.user != b.user)
                return a.user;
            return a.created < b.created;
        });
        // Places are handed out from 1 up without gaps, so a target of 10 in a list of three
        // columns ends up as 3.
        for (size_t i = 0; i < places.size(); ++i)
            places[i].column->setIndex(static_cast<int>(i) + 1);
    }

    // Reports a row that could not be applied, but stays silent for the user's rows. Problems in
    // the installed INDEX rows go straight to fault.
    void reject(const MergedRow& row, const std::string& reason)
    {
        if (!row.fromUser)
            fault(row.column, row.property, row.key, row.value, reason);
    }

    void fault(const std::string& column, const std::string& property, const std::string& key, const std::string& value,
               const std::string& reason)
    {
        definitionFault(name_, column, property, key, value, reason);
    }

    ole_listview& list_;
    std::string name_;
    std::vector<std::string> created_;
};

} // namespace

// Looks among the direct children of the host, so a list nested deeper is not found, and throws
// when there is none.
void listview_columns(cnt_navigation& host, std::string_view list)
{
    auto* lv = host.findChild<ole_listview*>(QStringLiteral("Ole_ListView"), Qt::FindDirectChildrenOnly);
    if (!lv)
        throw rt::RuntimeError(rt::err::UnknownMember, "Cnt_Interface holds no Ole_ListView");
    ColumnBuilder(*lv, trimmed(list)).run();
}

} // namespace kw::lists
