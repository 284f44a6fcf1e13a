/*
 * Builds two list boxes that pass rows to each other, with buttons, double clicks and drops all
 * ending in moveRows. An item carries its source row number as item data, and a move takes the
 * item itself across, so selectedRows can read the number back on the other side. The boxes know
 * each other as partners and take drags from nowhere else. A drop only sends a signal; moverlist
 * then does the move.
 */
#include "classes/mover/moverlist.h"

#include "classes/base_controls/lbl_base.h"
#include "classes/base_form/cmd_base.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>

namespace kw::classes {

namespace {

// Qt leaves the roles from UserRole up to the application, so the number does not collide with the
// item's text.
constexpr int kSourceRole = Qt::UserRole + 1;

QListWidgetItem* rowItem(const QString& text, int sourceRow)
{
    auto* item = new QListWidgetItem(text);
    item->setData(kSourceRole, sourceRow);
    return item;
}

} // namespace

MoverListBox::MoverListBox(QWidget* parent, const char* name) : QListWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    // Ctrl and Shift can mark several rows, which then move in one step.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

// A list's own drag is refused, so rows cannot be reordered within a list. setPartner must have
// run first: source() is null for a drag from another program, and that would equal an unset
// partner_.
void MoverListBox::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->source() == partner_)
        e->acceptProposedAction();
    else
        e->ignore();
}

// Qt asks again while the pointer moves, so the test is repeated here in place of the base class's
// own check.
void MoverListBox::dragMoveEvent(QDragMoveEvent* e)
{
    if (e->source() == partner_)
        e->acceptProposedAction();
    else
        e->ignore();
}

void MoverListBox::dropEvent(QDropEvent* e)
{
    // The move itself is the component's: the rows keep what they stand for.
    if (e->source() != partner_) {
        e->ignore();
        return;
    }
    // After a drag that ends as a move, the list it began in deletes its selected rows itself.
    // Reporting no action prevents that, as the rows have to go across with their numbers. The
    // base class is not called either, so it inserts no copies.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
    // The dragged rows are still selected in the partner, and the move goes by that selection.
    emit droppedFromPartner();
}

void MoverListBox::keyPressEvent(QKeyEvent* e)
{
    // The typed character is compared, not the key, so the keyboard layout does not matter. The
    // key is used up here and does not start the list's search by typing.
    if (e->text() == QStringLiteral("?")) {
        selectAll();
        return;
    }
    QListWidget::keyPressEvent(e);
}

// Children are placed at fixed positions without a layout, so a later resize does not move them.
// The final size is set here, and the dialog takes its own width from it.
moverlist::moverlist(QWidget* parent, const char* className, bool longRows) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(className));
    // Long rows get lists one above the other; short rows side by side.
    const int listWidth = longRows ? 560 : 200;
    const int listHeight = longRows ? 130 : 170;

    sourceTitle_ = new lbl_base(this, "lblSource");
    sourceDescription_ = new lbl_base(this, "lblSourceDescription");
    source_ = new MoverListBox(this, "lstSource");
    selectedTitle_ = new lbl_base(this, "lblSelected");
    selectedDescription_ = new lbl_base(this, "lblSelectedDescription");
    selected_ = new MoverListBox(this, "lstSelected");
    // Both boxes must exist before they can be made partners.
    source_->setPartner(selected_);
    selected_->setPartner(source_);

    add_ = new cmd_base(this, "cmdAdd");
    add_->setCaption(QStringLiteral("\\<Add Selected"));
    addAll_ = new cmd_base(this, "cmdAddAll");
    addAll_->setCaption(QStringLiteral("Add A\\<ll"));
    remove_ = new cmd_base(this, "cmdRemove");
    remove_->setCaption(QStringLiteral("\\<Remove Selected"));
    removeAll_ = new cmd_base(this, "cmdRemoveAll");
    removeAll_->setCaption(QStringLiteral("Re\\<move All"));
    add_->setInstanceClick([this] { AddSelected(); });
    addAll_->setInstanceClick([this] { AddAll(); });
    remove_->setInstanceClick([this] { RemoveSelected(); });
    removeAll_->setInstanceClick([this] { RemoveAll(); });

    if (longRows) {
        sourceTitle_->setGeometry(4, 4, listWidth, 16);
        sourceDescription_->setGeometry(4, 22, listWidth, 16);
        source_->setGeometry(4, 40, listWidth, listHeight);
        const int buttonsTop = 40 + listHeight + 6;
        cmd_base* buttons[] = {add_, addAll_, remove_, removeAll_};
        // Buttons 136 wide at steps of 142 leave gaps of 6: the left edges are 4, 146, 288 and
        // 430.
        for (int i = 0; i < 4; ++i)
            buttons[i]->setGeometry(4 + i * 142, buttonsTop, 136, 26);
        const int second = buttonsTop + 32;
        selectedTitle_->setGeometry(4, second, listWidth, 16);
        selectedDescription_->setGeometry(4, second + 18, listWidth, 16);
        selected_->setGeometry(4, second + 36, listWidth, listHeight);
        resize(listWidth + 8, second + 36 + listHeight + 4);
    } else {
        // With lists 200 wide the buttons start at 212, the right list at 340, and the whole is
        // 544 wide and 214 high.
        const int buttonsLeft = 4 + listWidth + 8;
        const int right = buttonsLeft + 120 + 8;
        sourceTitle_->setGeometry(4, 4, listWidth, 16);
        sourceDescription_->setGeometry(4, 22, listWidth, 16);
        source_->setGeometry(4, 40, listWidth, listHeight);
        selectedTitle_->setGeometry(right, 4, listWidth, 16);
        selectedDescription_->setGeometry(right, 22, listWidth, 16);
        selected_->setGeometry(right, 40, listWidth, listHeight);
        cmd_base* buttons[] = {add_, addAll_, remove_, removeAll_};
        for (int i = 0; i < 4; ++i)
            buttons[i]->setGeometry(buttonsLeft, 48 + i * 38, 120, 30);
        resize(right + listWidth + 4, 40 + listHeight + 4);
    }

    connect(source_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // AddSelected moves all selected rows, so the others are unselected first and only the
        // clicked one goes across.
        source_->clearSelection();
        item->setSelected(true);
        AddSelected();
    });
    connect(selected_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        selected_->clearSelection();
        item->setSelected(true);
        RemoveSelected();
    });
    // A drop on the selected side came from the source side, so it adds; a drop on the source side
    // removes.
    connect(selected_, &MoverListBox::droppedFromPartner, this, [this] { AddSelected(); });
    connect(source_, &MoverListBox::droppedFromPartner, this, [this] { RemoveSelected(); });
}

void moverlist::addSourceRow(const QString& text, int sourceRow) { source_->addItem(rowItem(text, sourceRow)); }

void moverlist::addSelectedRow(const QString& text, int sourceRow) { selected_->addItem(rowItem(text, sourceRow)); }

std::vector<int> moverlist::selectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < selected_->count(); ++i)
        rows.push_back(selected_->item(i)->data(kSourceRole).toInt());
    return rows;
}

// The index advances only past a row that stays, because taking a row pulls the next one into its
// place. From A, B, C, D with B and C selected, index 1 serves B, C and then D. Moved rows go to
// the end of the other list in their old order.
void moverlist::moveRows(MoverListBox* from, MoverListBox* to, bool all)
{
    for (int i = 0; i < from->count();) {
        QListWidgetItem* item = from->item(i);
        if (all || item->isSelected()) {
            // takeItem gives up ownership and addItem hands it to the other list, so the pointer
            // stays valid.
            to->addItem(from->takeItem(i));
            // The row arrives unselected, so that the opposite button does not carry it straight
            // back.
            item->setSelected(false);
        } else {
            ++i;
        }
    }
}

void moverlist::AddSelected() { moveRows(source_, selected_, false); }
void moverlist::AddAll() { moveRows(source_, selected_, true); }
void moverlist::RemoveSelected() { moveRows(selected_, source_, false); }
void moverlist::RemoveAll() { moveRows(selected_, source_, true); }

void moverlist::Refresh()
{
    const QString caption = sourceTitle_->text();
    // The first word of the title is dropped: "Available Companies" gives "Add Selected
    // Companies". A title without a blank is used whole. A changed title shows in the tips only
    // after another call.
    const int blank = caption.indexOf(' ');
    const QString rest = blank < 0 ? caption : caption.mid(blank + 1);
    add_->setToolTip(QStringLiteral("Add Selected ") + rest);
    addAll_->setToolTip(QStringLiteral("Add All ") + rest);
    remove_->setToolTip(QStringLiteral("Remove Selected ") + rest);
    removeAll_->setToolTip(QStringLiteral("Remove All ") + rest);
}

} // namespace kw::classes
