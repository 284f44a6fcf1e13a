#pragma once
// The two-list mover of the class library xx: rows not chosen on the left
// (lstSource), rows chosen on the right (lstSelected), moved by the four
// buttons, by a double click (the clicked row goes across), by dragging a
// row onto the other list, and "?" selects every row of the list that has
// the focus. Each row remembers the source row it came from, so that two
// rows with the same text stay apart.
//   moverlist   the component for short rows
//   moverlistl  the same for long rows
#include <QListWidget>
#include <QString>
#include <QWidget>

#include <vector>

namespace kw::classes {

class cmd_base;
class lbl_base;

class MoverListBox : public QListWidget {
    Q_OBJECT

public:
    MoverListBox(QWidget* parent, const char* name);
    void setPartner(MoverListBox* partner) { partner_ = partner; }

signals:
    // A drag from the partner was dropped here.
    void droppedFromPartner();

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    MoverListBox* partner_ = nullptr;
};

class moverlist : public QWidget {
    Q_OBJECT

public:
    explicit moverlist(QWidget* parent = nullptr, const char* className = "moverlist", bool longRows = false);

    MoverListBox* source() const { return source_; }
    MoverListBox* selected() const { return selected_; }
    lbl_base* sourceTitle() const { return sourceTitle_; }
    lbl_base* selectedTitle() const { return selectedTitle_; }
    lbl_base* sourceDescription() const { return sourceDescription_; }
    lbl_base* selectedDescription() const { return selectedDescription_; }

    // A row on one side: its text and the source row (1-based) it stands for.
    void addSourceRow(const QString& text, int sourceRow);
    void addSelectedRow(const QString& text, int sourceRow);
    // The source rows on the selected side, in list order.
    std::vector<int> selectedRows() const;

    Q_INVOKABLE void AddSelected();
    Q_INVOKABLE void AddAll();
    Q_INVOKABLE void RemoveSelected();
    Q_INVOKABLE void RemoveAll();
    // The buttons' tool tips follow the source title.
    Q_INVOKABLE void Refresh();

private:
    static void moveRows(MoverListBox* from, MoverListBox* to, bool all);

    MoverListBox* source_ = nullptr;
    MoverListBox* selected_ = nullptr;
    lbl_base* sourceTitle_ = nullptr;
    lbl_base* selectedTitle_ = nullptr;
    lbl_base* sourceDescription_ = nullptr;
    lbl_base* selectedDescription_ = nullptr;
    cmd_base* add_ = nullptr;
    cmd_base* addAll_ = nullptr;
    cmd_base* remove_ = nullptr;
    cmd_base* removeAll_ = nullptr;
};

class moverlistl : public moverlist {
    Q_OBJECT

public:
    explicit moverlistl(QWidget* parent = nullptr) : moverlist(parent, "moverlistl", true) {}
};

} // namespace kw::classes
