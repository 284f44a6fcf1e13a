#pragma once
// Localised messages: the message table, the lookup by key, tense, vendor
// and language, and the three ways a message is shown (box, wait window,
// status line). Texts are Windows-1252.
#include "runtime/table/table_file.h"
#include "runtime/value/value.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

// One row of the message table, trailing blanks of the key fields gone.
struct MessageRow {
    std::string id;       // msg_id
    std::string tense;    // msg_tense: "S", "P" or ""
    std::string vendor;   // msg_v_id: "" for every edition
    std::string language; // msg_langcd: "" for the default language
    std::string title;    // msg_title
    std::string text;     // msg_text
    std::string boxType;  // msg_boxtyp: an expression, "" = 0
    bool macro = false;   // msg_macro: msg_text is an expression
    double timeout = 0;   // msg_timout, seconds
};

// What a lookup found.
struct Message {
    bool found = false;
    std::string title;
    std::string text;
    int boxType = 0;
    double timeout = 0;
};

// The message table's rows in table order, indexed by key.
class MessageTable {
public:
    MessageTable() = default;
    explicit MessageTable(std::vector<MessageRow> rows);
    // Reads every row that is not deleted.
    static std::unique_ptr<MessageTable> read(rt::TableFile& table);

    // The first row of that key and tense for exactly this vendor and
    // language (trailing blanks aside).
    const MessageRow* find(std::string_view id, std::string_view tense, std::string_view vendor,
                           std::string_view language) const;
    const std::vector<MessageRow>& rows() const noexcept { return rows_; }

private:
    std::vector<MessageRow> rows_;
};

// Where the message table lives below the program folder (for messages).
inline constexpr const char* kMessageTablePath = "CONTROL\\xxmessag.dbf";

// Opens the message table in work area 40 (xxopen) when it is not open;
// the selected work area and its record stay as they were.
void openMessageTable();
// A table held in memory that replaces work area 40 while set (tests and
// tools hand in their rows); nullptr goes back to work area 40.
void setMessageTable(std::unique_ptr<MessageTable> table);
const MessageTable* messageTable();

// Tense of a plural count: 1 "S", above 1 "P", anything else "".
std::string tenseOf(const rt::Value& count);

// The lookup with the tense rule and the fallback vendor and language,
// language only, vendor only, neither. Clears gcmsgtitle, gcmsgtext,
// gnmsgboxtype and gnmsgtimeout first. Not found: empty texts, box type
// 16. A box type or marked text that cannot be evaluated is a run-time error.
Message get_messag(std::string_view key, const rt::Value& count = rt::Value());

// The text a wait window or status line shows: " before " + text (or the
// title when the text is empty) + " after".
std::string composeWaitText(const Message& m, std::string_view before, std::string_view after);

// A modal box; answers the button chosen (box_type.h), -1 after its
// time-out. A key with no row shows "[key]" in a stop box and is noted once.
int messbox(std::string_view key, const rt::Value& count = rt::Value());
// The wait window: below 0 seconds it waits for a key or click, above 0 that
// many seconds, 0 it stays up while the program goes on.
void waitwin(std::string_view key, std::string_view before = {}, std::string_view after = {});
// The status-line text, also on the splash's label while the splash exists.
void setmess(std::string_view key, const rt::Value& count = rt::Value(), std::string_view before = {},
             std::string_view after = {});

// Switches every later message box to the message-box kit's look.
void xmsg_set();

// Notes a key that has no row (warned once per run); the showing operations
// do it themselves, captions that keep their design text call it.
void noteMissingMessage(std::string_view key);
// Keys looked up this run that have no row (each noted once).
const std::set<std::string>& missingMessageKeys();
void clearMissingMessageKeys();

} // namespace kw::core
