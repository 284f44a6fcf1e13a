#pragma once
// WHATS_IN_THE: the box browser on the tagger screen, a loop of tagger
// lists over the cursor curFiles ("FILELIST") and the outbox orders
// ("TAGORDERS") until the representative cancels the box list. The box is
// "OUTBOX", "INBOX", "DOCBOX" or "MYDOCS".
#include <string>
#include <vector>

namespace kw::comm {

// Builds the cursor curFiles (f1 to f10) over the folder's files, made
// afresh; it is left selected.
void curfiles_make(const std::string& folder);

// The keys between <tag> and </tag> of a tagger result.
std::vector<std::string> taggedKeys(const std::string& result);

void whats_in_the(const std::string& box);

} // namespace kw::comm
