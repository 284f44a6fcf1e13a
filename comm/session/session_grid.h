#pragma once
// Grid1 of the session form: the rows of this session's log, read-only, in
// the order they were appended, four columns (" Time", " Event",
// " Filename", " Status"). Every cell, the current one too, is drawn by the
// state of its row: running (0) blue and bold, done (above 0) black, failed
// (below 0) red and bold, always on white. When a Status cell becomes the
// current one and its row has an error text, the status line shows that
// text after what it shows; leaving the cell gives the status line back.
#include "comm/session/session_log.h"

#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

namespace kw::comm {

class SessionGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit SessionGrid(QWidget* parent = nullptr);

    void showRows(const std::vector<SessionRow>& rows);
    // The status text the grid gives back after an error text.
    void setRestingStatus(std::string text) { restingStatus_ = std::move(text); }

private:
    void currentMoved(int row, int column);

    std::vector<std::string> errors_;
    std::string restingStatus_;
    bool showingError_ = false;
};

} // namespace kw::comm
