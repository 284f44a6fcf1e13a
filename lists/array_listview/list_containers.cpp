/*
 * Builds a frameless bar with a bold caption on the left and a right-aligned count on the right,
 * and shares the width between them on each resize.
 */
#include "lists/array_listview/list_containers.h"

#include "classes/base_controls/lbl_base.h"

namespace kw::lists {

cnt_listview_caption::cnt_listview_caption(QWidget* parent, const char* className)
    : QFrame(parent), caption_(new classes::lbl_base(this, "Caption")), count_(new classes::lbl_base(this, "Count"))
{
    setObjectName(QString::fromLatin1(className));
    setFrameShape(QFrame::NoFrame);
    caption_->setCaption(QStringLiteral("Caption"));
    count_->setCaption(QStringLiteral("Count"));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
}

void cnt_listview_caption::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // At width 101 half is 50: the caption gets 46 from x 4, the count 47 from x 50, leaving 4
    // free at the right.
    const int half = width() / 2;
    caption_->setGeometry(4, 0, half - 4, height());
    count_->setGeometry(half, 0, width() - half - 4, height());
}

} // namespace kw::lists
