#pragma once
// Tagging notes from a list into an order's note text: the prep notes
// (lines ended by a carriage return) and the customization notes (lines
// ended by carriage return and line feed). A note is a whole line of the
// text: tagging adds it as a line, untagging removes exactly the lines that
// are that note, so a note that is part of a longer line or of free text is
// never cut out of it.
#include <string>
#include <string_view>
#include <vector>

namespace kw::editions::qel {

struct TaggedNote {
    std::string text; // the note as the list shows it, without the marker
    bool tagged = false;
};

// Prep notes: each tagged note is appended as a new line, also when the
// notes hold it already; untagged notes change nothing.
std::string tagPrepNotes(std::string notes, const std::vector<TaggedNote>& rows);

// Customization notes: a tagged note is added as a line unless a line of the
// notes already is that note (blanks aside); an untagged note's lines go.
std::string tagCustomizationNotes(std::string notes, const std::vector<TaggedNote>& rows);

// The rows of a built list in tag mode: a row is tagged when its text begins
// with the marker; the note is the text after it.
std::vector<TaggedNote> taggedRows(const std::vector<std::string>& texts, std::string_view marker);

// tagpreps and tag_embnts: build the list, show the tagger over it in tag
// mode and take what was tagged into m.oxprepnts or m.oxembvas.
void tagpreps(std::string_view listId);
void tag_embnts(std::string_view listId);

} // namespace kw::editions::qel
