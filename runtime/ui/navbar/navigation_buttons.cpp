/*
 * Makes and places the two rows of page buttons, large ones stacked in the panel and small ones in
 * the overflow strip. Both classes hold a button for each page and merely show or hide them, so
 * moving a page between panel and strip creates no buttons. The owner calls rebuild first, then
 * showButtons and showFrom with the same number, so that a page appears in one of the two. Clicks
 * leave as page numbers from 1, while indexes inside are 0-based; the checked state changes for
 * good only through setSelected.
 */
#include "runtime/ui/navbar/navigation_buttons.h"

#include "runtime/ui/navbar/navigation_page.h"

#include <QEvent>
#include <QMenu>
#include <QToolButton>

namespace kw::rt {

namespace {

// Must agree with the button height the bar's layout reckons with, or the panel would cut a button
// or leave a gap.
constexpr int kButtonHeight = 32;
constexpr int kSmallWidth = 26;
constexpr int kMenuWidth = 18;

const char* const kButtonStyle =
    "QToolButton { border: none; border-top: 1px solid #6f8fbf; text-align: left; padding-left: 6px;"
    " font-weight: bold; color: #15428b;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3efff, stop:1 #afd2ff); }"
    "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffcdb, stop:1 #ffe793); }"
    "QToolButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffd98c, stop:1 #ffac42); }";

// "&" would mark an access key on a button.
QString buttonText(const QString& caption)
{
    // Doubled, "A & B" is handed over as "A && B" and appears with a single ampersand.
    QString t = caption;
    return t.replace('&', QStringLiteral("&&"));
}

QToolButton* makeButton(QWidget* parent, const QString& name, int index)
{
    auto* b = new QToolButton(parent);
    // Object names count from 1: index 0 with "Button" gives "Button1".
    b->setObjectName(name + QString::number(index + 1));
    b->setCheckable(true);
    b->setAutoRaise(true);
    // A click leaves the keyboard focus with the control that has it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(kButtonStyle);
    return b;
}

} // namespace

NavigationButtonPanel::NavigationButtonPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel"));
}

void NavigationButtonPanel::rebuild(const std::vector<NavigationPage*>& pages)
{
    // Deleting a button also drops its connections, so a later change of a page can't reach a
    // button that is gone.
    for (QToolButton* b : buttons_)
        delete b;
    buttons_.clear();
    for (size_t i = 0; i < pages.size(); ++i) {
        NavigationPage* page = pages[i];
        QToolButton* b = makeButton(this, QStringLiteral("Button"), static_cast<int>(i));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(24, 24));
        const auto show = [b, page] {
            b->setText(buttonText(page->caption()));
            b->setIcon(page->largeIcon());
        };
        show();
        // With the button as context and the page as sender, the connection ends when either is
        // destroyed; the captured pointers are not used after that.
        connect(page, &NavigationPage::changed, b, show);
        connect(b, &QToolButton::clicked, this, [this, i] { emit clicked(static_cast<int>(i) + 1); });
        buttons_.push_back(b);
    }
    // Clamps the former count to the new buttons, 5 becoming 3 when three pages are left, and
    // shows them: children added to a visible parent start hidden.
    showButtons(shown_);
}

void NavigationButtonPanel::showButtons(int count)
{
    shown_ = std::clamp(count, 0, static_cast<int>(buttons_.size()));
    place();
}

void NavigationButtonPanel::place()
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        QToolButton* b = buttons_[i];
        const int top = static_cast<int>(i) * kButtonHeight;
        // Button 2 sits at 64. Hidden buttons are placed as well, so showing more of them needs no
        // other step.
        b->setGeometry(0, top, width(), kButtonHeight);
        b->setVisible(static_cast<int>(i) < shown_);
    }
}

void NavigationButtonPanel::setSelected(int index)
{
    // Hidden buttons are set too, so one that appears later already has the right state. An index
    // of -1 unchecks them all. setChecked does not emit clicked, so this can't loop back into a
    // selection.
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(static_cast<int>(i) == index);
}

QToolButton* NavigationButtonPanel::button(int index) const
{
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(index)] : nullptr;
}

void NavigationButtonPanel::resizeEvent(QResizeEvent*) { place(); }

NavigationOverflow::NavigationOverflow(QWidget* parent)
    : QWidget(parent), menuButton_(new QToolButton(this)), menu_(new QMenu(this))
{
    setObjectName(QStringLiteral("OverflowPanel"));
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Qt writes the "::" of a namespace as "--" in a type selector. Naming the class keeps the
    // rule off the buttons inside.
    setStyleSheet(QStringLiteral("kw--rt--NavigationOverflow { background: qlineargradient(x1:0, y1:0, x2:0, "
                                 "y2:1, stop:0 #e3efff, stop:1 #afd2ff); border-top: 1px solid #6f8fbf; }"));
    menuButton_->setObjectName(QStringLiteral("MenuButton"));
    menuButton_->setArrowType(Qt::DownArrow);
    menuButton_->setAutoRaise(true);
    menuButton_->setFocusPolicy(Qt::NoFocus);
    // Pressing the button opens the menu at once.
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setMenu(menu_);
    // Lets place() run again when the menu button is shown or hidden, since that changes the room
    // for small buttons.
    menuButton_->installEventFilter(this);
}

void NavigationOverflow::rebuild(const std::vector<NavigationPage*>& pages)
{
    for (QToolButton* b : buttons_)
        delete b;
    buttons_.clear();
    // Kept because showFrom fills the menu from the pages long after this call; the pointers turn
    // null when a page is destroyed.
    pages_.assign(pages.begin(), pages.end());
    for (size_t i = 0; i < pages.size(); ++i) {
        NavigationPage* page = pages[i];
        QToolButton* b = makeButton(this, QStringLiteral("SmallButton"), static_cast<int>(i));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(16, 16));
        const auto show = [b, page] {
            // The button shows only its icon, so the caption goes into the tool tip, where an
            // ampersand needs no doubling.
            b->setToolTip(page->caption());
            b->setIcon(page->smallIcon());
        };
        show();
        connect(page, &NavigationPage::changed, b, show);
        connect(b, &QToolButton::clicked, this, [this, i] { emit clicked(static_cast<int>(i) + 1); });
        buttons_.push_back(b);
    }
    showFrom(first_);
}

void NavigationOverflow::showFrom(int first)
{
    first_ = std::clamp(first, 0, static_cast<int>(buttons_.size()));
    // The menu owns its actions, so clearing deletes the old entries along with their connections.
    menu_->clear();
    for (size_t i = static_cast<size_t>(first_); i < pages_.size(); ++i) {
        // Skipped without renumbering: i stays the page's index, so the remaining entries still
        // report the right number.
        if (!pages_[i])
            continue;
        QAction* a = menu_->addAction(pages_[i]->smallIcon(), pages_[i]->caption());
        connect(a, &QAction::triggered, this, [this, i] { emit clicked(static_cast<int>(i) + 1); });
    }
    place();
}

void NavigationOverflow::place()
{
    // Asks whether the button would show if the strip did, so the answer holds before the strip
    // itself is on screen.
    const bool menu = menuButton_->isVisibleTo(this);
    const int h = height();
    int right = width();
    if (menu) {
        right -= kMenuWidth;
        menuButton_->setGeometry(right, 0, kMenuWidth, h);
    }
    // Right-aligned, in page order; the pages that find no room are still
    // in the menu.
    const int room = std::max(right / kSmallWidth, 0);
    const int wanted = static_cast<int>(buttons_.size()) - first_;
    const int shown = std::min(room, wanted);
    // At width 200 with the menu button, right is 182 and there is room for 7. With 5 pages and
    // first_ 2, 3 are wanted, so they start at 182 - 78 = 104, then 130 and 156.
    int left = right - shown * kSmallWidth;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Position within the strip; negative for pages that have their large button in the panel.
        const int k = static_cast<int>(i) - first_;
        const bool visible = k >= 0 && k < shown;
        buttons_[i]->setVisible(visible);
        if (visible) {
            buttons_[i]->setGeometry(left, 0, kSmallWidth, h);
            left += kSmallWidth;
        }
    }
}

void NavigationOverflow::setSelected(int index)
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(static_cast<int>(i) == index);
}

QToolButton* NavigationOverflow::button(int index) const
{
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(index)] : nullptr;
}

bool NavigationOverflow::eventFilter(QObject* watched, QEvent* e)
{
    // These events tell of the button's own showing or hiding, even while the strip is not
    // visible. place() leaves that state alone, so it doesn't trigger itself.
    if (watched == menuButton_ && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        place();
    return QWidget::eventFilter(watched, e);
}

// The width decides both how many small buttons fit and where the right-aligned row begins.
void NavigationOverflow::resizeEvent(QResizeEvent*) { place(); }

} // namespace kw::rt
