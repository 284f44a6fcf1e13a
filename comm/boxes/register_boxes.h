#pragma once
// The names of the box browsers: the screen program xxoutbox and its form
// xxoutnew, and WHATS_IN_THE with the cursor builder its tagger lists run.
namespace kw::rt {
class FormRunner;
class ProcedureRegistry;
} // namespace kw::rt

namespace kw::comm {

void registerBoxBrowsers(rt::ProcedureRegistry& registry, rt::FormRunner& forms);

// xxoutbox: in_out "Outbox" or "Inbox", box_ar empty, then the form.
void xxoutbox(bool lookInbox);

} // namespace kw::comm
