#pragma once
// What a browse grid is asked to show, the rules it runs and how it ended.
#include "runtime/value/value.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kw::rt {

// A rule kept in data: an expression of the language (a condition, or a call
// such as "iwsz(3)" that reaches a procedure by name) run through the
// interpreter with the browsed area selected; or, for C++ callers, a
// callable. An empty rule answers true. A rule refuses only by answering
// the logical false.
struct BrowseRule {
    std::string expression;
    std::function<Value()> callable;

    BrowseRule() = default;
    BrowseRule(std::string text) : expression(std::move(text)) {}
    BrowseRule(const char* text) : expression(text) {}
    BrowseRule(std::function<Value()> fn) : callable(std::move(fn)) {}

    bool empty() const { return !callable && expression.find_first_not_of(' ') == std::string::npos; }
};

// One column of the grid.
struct BrowseColumn {
    // A field of the browsed table, or "alias.field" of a related one (shown
    // read only); empty for a calculated column.
    std::string field;
    // A calculated column: its expression, evaluated on each row; read only.
    std::string expression;
    std::string header;       // empty: the field's or the calculated column's name
    int width = 0;            // characters; 0: the field's width, or the header's when wider
    bool readOnly = false;    // the cursor may enter, nothing may be typed
    BrowseRule when;          // may the cursor enter the cell; refused cells are passed over
    BrowseRule valid;         // may the typed value stand; a refusal puts the old value back
    bool validAlways = false; // Valid runs on leaving the cell even when nothing was typed
    BrowseRule errorText;     // the text shown when Valid refuses; empty: "Invalid input."
    std::string statusText;   // the status line while a cell of the column is current
};

struct BrowseOptions {
    std::string name = "Browse"; // objectName of the grid object
    std::string title;
    bool noEdit = false;               // the cursor moves, rules run, nothing is typed
    BrowseRule rowEntry;               // may the cursor enter a row; refused rows are passed over
    BrowseRule rowExit;                // run on leaving a row that was changed; false keeps the cursor
    bool rowExitAlways = false;        // ... on leaving any row
    BrowseRule rowExitError;           // the text shown when the row exit refuses
    std::vector<BrowseColumn> columns; // empty: every field of the table
    // The window the grid fills while it runs (hidden again afterwards);
    // null: a window of its own.
    QWidget* window = nullptr;
    bool closeBox = true; // a window of its own has a close box
};

// How the grid was closed: Esc (typed or pressed, as the toolbars' Exit
// button sends it), the window's close box, or Release() from code.
enum class BrowseOutcome { Escape, CloseBox, Released };

} // namespace kw::rt
