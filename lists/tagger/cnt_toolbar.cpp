/*
 * Builds a row of buttons, count boxes and a search box, then places them by hand from left to
 * right according to their current widths. The constructor makes the members and runs a first
 * layout. Once captions and hidden members are settled, resize_tbr widens narrow OK buttons and
 * runs the layout again. The two count boxes double as storage: onRefresh parses their text back
 * into numbers and combines them with flags read by name from the parent object. The texts must
 * therefore be set before onRefresh runs.
 */
#include "lists/tagger/cnt_toolbar.h"

#include "classes/second_base/cnt_sherlock.h"
#include "classes/second_base/container_buttons.h"
#include "classes/second_base/themed_controls.h"
#include "runtime/os/paths.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"

#include <QIcon>
#include <QSizePolicy>

namespace kw::lists {

using namespace classes::xxbase;

namespace {

void setCaption(QPushButton* b, const char* caption) { b->setText(cnt_toolbar::buttonText(caption)); }

// Whether a member shows with the toolbar: the host hides members before
// the form is shown, so only an explicit hide counts.
bool showing(const QWidget* w)
{
    // Qt marks a widget hidden from creation until its window shows, so the hidden state alone
    // would make the constructor's layout treat new members as absent. The second attribute is set
    // by a deliberate show or hide call.
    return !(w->testAttribute(Qt::WA_WState_Hidden) && w->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// Width of a member when it shows, else nothing.
int room(const QWidget* w) { return showing(w) ? w->width() + cnt_toolbar::kGap : 0; }

// A picture of the installation's images folder; a missing one leaves the
// button with its caption only.
QIcon installedPicture(const char* file)
{
    // The lookup result is optional, and a null QIcon is how Qt expresses a button without a
    // picture.
    const auto native = rt::resolveExisting(file);
    return native ? QIcon(QString::fromStdString(*native)) : QIcon();
}

// toInt gives 0 for empty or non-numeric text, so a box that has not been filled yet counts as
// zero.
int count(const txt_base* t) { return t->text().trimmed().toInt(); }

} // namespace

QString cnt_toolbar::buttonText(std::string_view caption)
{
    // "\<" marks the access key; any other "&" shows as typed.
    QString text = rt::toQString(caption);
    // Doubling has to come first. "A&B \<OK" becomes "A&&B \<OK" and then "A&&B &OK"; in the other
    // order the access-key mark would itself be doubled and show as a plain ampersand.
    text.replace(QStringLiteral("&"), QStringLiteral("&&"));
    text.replace(QStringLiteral("\\<"), QStringLiteral("&"));
    return text;
}

cnt_toolbar::cnt_toolbar(QWidget* parent) : cnt_base(parent, "cnt_toolbar")
{
    setFrameShape(QFrame::NoFrame);
    for (int n = 1; n <= 4; ++n) {
        auto* b = new cmd_ok(this);
        b->setObjectName(QStringLiteral("Tbr_btn_ok%1").arg(n));
        // Numbers run from 1 to 4 here, while ok_ is indexed from 0, hence the n - 1 below.
        b->setProperty("buttonnumber", n);
        if (n == 1) {
            setCaption(b, "  \\<OK");
        } else {
            b->setText(QString());
            // The explicit hide is what makes showing() answer false, so buttons 2 to 4 take no
            // room until the host shows them.
            b->hide();
            b->setEnabled(false);
        }
        b->adjustSize();
        ok_[static_cast<size_t>(n - 1)] = b;
    }
    cancel_ = new cmd_cancel(this);
    cancel_->setObjectName(QStringLiteral("Tbr_btn_cancel1"));
    setCaption(cancel_, "  \\<Cancel");
    cancel_->adjustSize();

    tally_ = new txt_base(this);
    tally_->setObjectName(QStringLiteral("txt_tally"));
    tally_->setEnabled(false);
    tally_->setFixedWidth(50);

    checkAll_ = new cmd_checkall(this);
    checkAll_->setObjectName(QStringLiteral("Tbr_btn_checkall1"));
    checkAll_->setIcon(installedPicture("images\\_check.bmp"));
    checkAll_->adjustSize();

    checked_ = new txt_base(this);
    checked_->setObjectName(QStringLiteral("txt_checked"));
    checked_->setEnabled(false);
    checked_->setFixedWidth(50);

    uncheckAll_ = new cmd_uncheckall(this);
    uncheckAll_->setObjectName(QStringLiteral("Tbr_btn_uncheckall1"));
    uncheckAll_->setIcon(installedPicture("images\\_nocheck.bmp"));
    uncheckAll_->adjustSize();

    sherlock_ = new cnt_sherlock(this);
    sherlock_->setObjectName(QStringLiteral("Cnt_sherlock1"));
    sherlock_->adjustSize();
    // Laid out as created; the host lays it out again once its captions are set.
    place();
}

void cnt_toolbar::resize_tbr()
{
    // Hidden buttons are widened too, which is harmless to the layout because room() gives 0 for
    // them. A button of 55 or more keeps its width.
    for (cmd_ok* b : ok_)
        if (b->width() < kMinOkWidth)
            b->setFixedWidth(kMinOkWidth);
    place();
}

void cnt_toolbar::place()
{
    cmd_ok* ok1 = ok_[0];
    const int ok1Room = showing(ok1) ? kGap : 0;
    // Button 1 stays at the left edge.
    int x = ok1->width() + ok1Room;
    ok_[1]->move(x, ok_[1]->y());
    x += room(ok_[1]);
    ok_[2]->move(x, ok_[2]->y());
    x += room(ok_[2]);
    ok_[3]->move(x, ok_[3]->y());
    x += room(ok_[3]);
    cancel_->move(x, cancel_->y());

    // From here each position builds on the member just moved, so the order of the moves matters.
    // Only x changes; y stays as it was.
    const int tallyX = cancel_->x() + cancel_->width() + kGap;
    tally_->move(tallyX, tally_->y());
    checkAll_->move(tally_->x() + tally_->width() + kGap, checkAll_->y());
    checked_->move(checkAll_->x() + checkAll_->width() + kGap, checked_->y());
    uncheckAll_->move(checked_->x() + checked_->width() + kGap, uncheckAll_->y());

    // In pick mode the three tagging members are hidden and take no room.
    const int tagging = room(checkAll_) + room(checked_) + room(uncheckAll_);
    // With the tally at 200 and 50 wide, and tagging members of 30, 50 and 30, tagging is 125 and
    // the search box starts at 380. With those three hidden it starts at 255.
    sherlock_->move(tally_->x() + tally_->width() + tagging + kGap, sherlock_->y());

    // This sum equals the right edge of the search box: the two separate gaps are the one before
    // the tally and the one before the search box. A change to a position above needs the same
    // change here.
    const int width = ok1->width() + ok1Room + room(ok_[1]) + room(ok_[2]) + room(ok_[3]) + cancel_->width() +
                      tally_->width() + kGap + tagging + sherlock_->width() + kGap;
    int height = 0;
    // Hidden children are included in the search, so the height does not shrink when members are
    // hidden.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        height = std::max(height, w->y() + w->height());
    resize(width, height);
}

bool cnt_toolbar::hostFlag(const char* name) const
{
    // The flags live on the direct parent, so the toolbar has to be a child of the object that
    // carries them. No parent, no such property or a value that is not logical all read as false.
    const QObject* host = parent();
    if (!host || !rt::objectHasProperty(host, name))
        return false;
    const rt::Value v = rt::objectProperty(host, name);
    return v.isLogical() && v.logical();
}

bool cnt_toolbar::enabledFlag(int n) const
{
    switch (n) {
    case 2: return enabledOk2_;
    case 3: return enabledOk3_;
    case 4: return enabledOk4_;
    default: return true; // button 1 has no flag in its rule
    }
}

void cnt_toolbar::onRefresh()
{
    // Both numbers are taken once, so the four buttons and the three members below are judged on
    // the same counts.
    const int items = count(tally_);
    const int chosen = count(checked_);
    for (int n = 1; n <= 4; ++n) {
        const QByteArray noItems = "disablenoitems_ok" + QByteArray::number(n);
        const QByteArray noneChecked = "disablenonechecked_ok" + QByteArray::number(n);
        // Any one reason switches the button off. With 12 items, none checked and
        // disablenonechecked_ok1 set, button 1 is disabled; the first check enables it at the next
        // refresh.
        const bool off = !enabledFlag(n) || (hostFlag(noItems.constData()) && items == 0) ||
                         (hostFlag(noneChecked.constData()) && chosen == 0);
        ok_[static_cast<size_t>(n - 1)]->setEnabled(!off);
    }
    checkAll_->setEnabled(items > 0);
    uncheckAll_->setEnabled(chosen > 0);
    sherlock_->setEnabled(items > 0);
    cancel_->setEnabled(true);
}

} // namespace kw::lists
