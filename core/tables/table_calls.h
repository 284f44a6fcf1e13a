#pragma once
// The table layer's calls into routines of other parts of the system, made
// by their registered names so that the table layer does not wait for them.
#include "runtime/value/value.h"

#include <string_view>
#include <vector>

namespace kw::core {

// Is a routine of that name registered?
bool isRegistered(std::string_view name);
// Runs it; "not available" when nobody registered it.
rt::Value callByName(std::string_view name, std::vector<rt::Value> args = {});
// Runs it with the arguments by reference and answers them as it left them.
std::vector<rt::Value> callByNameReading(std::string_view name, std::vector<rt::Value> args);

// Wait window and status line by message key (waitwin, setmess). These only
// inform: while the message routines are not registered nothing is shown.
void noticeWait(std::string_view key, std::string_view before = {}, std::string_view after = {});
void noticeStatus(std::string_view key, std::string_view before = {}, std::string_view after = {});
void clearWait();
void clearStatus();
// A wait window with a text of its own, going on at once.
void plainWait(const std::string& text);

} // namespace kw::core
