/*
 * Shows the error log in a tagging form and deletes or mails the rows the user tags. ers_browse
 * runs the loop: yyersbrowse_make copies the log into a sorted cursor, the form returns a text
 * with the chosen button and the tagged keys, and deleteRows or sendRows acts on them. The keys
 * are record numbers of the log, so the log must not be packed between building the cursor and
 * using the result. Deleting therefore only marks records, and packing waits until the loop is
 * over.
 */
#include "lists/error_log/ers_browse.h"

#include "core/errors/error_mail.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "lists/tagger/tagger_arguments.h"
#include "runtime/expr/fn_date.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/ui.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace kw::lists {

using rt::Value;

namespace {

constexpr int kYes = 6;
constexpr int kOk = 1;
// The box types are sums of a button set and an icon: 36 is 4 (Yes and No) plus 32 (question), 49
// is 1 (OK and Cancel) plus 48 (exclamation).
constexpr int kYesNoQuestion = 36;
constexpr int kOkCancelExclamation = 49;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kUserInfoArea = 394;

// Run by ers_browse before the form opens and also passed to the form as its openText, so the name
// in it must stay that of the procedure that builds the cursor.
const char* const kOpenText = "DO yyersbrowse_make";

std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }
int wholeOf(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }

// The label of a key: its text, else its title.
std::string label(const char* key)
{
    const core::Message m = core::get_messag(key);
    return m.text.empty() ? m.title : m.text;
}

// Right-aligned to ten places, so that numbers line up in the search text: 12 becomes eight blanks
// and "12".
std::string rightTen(int n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%10d", n);
    return buf;
}

// Builds a fixed-width stamp of 14 digits, year first, so that comparing stamps as text compares
// them in time. 5 March 2024 with "14:05:09" gives "20240305140509". A missing date gives an empty
// stamp.
std::string stampOf(int32_t jd, const std::string& time)
{
    if (jd <= 0)
        return {};
    const rt::Ymd d = rt::ymdFromJulian(jd);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    std::string digits;
    for (const char c : time)
        if (c >= '0' && c <= '9')
            digits += c;
    // Pads a short time with zeros and cuts a long one: "14:05" becomes "140500", and digits after
    // the seconds are dropped.
    digits.resize(6, '0');
    return buf + digits;
}

// Expects the stamp that stampOf made from the same day number. The test for jd matches the one
// there, so the fixed positions are never read from an empty stamp. A time part of 140509 is 50709
// seconds, added to the day as 50709000 milliseconds.
int64_t dateTimeOf(int32_t jd, const std::string& stamp)
{
    if (jd <= 0)
        return 0;
    const int seconds = std::stoi(stamp.substr(8, 2)) * 3600 + std::stoi(stamp.substr(10, 2)) * 60 +
                        std::stoi(stamp.substr(12, 2));
    return static_cast<int64_t>(jd) * rt::kMsPerDay + static_cast<int64_t>(seconds) * 1000;
}

// The keys between <tag> and </tag>, in the order of the result.
std::vector<uint32_t> taggedRows(const std::string& result)
{
    // "OK1<tag>12</tag><tag>7</tag>" gives 12 and 7. Keys that are empty or hold anything but
    // digits are skipped, and an opening tag without its closing tag ends the search.
    std::vector<uint32_t> rows;
    const std::string open = "<tag>", close = "</tag>";
    for (size_t at = result.find(open); at != std::string::npos; at = result.find(open, at)) {
        at += open.size();
        const size_t end = result.find(close, at);
        if (end == std::string::npos)
            break;
        const std::string key = rt::trimmed(result.substr(at, end - at));
        if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos)
            rows.push_back(static_cast<uint32_t>(std::stoul(key)));
        at = end + close.size();
    }
    return rows;
}

// Opens the log on first use and afterwards returns the same work area, so callers need not know
// whether it is open already.
rt::WorkArea& errorLog()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kErrorLogArea))
        core::xxopen(core::kErrorLogArea);
    return areas.at(core::kErrorLogArea);
}

void closeCursor()
{
    rt::WorkAreas& areas = rt::workAreas();
    // An area number of 0 means that no area holds the cursor, and nothing is closed.
    if (const int n = areas.areaOf(kErrorLogCursor))
        areas.close(n);
}

} // namespace

// The order of the two buttons matters: ers_browse takes the digit 1 in the result as Delete and
// any other as Send, so index 0 must remain the delete button.
TaggerArguments errorLogTaggerArguments(const std::string& caption)
{
    TaggerArguments a;
    a.listName = kErrorLogList;
    a.controlSource = kErrorLogCursor;
    a.openText = kOpenText;
    a.caption = caption;
    a.application = "KWANTA";
    a.lockWindow = true;
    a.okCaption[0] = " \\<Delete";
    a.okPicture[0] = "images\\sms_delete_16_h";
    a.disabledPicture[0] = "images\\sms_delete_16_d";
    a.okCaption[1] = " \\<Send to Kwanta";
    a.okPicture[1] = "images\\forward_green16_h";
    a.disabledPicture[1] = "images\\forward_green16_d";
    for (int i = 0; i < 2; ++i) {
        a.disableNoItems[static_cast<size_t>(i)] = true;
        a.disableNoneChecked[static_cast<size_t>(i)] = true;
    }
    return a;
}

namespace {

int box(const std::string& text, int type, const std::string& title) { return rt::ui().messageBox(text, type, title); }

void deleteRows(const std::vector<uint32_t>& rows)
{
    rt::WorkArea& ers = errorLog();
    for (const uint32_t n : rows) {
        // Record numbers start at 1; a key outside the log is passed over instead of moving to a
        // record that does not exist.
        if (n == 0 || n > ers.reccount())
            continue;
        ers.go(n);
        // The record is only marked, so the numbers of the others stay valid for the remaining
        // keys. The next list leaves it out if the deleted setting is on.
        ers.setDeleted(true);
    }
    ers.flush();
}

// Reads the record the log stands on, so the caller must have moved to it first.
core::MailedError mailedRow(rt::WorkArea& ers)
{
    core::MailedError e;
    const Value date = ers.value("XDATE");
    e.date = date.isDate() && date.julianDay() > 0
                 ? rt::dateText(date.julianDay(), rt::Runtime::current().settings())
                 : std::string();
    e.time = textOf(ers.value("XTIME"));
    e.number = wholeOf(ers.value("XERROR"));
    e.routine = textOf(ers.value("XPROGRAM"));
    e.line = wholeOf(ers.value("XLINENO"));
    e.workArea = wholeOf(ers.value("XSELECT"));
    e.message = textOf(ers.value("XMESSAGE"));
    e.source = textOf(ers.value("XLINECODE"));
    // The call stack field is optional in the log table; without it callStack is left as it was
    // initialised.
    if (ers.table().fieldIndex("XCALLSTACK") >= 0)
        e.callStack = textOf(ers.value("XCALLSTACK"));
    return e;
}

// The representative's e-mail address, asked for on the user-information
// form when none is known yet; "" when there still is none.
std::string senderEmail()
{
    // An address that is already known is used without asking.
    std::string email = rt::trimmed(core::globalText("vrepemail"));
    if (!email.empty())
        return email;
    if (box("Please enter your email address on the following screen.", kOkCancelExclamation,
            "Email Address Required") == kOk) {
        core::programRuntime().forms.doForm("xxrepxxx");
        rt::WorkAreas& areas = rt::workAreas();
        // The form's result is read back from the first record of the user-information table, and
        // only if that table is open after the form has closed.
        if (rt::WorkArea* rin = areas.find(kUserInfoArea)) {
            rin->goTop();
            if (!rin->eof())
                email = rt::trimmed(textOf(rin->value("RIN_EMAIL")));
            // Kept in the global, so that a later send finds it at once and does not ask again.
            if (!email.empty())
                core::setPublic("vrepemail", Value::character(email));
        }
    }
    return email;
}

// Posts the rows; says how it went.
void sendRows(const std::vector<uint32_t>& rows, const std::string& email)
{
    // Collects the tagged records first, then adds the sender's details and posts everything as
    // one message. Sent records are neither marked nor removed, and the outcome is shown to the
    // user but not returned.
    rt::WorkArea& ers = errorLog();
    std::vector<core::MailedError> mailed;
    for (const uint32_t n : rows) {
        if (n == 0 || n > ers.reccount())
            continue;
        ers.go(n);
        mailed.push_back(mailedRow(ers));
    }
    core::MailSender sender;
    sender.vendor = core::vendorText("v_id");
    sender.version = core::globalText("vrs_number");
    sender.computerCode = core::globalText("vrepcpu");
    sender.name = core::globalText("vrepname");
    sender.phone = core::globalText("vrepphone");
    sender.email = email;
    sender.vendorShortName = core::vendorText("vnames");
    const rt::FormFields fields =
        core::errorMailFields(sender, core::errorMailRecipients(), core::errorMailBody(sender, mailed));
    if (core::postErrorMail(core::errorMailAddress(), fields))
        box("Error message(s) sent.", kInformation, "Send to Kwanta");
    else
        box("Send failed. Make sure you're connected to the internet and try again.", kExclamation, "Send to Kwanta");
}

} // namespace

// Rebuilds the cursor from scratch: reads the log record by record, sorts the rows in memory, then
// writes them to a free work area, which is left selected on its first row.
void yyersbrowse_make()
{
    rt::WorkAreas& areas = rt::workAreas();
    // The old cursor has to go first, since the new one takes the same name.
    closeCursor();
    rt::WorkArea& ers = errorLog();
    // With the setting off, records marked as deleted are listed as well.
    const bool hideDeleted = rt::Runtime::current().settings().deleted;
    struct Row {
        std::string stamp;
        uint32_t recno;
        std::vector<Value> values;
    };
    std::vector<Row> rows;
    const bool hasStack = ers.table().fieldIndex("XCALLSTACK") >= 0;
    for (uint32_t n = 1; n <= ers.reccount(); ++n) {
        ers.go(n);
        if (hideDeleted && ers.deleted())
            continue;
        const Value date = ers.value("XDATE");
        const int32_t jd = date.isDate() ? date.julianDay() : 0;
        const std::string stamp = stampOf(jd, textOf(ers.value("XTIME")));
        const int number = wholeOf(ers.value("XERROR"));
        const int line = wholeOf(ers.value("XLINENO"));
        const int wa = wholeOf(ers.value("XSELECT"));
        const std::string routine = textOf(ers.value("XPROGRAM"));
        const std::string message = textOf(ers.value("XMESSAGE"));
        // All the searchable values joined into one text, which ends up in the SHERLOCK column.
        const std::string search = stamp + " - " + rightTen(number) + " - " + rt::trimmed(routine) + " - " +
                                   rightTen(line) + " - " + rightTen(wa) + " - " + rt::trimmed(message);
        // The eleven values must stand in the same order as the eleven field definitions further
        // down, because rows and fields are matched by position. The last one, the record number
        // n, is what leads from a cursor row back to the log.
        rows.push_back({stamp,
                        n,
                        {Value::dateTime(dateTimeOf(jd, stamp)), Value::numeric(number, 0), Value::character(routine),
                         Value::numeric(line, 0), Value::numeric(wa, 0), Value::character(message),
                         ers.value("XLINECODE"),
                         hasStack ? ers.value("XCALLSTACK") : Value::character(""), Value::character(stamp),
                         Value::character(search), Value::numeric(n, 0)}});
    }
    // Newest first; rows of one second newest logged first.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Stamps have equal width, so comparing text is enough: "20240305140509" comes before
        // "20240305140508". Rows without a date have an empty stamp and end up last.
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.recno > b.recno;
    });
    std::vector<std::vector<Value>> values;
    values.reserve(rows.size());
    for (Row& r : rows)
        values.push_back(std::move(r.values));
    const rt::TableFile& log = ers.table();
    // Takes type and width from the log itself, so that the copied values fit the cursor; the
    // fallback serves logs that lack the field.
    auto fieldOf = [&log](const char* name, rt::FieldDef fallback) {
        const int i = log.fieldIndex(name);
        if (i < 0)
            return fallback;
        rt::FieldDef f = log.fieldDef(i);
        // The offset belongs to the log's record layout and would be wrong in the cursor's.
        f.offset = 0;
        return f;
    };
    const std::vector<rt::FieldDef> fields = {{"XDATIME", 'T', 8},
                                              fieldOf("XERROR", {"XERROR", 'N', 6}),
                                              fieldOf("XPROGRAM", {"XPROGRAM", 'C', 40}),
                                              fieldOf("XLINENO", {"XLINENO", 'N', 6}),
                                              fieldOf("XSELECT", {"XSELECT", 'N', 5}),
                                              fieldOf("XMESSAGE", {"XMESSAGE", 'C', 254}),
                                              fieldOf("XLINECODE", {"XLINECODE", 'C', 254}),
                                              fieldOf("XCALLSTACK", {"XCALLSTACK", 'C', 200}),
                                              {"XDATESTR", 'C', 14},
                                              {"SHERLOCK", 'M', 4},
                                              {"ERS_RECNO", 'N', 10}};
    const int area = areas.lowestFree();
    rt::WorkArea& c = rt::cursorFromRows(areas, area, kErrorLogCursor, fields, values);
    c.goTop();
    areas.select(area);
}

// Publishes the column labels as global variables and returns the title, which also serves as the
// form's caption.
std::string errorLogLabels()
{
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"lctitle", "_02G0MRBUC"},   {"lcdate", "_SAS0KDG9S"},    {"lctime", "_SAS0KEN9C"},
        {"lcerror", "_02G0MUV1W"},   {"lcprogram", "_02G0MVYAU"}, {"lcline", "_02G0MXVV7"},
        {"lcwa", "_02G0N4V23"},      {"lcmessage", "_02G0N5YVT"}, {"lclineofcode", "_02G0N6WQV"}};
    for (const auto& [name, key] : labels)
        core::setPublic(name, Value::character(label(key)));
    return label("_02G0MRBUC");
}

void ers_browse()
{
    core::setmess("_01U0IC3HV");
    errorLog();
    const std::string caption = errorLogLabels();

    for (;;) {
        // The cursor is built anew on every pass, so that the form shows the log as it stands
        // after a deletion.
        core::callProcedure("singlelinecommands", {Value::character(kOpenText)});
        std::string result;
        try {
            result = textOf(core::callProcedure("tagger_xxx", errorLogTaggerArguments(caption).values()));
        } catch (...) {
            // The cursor is closed before the error goes on, so a failed form does not leave it
            // open.
            closeCursor();
            throw;
        }
        closeCursor();
        // rfind with position 0 tests whether the result begins with "OK". Any other answer, or OK
        // without a tagged row, ends the browsing.
        if (result.rfind("OK", 0) != 0 || result.find("<tag>") == std::string::npos)
            break;
        const std::vector<uint32_t> rows = taggedRows(result);
        // The third character tells the button: "OK1" is Delete. Whether the question is answered
        // with Yes or No, the list is shown again.
        if (result.size() > 2 && result[2] == '1') {
            if (box("Delete checked error messages.\r\rAre you sure?", kYesNoQuestion, "Delete") == kYes)
                deleteRows(rows);
            continue;
        }
        if (box("Send checked error messages to Kwanta.\r\rAre you sure?", kYesNoQuestion,
                "Internet Connection Required") != kYes)
            continue;
        const std::string email = senderEmail();
        if (email.empty()) {
            box("Email address is required.", kExclamation, "Send Error Message to Kwanta");
            return;
        }
        sendRows(rows, email);
        // One attempt to send ends the loop, whether or not it succeeded.
        break;
    }

    rt::WorkAreas& areas = rt::workAreas();
    if (areas.used(core::kErrorLogArea)) {
        rt::WorkArea& ers = areas.at(core::kErrorLogArea);
        // Packing removes the marked records and renumbers the rest, which is harmless only now
        // that no list of record numbers is in use.
        ers.pack();
        areas.close(core::kErrorLogArea);
    }
    core::callProcedure("scr_ready");
}

} // namespace kw::lists
