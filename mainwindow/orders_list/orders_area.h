#pragma once
// The orders area of the main window: the caption strip (cntordercaption,
// placed as Cntordercaption1, with lblCaption and the hidden lblCount) over
// the orders list (lst_orders, placed as LstOrders).
#include "runtime/ui/form_control.h"

#include <QFrame>

class QLabel;

namespace kw::mainwindow {

class lst_orders;

class cntordercaption : public QFrame, public rt::FormControl {
    Q_OBJECT

public:
    explicit cntordercaption(QWidget* parent = nullptr);

    QLabel* caption() const { return caption_; }
    QLabel* count() const { return count_; }
    // Each label shows only once its caption is no longer its placeholder
    // ("LBLCAPTION", "LBLCOUNT", in any case).
    void onRefresh() override;
    Q_INVOKABLE void Refresh() { onRefresh(); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* caption_;
    QLabel* count_;
};

class cnt_exist_orders : public QFrame, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString carrayid READ carrayid)

public:
    // Height of the caption strip: the bar's title height and one.
    static constexpr int kCaptionHeight = 34;

    explicit cnt_exist_orders(QWidget* parent = nullptr);

    QString carrayid() const;
    cntordercaption* captionStrip() const { return caption_; }
    lst_orders* list() const { return list_; }
    // The strip at the top over the whole width; the list below it, one
    // pixel inside the left, right and bottom borders.
    void layOut();
    void onRefresh() override;
    Q_INVOKABLE void Refresh();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    cntordercaption* caption_;
    lst_orders* list_;
};

} // namespace kw::mainwindow
