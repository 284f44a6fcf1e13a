/*
 * Builds three small composite widgets and positions their children by hand, without Qt layouts.
 * The constructors create the children with the container as parent, so Qt deletes them with it.
 * In the two field containers the field's own x is the shared record of where the field starts:
 * the constructor sets it, onInit may move it, and place() reads it back on each resize. The
 * separator works out its lines straight from its size.
 */
#include "classes/second_base/field_containers.h"

#include "classes/second_base/edit_controls.h"

#include <algorithm>

namespace kw::classes::xxbase {

namespace {

// Where the design puts the field.
constexpr int kDesignFieldLeft = 100;
constexpr int kTextHeight = 23;

// A line that is white whatever the theme: the light half of the etched
// separator.
class white_line : public lin_base {
public:
    explicit white_line(QWidget* parent) : lin_base(parent) {}
    void onRefresh() override { setBorderColor(QColor(255, 255, 255)); }
};

} // namespace

cnt_lbledt::cnt_lbledt(QWidget* parent)
    : cnt_base(parent, "cnt_lbledt"), label_(new lbl_base(this)), field_(new edt_edit(this))
{
    label_->setObjectName(QStringLiteral("Lbl_base1"));
    label_->setText(QStringLiteral("Label_:"));
    field_->setObjectName(QStringLiteral("Edt_edit1"));
    resize(300, 60);
    field_->move(kDesignFieldLeft, 3);
    // Called directly because Qt holds back the resize event of a hidden widget until it is shown.
    place();
}

void cnt_lbledt::onInit()
{
    if (txtEditLeft() > 0)
        field_->move(txtEditLeft(), field_->y());
    place();
}

void cnt_lbledt::place()
{
    const int left = field_->x();
    // At 300 by 60 with the field at 100 this gives 199 by 54; the clamps keep a container
    // narrower than the field's left from yielding a negative size.
    field_->setGeometry(left, 3, std::max(0, width() - 1 - left), std::max(0, height() - 6));
    label_->setGeometry(15, 8, std::max(0, left - 15), label_->sizeHint().height());
}

void cnt_lbledt::resizeEvent(QResizeEvent* e)
{
    cnt_base::resizeEvent(e);
    place();
}

cnt_lbltxt::cnt_lbltxt(QWidget* parent)
    : cnt_base(parent, "cnt_lbltxt"), label_(new lbl_base(this)), field_(new txt_edit(this))
{
    label_->setObjectName(QStringLiteral("Lbl_base1"));
    label_->setText(QStringLiteral("Label:"));
    field_->setObjectName(QStringLiteral("Txt_edit1"));
    field_->setEnabled(false);
    resize(300, kTextHeight + 4);
    field_->move(kDesignFieldLeft, 2);
    place();
}

void cnt_lbltxt::onInit()
{
    if (txtEditLeft() > 0)
        field_->move(txtEditLeft(), field_->y());
    place();
}

void cnt_lbltxt::place()
{
    const int left = field_->x();
    field_->setGeometry(left, 2, std::max(0, width() - rightMargin_ - left), kTextHeight);
    // Centres the label on the text box: a hint of 15 gives 2 + (23 - 15) / 2 = 6.
    label_->setGeometry(labelLeft_, 2 + (kTextHeight - label_->sizeHint().height()) / 2, std::max(0, left - labelLeft_),
                        label_->sizeHint().height());
}

void cnt_lbltxt::resizeEvent(QResizeEvent* e)
{
    cnt_base::resizeEvent(e);
    place();
}

cnt_lbllin::cnt_lbllin(QWidget* parent)
    : cnt_base(parent, "cnt_lbllin"), label_(new lbl_edit(this)), line_(new lin_base(this)),
      white_(new white_line(this))
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    label_->setObjectName(QStringLiteral("Lbl_edit1"));
    label_->setText(QStringLiteral("Label"));
    line_->setObjectName(QStringLiteral("Lin_base1"));
    white_->setObjectName(QStringLiteral("Lin_base2"));
    white_->onRefresh();
    resize(300, 24);
}

void cnt_lbllin::resizeEvent(QResizeEvent* e)
{
    cnt_base::resizeEvent(e);
    const int labelHeight = label_->sizeHint().height();
    label_->setGeometry(1, 1, std::max(0, width() - 2), labelHeight);
    // The limit keeps both lines clear of the bottom frame row: with a 15 pixel label, a height of
    // 24 gives 17, while a height of 18 gives 15 and puts the white line at 16.
    const int y = std::min(height() - 3, labelHeight + 2);
    line_->setGeometry(1, y, std::max(0, width() - 2), 1);
    white_->setGeometry(1, y + 1, std::max(0, width() - 1), 1);
}

void cnt_lbllin::onRefresh()
{
    // The title sits on the form's colour, not on the container's.
    const QColor back = window()->palette().color(QPalette::Window);
    QPalette p = label_->palette();
    p.setColor(QPalette::Window, back);
    label_->setPalette(p);
    // Qt paints a child widget's Window colour behind it only when this is set.
    label_->setAutoFillBackground(true);
}

} // namespace kw::classes::xxbase
