/*
 * Finds a message row by key, tense, vendor and language, turns it into a Message and shows it as
 * a box, a wait window or a status text. get_messag searches the table held in memory when one is
 * set and otherwise scans the message work area, with the same four fallback steps either way; box
 * types and marked texts then go through the evaluator. messbox, waitwin and setmess build on it:
 * they note a missing key, publish the result to the global values and then call the user
 * interface.
 */
#include "core/messages/messages.h"

#include "core/messages/language_services.h"
#include "core/tables/table_open.h"
#include "core/utilities/utilities_text.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QtGlobal>

#include <cmath>

namespace kw::core {

using namespace kw::rt;

namespace {

// The message table open for the process, and the keys already reported
// as missing (each is reported once).
struct MessageState {
    std::unique_ptr<MessageTable> table;
    std::set<std::string> missing;
};

MessageState& state() { return Runtime::current().service<MessageState>(); }
std::unique_ptr<MessageTable>& table() { return state().table; }
std::set<std::string>& missing() { return state().missing; }

std::string_view rtrimView(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string textField(const TableFile& t, int index)
{
    if (index < 0)
        return {};
    const Value v = t.value(index);
    return v.isCharacter() ? v.text() : std::string{};
}

void noteMissing(std::string_view key)
{
    // insert reports whether the key was new, so the warning comes once per key until
    // clearMissingMessageKeys empties the set.
    if (missing().insert(std::string(key)).second)
        qWarning("Message key %s has no row in the message table", std::string(key).c_str());
}

Value evaluateStored(const std::string& text) { return languageEvaluator().evaluate(text); }

} // namespace

MessageTable::MessageTable(std::vector<MessageRow> rows) : rows_(std::move(rows))
{
    // Trimming the stored key fields once lets find compare them directly; it then has to trim
    // only its arguments.
    for (MessageRow& r : rows_) {
        r.id = rt::trimmedRight(r.id);
        r.tense = rt::trimmedRight(r.tense);
        r.vendor = rt::trimmedRight(r.vendor);
        r.language = rt::trimmedRight(r.language);
    }
}

// Only MSG_ID is required. Another column that is absent has a negative index and leaves its
// member blank, false or 0. The table's current record moves with the loop and is not put back.
std::unique_ptr<MessageTable> MessageTable::read(TableFile& t)
{
    const int id = t.fieldIndex("MSG_ID");
    if (id < 0)
        throw RuntimeError(err::FieldNotFound, "Variable 'MSG_ID' is not found");
    const int tense = t.fieldIndex("MSG_TENSE");
    const int vendor = t.fieldIndex("MSG_V_ID");
    const int lang = t.fieldIndex("MSG_LANGCD");
    const int title = t.fieldIndex("MSG_TITLE");
    const int text = t.fieldIndex("MSG_TEXT");
    const int box = t.fieldIndex("MSG_BOXTYP");
    const int macro = t.fieldIndex("MSG_MACRO");
    const int timeout = t.fieldIndex("MSG_TIMOUT");
    std::vector<MessageRow> rows;
    for (uint32_t n = 1; n <= t.recordCount(); ++n) {
        t.go(n);
        // Deleted rows are left out whatever the deleted setting says, while findInArea skips them
        // only when that setting is on.
        if (t.deleted())
            continue;
        MessageRow r;
        r.id = textField(t, id);
        r.tense = textField(t, tense);
        r.vendor = textField(t, vendor);
        r.language = textField(t, lang);
        r.title = textField(t, title);
        r.text = textField(t, text);
        r.boxType = textField(t, box);
        if (macro >= 0) {
            const Value v = t.value(macro);
            r.macro = v.isLogical() && v.logical();
        }
        if (timeout >= 0) {
            const Value v = t.value(timeout);
            r.timeout = v.isNumber() ? v.number() : 0;
        }
        rows.push_back(std::move(r));
    }
    return std::make_unique<MessageTable>(std::move(rows));
}

const MessageRow* MessageTable::find(std::string_view id, std::string_view tense, std::string_view vendor,
                                     std::string_view language) const
{
    id = rtrimView(id);
    tense = rtrimView(tense);
    vendor = rtrimView(vendor);
    language = rtrimView(language);
    // A linear search, so the earliest of several equal rows wins. The pointer goes into rows_ and
    // is good only as long as this table lives.
    for (const MessageRow& r : rows_)
        if (r.id == id && r.tense == tense && r.vendor == vendor && r.language == language)
            return &r;
    return nullptr;
}

namespace {

// The caller's work area and record, put back after a lookup.
struct AreaMark {
    int area = 0;
    uint32_t recno = 0;
};

AreaMark remember()
{
    WorkAreas& w = workAreas();
    const WorkArea* a = w.find(w.selected());
    return {w.selected(), a ? a->recno() : 0};
}

void restore(const AreaMark& m)
{
    WorkAreas& w = workAreas();
    w.select(m.area);
    // A mark of 0 means that no table was open in the area. It and a number past the last row are
    // not gone to; only the selection comes back then.
    if (WorkArea* a = w.find(m.area))
        if (m.recno >= 1 && m.recno <= a->table().recordCount())
            a->go(m.recno);
}

// Takes the mark when built and puts it back on leaving the scope, so the caller's position also
// returns when opening or scanning the message table throws.
class Restorer {
public:
    Restorer() : mark_(remember()) {}
    ~Restorer() { restore(mark_); }
    Restorer(const Restorer&) = delete;
    Restorer& operator=(const Restorer&) = delete;

private:
    AreaMark mark_;
};

void openInArea()
{
    if (!workAreas().used(kMessageArea))
        xxopen(kMessageArea);
    // If xxopen returns with the area still unused, this gives a plain file error before
    // findInArea relies on the area.
    if (!workAreas().used(kMessageArea))
        throw RuntimeError(err::FileNotFound, std::string("File '") + kMessageTablePath + "' does not exist");
}

std::string trimmedField(const WorkArea& a, int index)
{
    const Value v = a.value(index);
    return v.isCharacter() ? rt::trimmedRight(v.text()) : std::string{};
}

// The first row of each fallback step in one pass over the table in work
// area 40, in table order; the row of the first step that has one.
std::optional<MessageRow> findInArea(std::string_view key, std::string_view tense, std::string_view vendor,
                                     std::string_view language)
{
    WorkArea& msg = workAreas().at(kMessageArea);
    const int id = msg.fieldIndex("MSG_ID");
    const int te = msg.fieldIndex("MSG_TENSE");
    const int ve = msg.fieldIndex("MSG_V_ID");
    const int la = msg.fieldIndex("MSG_LANGCD");
    const std::string k(rtrimView(key)), t(rtrimView(tense)), v(rtrimView(vendor)), l(rtrimView(language));
    // first[i] is the record number of the earliest row that fits step i, 0 for none. For vendor
    // "AB" and language "FR", a blank/blank row 5, a blank/"FR" row 9 and an "AB"/blank row 12
    // give {0, 9, 12, 5}, and row 9 is taken.
    uint32_t first[4] = {0, 0, 0, 0};
    const uint32_t count = msg.table().recordCount();
    // The scan stops once step 0 has a row, since no later row can beat it. A weaker match must
    // wait for the end of the table.
    for (uint32_t n = 1; n <= count && first[0] == 0; ++n) {
        msg.go(n);
        if (settings().deleted && msg.deleted())
            continue;
        if (trimmedField(msg, id) != k || trimmedField(msg, te) != t)
            continue;
        const std::string rv = trimmedField(msg, ve);
        const std::string rl = trimmedField(msg, la);
        // One row can fit several steps: with a blank vendor and language asked for, a row blank
        // in both fits all four.
        const bool steps[4] = {rv == v && rl == l, rv.empty() && rl == l, rv == v && rl.empty(),
                               rv.empty() && rl.empty()};
        for (int i = 0; i < 4; ++i)
            if (steps[i] && first[i] == 0)
                first[i] = n;
    }
    // The order of the array is the order of preference, so the first number that is not 0
    // decides.
    for (uint32_t n : first) {
        if (n == 0)
            continue;
        msg.go(n);
        MessageRow r;
        r.id = k;
        r.tense = t;
        r.vendor = trimmedField(msg, ve);
        r.language = trimmedField(msg, la);
        const auto text = [&](const char* name) {
            const Value val = msg.value(msg.fieldIndex(name));
            return val.isCharacter() ? val.text() : std::string{};
        };
        r.title = text("MSG_TITLE");
        r.text = text("MSG_TEXT");
        r.boxType = text("MSG_BOXTYP");
        const Value macro = msg.value(msg.fieldIndex("MSG_MACRO"));
        r.macro = macro.isLogical() && macro.logical();
        const Value timeout = msg.value(msg.fieldIndex("MSG_TIMOUT"));
        r.timeout = timeout.isNumber() ? timeout.number() : 0;
        return r;
    }
    return std::nullopt;
}

} // namespace

void openMessageTable()
{
    if (table())
        return;
    Restorer keep;
    openInArea();
}

// The former table is destroyed here, so pointers got earlier from messageTable() or its find no
// longer hold.
void setMessageTable(std::unique_ptr<MessageTable> t) { table() = std::move(t); }

const MessageTable* messageTable() { return table().get(); }

std::string tenseOf(const Value& count)
{
    if (!count.isNumber())
        return {};
    // Fractions follow the same comparisons: 1.5 gives "P", while 0.5, 0 and negative counts give
    // the blank tense.
    const double n = count.number();
    if (n == 1)
        return "S";
    if (n > 1)
        return "P";
    return {};
}

Message get_messag(std::string_view key, const Value& count)
{
    const std::string tense = tenseOf(count);
    // Cleared before anything that can throw in the lookup, so a failed one does not leave the
    // previous message in the globals.
    setGlobal("gcmsgtitle", Value::character(""));
    setGlobal("gcmsgtext", Value::character(""));
    setGlobal("gnmsgboxtype", Value::numeric(0, 0));
    setGlobal("gnmsgtimeout", Value::numeric(0, 0));
    const std::string vendor = activeVendorCode();
    const std::string language = languageCode();
    std::optional<MessageRow> found;
    if (const MessageTable* memory = table().get()) {
        // The tense stays fixed through all four steps: a count of 2 looks for "P" rows only, and
        // a row with a blank tense does not stand in.
        const MessageRow* row = memory->find(key, tense, vendor, language);
        if (!row)
            row = memory->find(key, tense, "", language);
        if (!row)
            row = memory->find(key, tense, vendor, "");
        if (!row)
            row = memory->find(key, tense, "", "");
        // A copy, so the row does not depend on the table's storage while stored expressions run
        // below.
        if (row)
            found = *row;
    } else {
        // The guard ends with this block, before any stored expression is evaluated, so those
        // expressions see the caller's work area and record rather than the message table's.
        Restorer keep;
        openInArea();
        found = findInArea(key, tense, vendor, language);
    }
    const MessageRow* row = found ? &*found : nullptr;
    Message m;
    if (!row) {
        m.boxType = 16;
        return m;
    }
    m.found = true;
    m.title = rt::trimmed(row->title);
    m.text = rt::trimmed(row->text);
    const std::string box = rt::trimmed(row->boxType);
    if (!box.empty()) {
        const Value v = evaluateStored(box);
        if (!v.isNumber())
            throw RuntimeError(err::DataTypeMismatch, "Data type mismatch (box type of " + std::string(key) + ")");
        const double n = v.number();
        // Converting a double outside the range of int is undefined, so infinite, NaN or huge
        // results become 0. Others lose their fraction: 48.9 gives 48.
        m.boxType = std::isfinite(n) && std::fabs(n) < 1e9 ? static_cast<int>(std::trunc(n)) : 0;
    }
    if (row->macro) {
        // Line breaks (CR LF) and ";" continuations go; a lone CR or LF
        // is part of the expression.
        std::string expr;
        // A text of "a" + ; followed by CR LF and "b" is joined into one expression. Each ";" is
        // dropped, one inside a quoted string too.
        for (size_t i = 0; i < m.text.size(); ++i) {
            const char c = m.text[i];
            if (c == '\r' && i + 1 < m.text.size() && m.text[i + 1] == '\n')
                ++i;
            else if (c != ';')
                expr += c;
        }
        const Value v = evaluateStored(expr);
        // A result that is not character, such as a number or date, is turned into text under the
        // current settings.
        m.text = v.isCharacter() ? v.text() : valueText(v, settings());
    }
    m.timeout = row->timeout;
    return m;
}

namespace {

// The showing operations leave what they looked up in the global values.
void publish(const Message& m)
{
    setGlobal("gcmsgtitle", Value::character(m.title));
    setGlobal("gcmsgtext", Value::character(m.text));
    setGlobal("gnmsgboxtype", Value::numeric(m.boxType, 0));
    setGlobal("gnmsgtimeout", Value::numeric(m.timeout));
}

} // namespace

// The blanks around the parts are added here: before "Reading", text "rows" and after "done" give
// " Reading rows done", with the leading blank. Without before and after, the message text stands
// alone.
std::string composeWaitText(const Message& m, std::string_view before, std::string_view after)
{
    std::string r;
    if (!before.empty())
        r = " " + std::string(before) + " ";
    r += m.text.empty() ? m.title : m.text;
    if (!after.empty())
        r += " " + std::string(after);
    return r;
}

int messbox(std::string_view key, const Value& count)
{
    Message m = get_messag(key, count);
    if (!m.found) {
        // An empty box would hide the fault in the data: name the key.
        noteMissing(key);
        // Set before publish, so gcmsgtext holds the bracketed key as well.
        m.text = "[" + std::string(key) + "]";
    }
    publish(m);
    const double ms = m.timeout * 1000.0;
    // Seconds become whole milliseconds, 2.5 giving 2500. Zero, negative and values too large for
    // an int are passed as 0.
    const int timeoutMs = ms > 0 && ms < 2e9 ? static_cast<int>(ms) : 0;
    return ui().messageBox(m.text, m.boxType, m.title, timeoutMs);
}

void waitwin(std::string_view key, std::string_view before, std::string_view after)
{
    const Message m = get_messag(key);
    if (!m.found)
        noteMissing(key);
    publish(m);
    WaitWindowRequest w;
    w.text = composeWaitText(m, before, after);
    // A negative time-out matches neither branch and leaves the request at its defaults. A key
    // without a row has time-out 0, so its window does not hold up the program and shows only the
    // before and after texts.
    if (m.timeout > 0)
        w.timeoutSeconds = m.timeout;
    else if (m.timeout == 0) {
        w.noWait = true;
        w.noClear = true;
    }
    ui().waitWindow(w);
}

void setmess(std::string_view key, const Value& count, std::string_view before, std::string_view after)
{
    const Message m = get_messag(key, count);
    if (!m.found)
        noteMissing(key);
    publish(m);
    // Composed once so that the status line and the splash label show the same text. For a missing
    // key only before and after remain.
    const std::string text = composeWaitText(m, before, after);
    ui().setStatus(text);
    if (const auto& splash = languageServices().splashStatus)
        splash(text);
}

void xmsg_set() { ui().setMessageStyle(messageKitStyle()); }

void noteMissingMessage(std::string_view key) { noteMissing(key); }

// This is the live set, not a copy: later lookups add to it and clearMissingMessageKeys empties it
// under the caller.
const std::set<std::string>& missingMessageKeys() { return missing(); }

void clearMissingMessageKeys() { missing().clear(); }

} // namespace kw::core
