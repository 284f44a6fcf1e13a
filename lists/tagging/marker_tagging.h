#pragma once
// Tagging the rows of a built list: the marker goes in front of column 1
// (sliding) or over its first characters (fixed position); a disabled row
// ("\") is never tagged. gnNumTagged follows every change while it exists
// as a number.
#include <string>

namespace kw::lists {

struct TagLineOptions {
    bool twoRows = false;       // the partner row follows (tag2line)
    bool fixedPosition = false; // the texts keep their place
    bool cursor = false;        // the list is a cursor, not an array
    int colourColumn = 0;       // the column whose colours the colour menu shows
    int orderColumn = 0;        // receives the running number gnordent on tagging
};

// tag1line: toggles the marker on the row of the list pointer (array) or on
// the cursor's current record, then redisplays the screen and puts the
// focus back on the list.
void tag1line(const TagLineOptions& options);

// tag2line: toggles the marker on the partner of row r of a two-row array
// list (r + 1 for an odd r, r - 1 for an even one).
void tag2line(int row);

enum class TagMode { Tag = 1, Untag = 2 };

struct TagRows {
    TagMode mode = TagMode::Tag;
    int first = 0; // first and last row, either way round; 0 and 0: the whole list
    int last = 0;
    bool fixedPosition = false;
    bool cursor = false;
    int colourColumn = 0;
};

// tagalines over the current definition's list: every row from the first
// to the last. For the whole list, tagging queues a Right-arrow key and
// untagging puts the focus on the control of `tagger`.
void tagalines(const TagRows& rows);
// The same over a list named by its caller (range tagging keeps its own).
void tagalinesOf(const std::string& list, const TagRows& rows);

} // namespace kw::lists
