#pragma once
// The one text editor of a browse grid: it lies over the current cell while
// that cell may be typed into.
#include <QKeyEvent>
#include <QLineEdit>

namespace kw::rt {

class BrowseEditor final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // A key the grid hands on: the editor takes it as typed, without the
    // event filters that already saw it.
    void type(QKeyEvent* event) { keyPressEvent(event); }

    // The caret may leave the text on that side (everything selected counts
    // as either side).
    bool atEdge(int direction) const
    {
        if (text().isEmpty() || (hasSelectedText() && selectedText().size() == text().size()))
            return true;
        if (hasSelectedText())
            return false;
        return direction < 0 ? cursorPosition() == 0 : cursorPosition() == text().size();
    }
};

} // namespace kw::rt
