/*
 * Grows and shrinks a stack of pages at its end and finds pages by index or number.
 */
#include "runtime/ui/navbar/navigation_pages.h"

#include "runtime/ui/navbar/navigation_page.h"
#include "runtime/value/error.h"
#include "runtime/value/error_numbers.h"

namespace kw::rt {

NavigationPages::NavigationPages(QWidget* parent) : QStackedWidget(parent) { setObjectName(QStringLiteral("Panes")); }

void NavigationPages::setPageCount(int wanted)
{
    if (wanted < 0)
        throw RuntimeError(err::InvalidArgument, "A page count cannot be negative");
    while (count() > wanted) {
        QWidget* last = widget(count() - 1);
        // removeWidget() only takes the page out of the stack, so it must be deleted separately.
        removeWidget(last);
        delete last;
    }
    while (count() < wanted) {
        auto* p = new NavigationPage(this);
        // count() does not yet include the new page, so the first becomes Page1.
        p->setObjectName(QStringLiteral("Page%1").arg(count() + 1));
        addWidget(p);
    }
}

NavigationPage* NavigationPages::page(int index) const { return qobject_cast<NavigationPage*>(widget(index)); }

QObject* NavigationPages::Pages(int number) const
{
    // Number 0 becomes index -1, which finds no page and throws.
    NavigationPage* p = page(number - 1);
    if (!p)
        throw RuntimeError(err::IndexOutOfBounds, "Index out of bounds: page " + std::to_string(number));
    return p;
}

} // namespace kw::rt
