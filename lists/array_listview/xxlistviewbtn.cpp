/*
 * Shows a column button and, on a click, sorts the array behind a list view and highlights the
 * same item again. The visible parts are a push button as background, a label that receives the
 * click and two arrows, of which at most one shows. The list and the neighbouring buttons are
 * looked up by name in the same window at each click, so the names must be set and match. The
 * array is sorted in place, and the list must then read it again before the highlight is set.
 */
#include "lists/array_listview/xxlistviewbtn.h"

#include "core/startup/startup_runtime.h"
#include "lists/array_listview/array_sort.h"
#include "lists/array_listview/xxlistview.h"
#include "lists/built/list_definition.h"
#include "lists/tagging/current_list.h"
#include "runtime/os/paths.h"
#include "runtime/ui/command_runner.h"
#include "runtime/value/codepage.h"
#include "runtime/value/compare.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace kw::lists {

using rt::Value;

namespace {

// The arrow of a sort direction: graphics\asc.bmp or desc.bmp of the
// installation, else one drawn here.
QPixmap arrow(bool up)
{
    if (const auto file = rt::resolveExisting(up ? "graphics\\asc.bmp" : "graphics\\desc.bmp")) {
        QPixmap p;
        // A file that exists but does not load falls through to the drawn arrow as well.
        if (p.load(QString::fromStdString(*file)))
            return p;
    }
    QPixmap p(11, 11);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    // Y grows downwards, so the upward arrow has its tip at y 2 and its base at y 8.
    const QPolygon tip = up ? QPolygon({QPoint(5, 2), QPoint(10, 8), QPoint(0, 8)})
                            : QPolygon({QPoint(0, 2), QPoint(10, 2), QPoint(5, 8)});
    painter.drawPolygon(tip);
    return p;
}

QLabel* picture(QWidget* parent, const char* name, bool up)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(arrow(up));
    l->setScaledContents(true);
    l->hide();
    return l;
}

// Values that cannot be compared count as different, so the search for the key goes on to the next
// row instead of ending in an error.
bool sameValue(const Value& a, const Value& b)
{
    try {
        return rt::equalValues(a, b, rt::TextMatch::Identical);
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

} // namespace

xxlistviewbtn::xxlistviewbtn(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    face_ = new QPushButton(this);
    face_->setObjectName(QStringLiteral("Command1"));
    // The push button is only the background. It is disabled, and the label made after it lies on
    // top and takes the mouse.
    face_->setEnabled(false);
    face_->setFocusPolicy(Qt::NoFocus);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_->setContentsMargins(3, 0, 0, 0);
    // QLabel has no click signal, so the release of the left button is caught in eventFilter.
    label_->installEventFilter(this);
    label_->setCursor(Qt::PointingHandCursor);
    asc_ = picture(this, "img_ord_asc", true);
    desc_ = picture(this, "img_ord_desc", false);
}

void xxlistviewbtn::setCaption(const QString& caption) { label_->setText(caption); }

void xxlistviewbtn::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    face_->setGeometry(rect());
    // At 80 by 19 the label is 68 wide and the arrows are 11 square at x 61, y 4.
    label_->setGeometry(0, 0, std::max(0, width() - 12), height());
    const int side = std::min(11, std::max(0, height() - 6));
    for (QLabel* p : {asc_, desc_})
        p->setGeometry(width() - 19, (height() - side) / 2, side, side);
}

bool xxlistviewbtn::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == label_ && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // Click can throw, and an exception must not pass through Qt's event handling, so it runs
        // inside the error reporter.
        rt::reportingUiErrors([this] { Click(); });
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

xxlistview* xxlistviewbtn::list() const
{
    QWidget* form = window();
    return form ? form->findChild<xxlistview*>(clistname_) : nullptr;
}

void xxlistviewbtn::setSortState(int state)
{
    // Reduces the number to its sign, so 5 is stored as 1. Only the state and the arrow change;
    // the array is not sorted here.
    nsort_ = state > 0 ? 1 : state < 0 ? -1 : 0;
    showState();
}

void xxlistviewbtn::showState()
{
    asc_->setVisible(nsort_ == 1);
    desc_->setVisible(nsort_ == -1);
}

void xxlistviewbtn::Click()
{
    xxlistview* l = list();
    if (!l)
        return;
    QWidget* form = window();
    // The list turns each column number into a button name, which brings in its list number, so
    // buttons of another list on the form keep their state.
    for (const QString& n : clistviewbtns_.split(',', Qt::SkipEmptyParts))
        if (auto* other = form->findChild<xxlistviewbtn*>(l->buttonName(n.trimmed().toInt()))) {
            other->asc_->hide();
            other->desc_->hide();
            other->nsort_ = 0;
        }

    const std::string arrayName = rt::fromQString(carrayname_.isEmpty() ? l->rowSource() : carrayname_);
    rt::ArrayValue& a = listArray(arrayName);
    const int selected = l->listIndex();
    // Keeps the key column inside the array: column 5 of a three-column array becomes 3.
    const int keyColumn = a.twoDimensional() ? std::clamp(l->keyColumn(), 1, a.cols()) : 1;
    // The key value is taken before the sort, since the old row number may point to another item
    // afterwards. Without a highlighted row it stays empty and the list ends with index 0.
    std::optional<Value> key;
    if (selected >= 1 && selected <= a.rows())
        key = a.twoDimensional() ? a.at(selected, keyColumn) : a.at(selected);

    // With a count of 0 the direction and the array stay as they are.
    if (globalWhole(bareName(rt::fromQString(l->countName()))) != 0) {
        // States 0 and -1 go to 1, and 1 goes to -1, so the first click sorts ascending.
        nsort_ = nsort_ == 1 ? -1 : 1;
        showState();
        if (ncolumn_ > 0)
            sortArrayRows(a, ncolumn_, nsort_ == -1);
    }
    if (core::programRuntime().globals.exists("xxcp_row"))
        setGlobalValue("xxcp_row", Value::numeric(0, 0)); // row positions have changed

    // The list must take in the new row order before an index is set in it.
    l->Requery();
    int row = 0;
    // The search stops at the first match, so the highlight returns to the same item only if its
    // key is unique in the array.
    if (key)
        for (int r = 1; r <= a.rows() && row == 0; ++r)
            if (sameValue(a.twoDimensional() ? a.at(r, keyColumn) : a.at(r), *key))
                row = r;
    l->setListIndex(row);
}

} // namespace kw::lists
