#pragma once
// Keeping the vendor's exchange archives and the exchange log from growing
// without end: run at every vendor set-up.
namespace kw::orders {

// The file in the vendor folder whose first line says how many days the
// archived files are kept; without it the vendor row's vach_days counts.
inline constexpr const char* kArchiveDaysFile = "\\yyarchiv.ini";
// Exchange-log rows are kept this many days longer than the archives.
inline constexpr int kLogGraceDays = 45;

// The days to keep: the number on the first line of yyarchiv.ini, else
// vach_days; its absolute value.
double archiveDays();

// ach_purge: outside developer mode, with days above 0, every file of
// Inbox\archive\ and Outbox\archive\ in the vendor folder dated that many
// days before today or earlier is erased (status _01S0VN7RC); a file that
// cannot be erased stays for the next set-up and the purge goes on. Then,
// in every mode, the exchange-log rows dated more than days + 45 days
// before today are deleted and the log packed and closed (status
// _01S0VP57R). The selected work area stays.
void ach_purge();

} // namespace kw::orders
