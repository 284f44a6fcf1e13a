/*
 * Lets the user tag standard notes in a list and carries the result into an order's note text held
 * in a global. tagNotes runs the shared sequence: build the list, show the tagger, read the rows
 * back, apply them, and rebuild the list. The tagger marks chosen rows by putting a marker before
 * their text, which taggedRows turns into flags. The two apply functions differ: prep notes are
 * appended, customization notes are added or removed.
 */
#include "editions/qel/order_hooks/note_tagging.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "editions/qel/hook_library/built_lists.h"
#include "lists/tagger/tagger_arguments.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/runtime.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

std::string rightTrimmed(std::string s)
{
    // For a text of blanks the search gives npos, and adding 1 wraps to 0, so the whole text is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The lines of a note text, whatever ends them (CR LF, CR or LF).
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // A CR LF pair counts as one line end, so its LF is skipped.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line += c;
    }
    // A line end at the close of the text adds no empty line: "A\r\nB\r\n" gives A and B, while an
    // empty line in the middle is kept.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines, const char* end)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? end : "") + lines[i];
    return out;
}

std::string noteTaggingTagger(const BuiltList& list, std::string_view listId, std::string_view listViewName,
                              std::string_view caption)
{
    lists::TaggerArguments a;
    a.listName = std::string(listViewName);
    a.controlSource = list.name;
    a.initialColumn = "PRIMARYKEY";
    // The build command is also the list's open command; the id is the
    // program's own.
    a.openText = "=makearray(\"" + std::string(listId) + "\")";
    a.caption = std::string(caption);
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    a.returnMarker = true;
    a.arrayId = std::string(listId);
    const Value answer = core::callProcedure("tagger_xxx", a.values());
    // An answer that is not text becomes empty, which tagNotes treats as not confirmed.
    return answer.isCharacter() ? answer.text() : std::string{};
}

// The apply function receives the old note text and the tagged rows and returns the full new text,
// which replaces the global's value.
template <typename Apply>
void tagNotes(std::string_view listId, std::string_view listViewName, std::string_view caption,
              std::string_view notesName, Apply apply)
{
    // The list has to be built before the tagger opens on it and before its rows are read.
    core::callProcedure("makearray", {Value::character(std::string(listId))});
    const BuiltList list = builtList(listId);
    const std::string answer = noteTaggingTagger(list, listId, listViewName, caption);
    // Without both a leading OK and a <tag> in the answer the notes stay as they were.
    if (answer.rfind("OK", 0) != 0 || answer.find("<tag>") == std::string::npos)
        return;
    std::vector<std::string> texts;
    // The rows are read after the tagger closes, since the markers it leaves in the first column
    // are the selection.
    for (const Value& v : listColumn(list, 1))
        texts.push_back(v.isCharacter() ? v.text() : std::string{});
    const std::string marker = core::globalText("marker").empty() ? "->" : core::globalText("marker");
    const Value notes = core::globalValue(notesName);
    core::setGlobal(notesName, Value::character(apply(notes.isCharacter() ? notes.text() : std::string{},
                                                      taggedRows(texts, marker))));
    // Keys typed meanwhile are not meant for what comes next; the list is
    // built again without its markers.
    rt::Runtime::current().keyboard().clearTypeahead();
    core::callProcedure("makearray", {Value::character(std::string(listId))});
}

} // namespace

std::vector<TaggedNote> taggedRows(const std::vector<std::string>& texts, std::string_view marker)
{
    std::vector<TaggedNote> rows;
    for (const std::string& t : texts) {
        // The marker counts only at the very start: with "->", the row "->Wash cold  " gives a
        // tagged "Wash cold", while " ->Wash cold" is untagged. An empty marker tags nothing, as
        // it would otherwise match each row.
        const bool tagged = !marker.empty() && t.compare(0, marker.size(), marker) == 0;
        rows.push_back({rightTrimmed(tagged ? t.substr(marker.size()) : t), tagged});
    }
    return rows;
}

// Untagged rows change nothing here, and a note already in the text is appended again when tagged.
std::string tagPrepNotes(std::string notes, const std::vector<TaggedNote>& rows)
{
    for (const TaggedNote& r : rows) {
        if (!r.tagged)
            continue;
        // A CR is added only where the text does not end in one, so "A" and "A\r" both become
        // "A\rB" when B is tagged.
        if (!notes.empty() && notes.back() != '\r')
            notes += '\r';
        notes += r.text;
    }
    return notes;
}

// Makes the text agree with the tags and keeps lines that match no row, such as typed ones. With
// notes "A\r\nB", an untagged B and a tagged C give "A\r\nC".
std::string tagCustomizationNotes(std::string notes, const std::vector<TaggedNote>& rows)
{
    std::vector<std::string> lines = linesOf(notes);
    const auto same = [](const std::string& line, const std::string& note) {
        return core::trimmed(line) == core::trimmed(note);
    };
    for (const TaggedNote& r : rows) {
        // A blank row must be skipped: untagged, it would match and remove the blank lines between
        // notes.
        if (core::trimmed(r.text).empty())
            continue;
        if (r.tagged) {
            // Comparing trimmed text keeps a note from being added twice when the lines differ
            // only in outer blanks.
            bool held = false;
            for (const std::string& l : lines)
                held = held || same(l, r.text);
            if (!held)
                lines.push_back(core::trimmed(r.text));
        } else {
            // Removes all matching lines, not just the first. Rows are applied in order, so for
            // the same text a later row overrides an earlier one.
            std::erase_if(lines, [&](const std::string& l) { return same(l, r.text); });
        }
    }
    // Lines left blank at the end by earlier edits do not stay.
    while (!lines.empty() && core::trimmed(lines.back()).empty())
        lines.pop_back();
    return joined(lines, "\r\n");
}

void tagpreps(std::string_view listId) { tagNotes(listId, "XXPREPNTS", "Prep Notes", "oxprepnts", tagPrepNotes); }

void tag_embnts(std::string_view listId)
{
    tagNotes(listId, "XXEMBNTS", "Customization Notes", "oxembvas", tagCustomizationNotes);
}

} // namespace kw::editions::qel
