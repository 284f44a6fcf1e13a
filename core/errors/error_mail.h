#pragma once
// Mailing error-log rows to the maker: a multipart form posted to the
// error-mail script, whose body is one HTML table per row. Every value put
// into the body is HTML-escaped: error texts and source lines are whatever
// the failing code held. The script's address and the recipient list are
// installation settings ([ErrorMail] Host, Script and Recipients of
// CONTROL\kwanta.ini); the host has no default, the script is SendEmail.kwh.
#include "runtime/os/web_post.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

inline constexpr const char* kErrorMailSection = "ErrorMail";
inline constexpr const char* kErrorMailHostKey = "Host";
inline constexpr const char* kErrorMailScriptKey = "Script";
inline constexpr const char* kErrorMailRecipientsKey = "Recipients";
inline constexpr const char* kDefaultErrorMailScript = "SendEmail.kwh";
// The script's answer when the mail went out.
inline constexpr const char* kErrorMailSent = "complete!";

// One error-log row as the body shows it.
struct MailedError {
    std::string date;   // xdate as text
    std::string time;   // xtime
    int number = 0; // xerror
    std::string routine;
    int line = 0;     // xlineno
    int workArea = 0; // xselect
    std::string message;
    std::string source;    // xlinecode
    std::string callStack; // xcallstack
};

// Who sends: the active vendor, the version and the representative.
struct MailSender {
    std::string vendor;
    std::string version;
    std::string computerCode;
    std::string name;
    std::string phone;
    std::string email;
    std::string vendorShortName;
};

// &, <, >, " and ' as entities; every other byte as it is.
std::string htmlEscaped(std::string_view text);

// The body: per row a table (border 1, width 33%) of label and value cells,
// each followed by a paragraph holding a non-breaking space.
std::string errorMailBody(const MailSender& sender, const std::vector<MailedError>& rows);

// "Demo Representative (555-0100)": the name with each word's first letter
// in capitals and the rest small, the phone in brackets when there is one.
std::string senderName(std::string_view name, std::string_view phone);

// The form's keys in their order: Receipient (the script's spelling),
// SenderEmail, SenderName, Subject, Message.
rt::FormFields errorMailFields(const MailSender& sender, const std::string& recipients, const std::string& body);

// The script's address from the settings; "" when no host is set.
std::string errorMailAddress();
std::string errorMailRecipients();

// Posts the form; true only when the script answered "complete!". No
// answer (no network, a time-out), an error status or any other answer is
// false; nothing is thrown for them.
bool postErrorMail(const std::string& address, const rt::FormFields& fields, const rt::HttpOptions& options = {});

} // namespace kw::core
