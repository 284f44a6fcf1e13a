#include "runtime/ui/form_focus.h"

#include "runtime/value/codepage.h"

#include <QWidget>

#include <algorithm>

namespace kw::rt {

namespace {

bool isTabStop(const QWidget* w, const QWidget* form)
{
    return w != form && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(form) &&
           !w->focusProxy();
}

QWidget* findByName(QWidget* root, const QString& name)
{
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

} // namespace

std::vector<QWidget*> tabOrder(QWidget* form)
{
    std::vector<QWidget*> order;
    if (!form)
        return order;
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (form->isAncestorOf(w) && isTabStop(w, form))
            order.push_back(w);
    return order;
}

void makeFirstInTabOrder(QWidget* form, QWidget* first)
{
    std::vector<QWidget*> order = tabOrder(form);
    auto at = std::find(order.begin(), order.end(), first);
    if (at == order.end() || at == order.begin())
        return;
    std::rotate(order.begin(), at, order.end());
    // setTabOrder moves the second widget right after the first. Qt links
    // nothing to a widget without a focus policy, the form included, so the
    // form takes one while `first` is put right after it; linking each pair
    // in turn then lines the other stops up behind `first`.
    const Qt::FocusPolicy policy = form->focusPolicy();
    form->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(form, order.front());
    form->setFocusPolicy(policy);
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

bool setFocusByName(QWidget* form, std::string_view name)
{
    if (!form)
        return false;
    QWidget* w = findByName(form, toQString(name));
    if (!w || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return false;
    w->setFocus(Qt::OtherFocusReason);
    return true;
}

void moveFocus(QWidget* form, int steps)
{
    const std::vector<QWidget*> order = tabOrder(form);
    if (order.empty() || steps == 0)
        return;
    const int n = static_cast<int>(order.size());
    for (int done = 0; done < std::abs(steps); ++done) {
        QWidget* focused = form->focusWidget();
        auto at = std::find(order.begin(), order.end(), focused);
        int index = at == order.end() ? (steps > 0 ? -1 : 0) : static_cast<int>(at - order.begin());
        index = ((index + (steps > 0 ? 1 : -1)) % n + n) % n;
        order[static_cast<size_t>(index)]->setFocus(steps > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (form->focusWidget() == focused)
            return; // refused to leave
    }
}

} // namespace kw::rt
