/*
 * Puts the caption strip above the orders list and keeps both fitted to the frame. A resize runs
 * layOut, which places the two children, and the strip then divides its own width between its
 * labels. A refresh goes from the area to the strip and decides which labels are visible.
 */
#include "mainwindow/orders_list/orders_area.h"

#include "core/startup/startup_runtime.h"
#include "mainwindow/orders_list/lst_orders.h"

#include <QLabel>

namespace kw::mainwindow {

cntordercaption::cntordercaption(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cntordercaption"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(214, 223, 247));
    setPalette(p);
    caption_ = new QLabel(QStringLiteral("Summary of Orders"), this);
    caption_->setObjectName(QStringLiteral("lblCaption"));
    QFont f = caption_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    caption_->setFont(f);
    // The text is the placeholder onRefresh looks for, so the label stays hidden until the text
    // changes and a refresh follows.
    count_ = new QLabel(QStringLiteral("lblCount"), this);
    count_->setObjectName(QStringLiteral("lblCount"));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count_->hide();
    if (core::hasProgramRuntime())
        core::setPublic("gcOrderListCaption", rt::Value::character("' '"));
}

void cntordercaption::onRefresh()
{
    caption_->setVisible(caption_->text().trimmed().toUpper() != QLatin1String("LBLCAPTION"));
    count_->setVisible(count_->text().trimmed().toUpper() != QLatin1String("LBLCOUNT"));
}

void cntordercaption::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // At a width of 600 the caption runs from 8 to 400 and the count from 400 to 592.
    caption_->setGeometry(8, 0, width() * 2 / 3 - 8, height());
    count_->setGeometry(width() * 2 / 3, 0, width() / 3 - 8, height());
}

cnt_exist_orders::cnt_exist_orders(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cnt_exist_orders"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    caption_ = new cntordercaption(this);
    caption_->setObjectName(QStringLiteral("Cntordercaption1"));
    list_ = new lst_orders(this);
}

QString cnt_exist_orders::carrayid() const { return QString::fromLatin1(kOrdersListDefinition); }

void cnt_exist_orders::layOut()
{
    caption_->setGeometry(0, 0, width(), kCaptionHeight);
    // A frame of 200 by 100 gives a list of 198 by 65; the lower limit of 0 keeps a small frame
    // from producing negative sizes.
    list_->setGeometry(1, kCaptionHeight, std::max(0, width() - 2), std::max(0, height() - kCaptionHeight - 1));
}

void cnt_exist_orders::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    layOut();
}

void cnt_exist_orders::onRefresh() { caption_->onRefresh(); }

void cnt_exist_orders::Refresh()
{
    onRefresh();
    list_->Refresh();
}

} // namespace kw::mainwindow
