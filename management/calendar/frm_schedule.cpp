/*
 * Shows the calendar and keeps three things in step: the kind boxes, the period with its view, and
 * the array xxschedule that the list is drawn from. A period button or a box changes its part of
 * the state, then the array is built again and refresh_form redraws the screen from it. Array row
 * 1 is no item, so list position 1 belongs to array row 2, and the conversions between list and
 * array depend on that offset. Settings and flags taken over on opening are given back on closing.
 */
#include "management/calendar/frm_schedule.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/messages.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "management/calendar/contact_kinds.h"
#include "management/calendar/frm_xxecmxxx.h"
#include "management/calendar/kind_preference.h"
#include "management/calendar/period_buttons.h"
#include "management/calendar/schedule_items.h"
#include "management/calendar/schedule_period.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace kw::management {

using rt::Value;

namespace {

// The global flags of the kinds. Index i here, in kinds_ and in kContactKinds means the same kind,
// so the three must keep one order.
constexpr const char* kFlags[4] = {"sch1", "sch2", "sch3", "sch4"};

// The column headings over the list, by the character where their column
// of the display text starts.
struct Heading {
    const char* name;
    const char* caption;
    const char* key;
    // Counted from zero: 3 means that three characters of the row stand to the left of the
    // heading.
    int column;
};
constexpr Heading kHeadings[5] = {{"lblDay", "Day", "_SAS0KB95X", 3},
                                  {"lblDate", "Date", "_SAS0KDG9S", 7},
                                  {"lblTime", "Time", "_SAS0KEN9C", 19},
                                  {"lblRegarding", "Regarding", "_SAS0KFP4U", 28},
                                  {"lblCustomer", "Customer", "_SAR0NZK26", 50}};

// A day number of 0 or less means no date and gives a null QDate.
QDate qdate(int32_t jd)
{
    const rt::Ymd d = rt::ymdFromJulian(jd);
    return jd > 0 ? QDate(d.year, d.month, d.day) : QDate();
}

} // namespace

frmSchedule::frmSchedule(QWidget* parent) : frm_640x480(parent)
{
    setObjectName("frmSchedule");
    setCaption(QStringLiteral("Calendar"));
    setCaption_id(QStringLiteral("_SAP0T2IV1"));
}

// Covers a form that is deleted without onDestroy having run; after onDestroy the second call
// finds nothing left to give back.
frmSchedule::~frmSchedule() { giveBackSettings(); }

int frmSchedule::nSchColumns() const { return kScheduleColumns; }
QString frmSchedule::cTitle() const { return rt::toQString(title_); }
QDate frmSchedule::dStartDate() const { return qdate(start_); }
QDate frmSchedule::dEndDate() const { return qdate(end_); }

void frmSchedule::createControls()
{
    auto* column = new QVBoxLayout(this);
    auto* kindRow = new QHBoxLayout;
    for (size_t i = 0; i < kinds_.size(); ++i) {
        const ContactKind& k = kContactKinds[i];
        auto* box = new QCheckBox(classes::mnemonicText(classes::captionByKey(k.listKey, k.checkName)), this);
        box->setObjectName(k.checkObject);
        // The flag has to be set before kindChanged, which stores the preference and builds the
        // array again. Showing the boxes from code blocks this signal, so it runs for real changes
        // only.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            rt::reportingUiErrors([&] {
                core::setGlobal(kFlags[i], Value::logical(on));
                kindChanged();
            });
        });
        kinds_[i] = box;
        kindRow->addWidget(box);
    }
    kindRow->addStretch(1);
    column->addLayout(kindRow);

    titleBox_ = new QLineEdit(this);
    titleBox_->setObjectName("txtShtitle");
    titleBox_->setReadOnly(true);
    titleBox_->setFocusPolicy(Qt::NoFocus);
    titleBox_->setAlignment(Qt::AlignCenter);
    QFont bold = titleBox_->font();
    bold.setBold(true);
    titleBox_->setFont(bold);
    column->addWidget(titleBox_);

    list_ = new QListWidget(this);
    list_->setObjectName(kScheduleList);
    // A fixed-width font is needed: both the columns of the row text and the headings above them
    // are placed by counting characters.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->installEventFilter(this);
    // Qt counts rows from 0 and editRow from 1.
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { rt::reportingUiErrors([&] { editRow(list_->row(item) + 1); }); });

    headings_ = new QWidget(this);
    headings_->setObjectName("cntHeadings");
    for (const Heading& h : kHeadings) {
        auto* label = new QLabel(classes::mnemonicText(classes::captionByKey(h.key, h.caption)), headings_);
        label->setObjectName(h.name);
    }
    // The labels are placed by hand and not by a layout, so the container has no height of its own
    // and would otherwise collapse.
    headings_->setFixedHeight(headings_->fontMetrics().height() + 4);
    column->addWidget(headings_);
    column->addWidget(list_, 1);

    // Four groups of minus, period and plus, then Close.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(10);
    QHBoxLayout* group = nullptr;
    for (size_t i = 0; i < periods_.size(); ++i) {
        // The twelve buttons start a new group at indexes 0, 3, 6 and 9.
        if (i % 3 == 0) {
            group = new QHBoxLayout;
            group->setSpacing(0);
            buttonRow->addLayout(group);
        }
        const PeriodButton& p = kPeriodButtons[i];
        auto* b = new classes::cmd_base(this);
        b->setObjectName(p.name);
        b->setCaption(QString::fromLatin1(p.caption));
        b->setCaption_id(QString::fromLatin1(p.key));
        // Only a button with a caption key is the wide middle one of its group; the steppers
        // beside it are narrow.
        const bool middle = p.key[0] != '\0';
        b->setFixedSize(middle ? 78 : 24, 32);
        const int code = p.code;
        b->setInstanceClick([this, code] { period(code); });
        periods_[i] = b;
        group->addWidget(b);
    }
    buttonRow->addStretch(1);
    auto* close = new classes::cmd_base(this);
    close->setObjectName("cmdClose");
    close->setCaption(QStringLiteral("\\<Close"));
    close->setCaption_id(QStringLiteral("_SAQ0GAK8A"));
    close->setFixedSize(72, 32);
    close->setInstanceClick([this] {
        // The outcome is set before Release, so it is in place once the form has gone.
        classes::setOutcome("oc", 1);
        Release();
    });
    buttonRow->addWidget(close);
    column->addLayout(buttonRow);
}

bool frmSchedule::onInit(std::vector<rt::Value>& args)
{
    // A missing or non-numeric argument counts as 40. The code is checked before the century
    // setting is touched, so a refused opening leaves nothing to restore.
    const int code = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].number()) : 40;
    if (!isPeriodCode(code))
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "There is no calendar period of code " + std::to_string(code) + ".");
    lPressedAll_ = code == 40;
    if (!frm_640x480::onInit(args))
        return false;
    declareScheduleArray();
    core::setmess("_01U0M6B71");
    // The old value and the mark that it was taken are kept together, so giveBackSettings restores
    // it exactly once.
    oldCentury_ = rt::settings().century;
    centuryTaken_ = true;
    rt::settings().century = true;
    rt::Globals& g = core::programRuntime().globals;
    // This must be noted before the preference is restored. Only flags that did not exist yet are
    // released on closing; those of the caller stay.
    for (size_t i = 0; i < flagsMadeHere_.size(); ++i)
        flagsMadeHere_[i] = !g.exists(kFlags[i]);
    restoreKindPreference();
    showKinds();
    // Records which period buttons are enabled before the first refresh can disable them.
    // onRefresh combines this with allOff_, so ticking a box again never enables a button that was
    // disabled at opening.
    for (size_t i = 0; i < periods_.size(); ++i)
        periodRights_[i] = periods_[i]->isEnabled();
    // The order matters: the period gives the dates, schalloff decides whether any kind is ticked,
    // and only then can the items be selected.
    schtimeframe(code);
    schalloff();
    if (!allOff_)
        schmakearray();
    return true;
}

void frmSchedule::onDestroy()
{
    frm_640x480::onDestroy();
    giveBackSettings();
}

void frmSchedule::giveBackSettings()
{
    // The destructor may run when the runtime no longer exists; there is then nothing to write the
    // settings to.
    if (!rt::Runtime::currentOrNull())
        return;
    if (centuryTaken_) {
        rt::settings().century = oldCentury_;
        centuryTaken_ = false;
    }
    if (core::hasProgramRuntime()) {
        rt::Globals& g = core::programRuntime().globals;
        for (size_t i = 0; i < flagsMadeHere_.size(); ++i)
            if (flagsMadeHere_[i])
                g.release(kFlags[i]);
    }
    // Clearing the marks makes a second call harmless, even if flags of the same names have been
    // created since.
    flagsMadeHere_.fill(false);
}

void frmSchedule::schtimeframe(int code)
{
    // The present start goes in and the new one replaces it, so repeated steps move on from the
    // period last shown.
    const SchedulePeriod p = schedulePeriod(code, start_, scheduleToday(), YearDigits::Four);
    start_ = p.start;
    end_ = p.end;
    title_ = p.title;
    if (titleBox_)
        titleBox_->setText(rt::toQString(title_));
}

// Has to run before each decision to call schmakearray, since allOff_ is what the callers test.
// With no box ticked it replaces the array by a message, which a rebuild would overwrite.
void frmSchedule::schalloff()
{
    allOff_ = true;
    for (QCheckBox* box : kinds_)
        if (box->isChecked())
            allOff_ = false;
    if (allOff_)
        reduceScheduleArray(kAllOffText);
}

void frmSchedule::schmakearray()
{
    ItemSelection s;
    for (size_t i = 0; i < kinds_.size(); ++i)
        s.kinds[i] = kinds_[i]->isChecked();
    // The view decides the date test: code 42 takes items from start_ on, code 41 those before it,
    // and code 40 leaves the selection without dates. For any other code all three flags are false
    // and the range start_ to end_ applies.
    if (lPressedAllPlus_) {
        s.dates = ItemSelection::Dates::FromOn;
        s.from = start_;
    } else if (lPressedAllMinus_) {
        s.dates = ItemSelection::Dates::Before;
        s.from = start_;
    } else if (!lPressedAll_) {
        s.dates = ItemSelection::Dates::Between;
        s.from = start_;
        s.to = end_;
    }
    fillScheduleArray(selectScheduleItems(s, ItemLook{YearDigits::Four, false}), kNothingScheduledText);
}

void frmSchedule::period(int code)
{
    lPressedAll_ = code == 40;
    lPressedAllMinus_ = code == 41;
    lPressedAllPlus_ = code == 42;
    schtimeframe(code);
    // With every kind off the message stays in the array; the new period is used once a box is
    // ticked.
    if (!allOff_)
        schmakearray();
    selectRow_ = 0;
    refresh_form();
}

void frmSchedule::kindChanged()
{
    // selectRow_ is left as it is; showRows fits it to the new number of rows.
    storeKindPreference();
    schalloff();
    if (!allOff_)
        schmakearray();
    refresh_form();
}

void frmSchedule::editRow(int position)
{
    const int rows = scheduleRows();
    // One row or none means there is no item to edit. With 5 array rows, position 4 leads to row 5
    // and is accepted, while position 5 would need row 6 and is refused.
    if (rows <= 1 || position < 1 || position + 1 > rows)
        return;
    const Value key = core::programRuntime().globals.array(kScheduleArray).at(position + 1, 3);
    if (!key.isCharacter())
        return;
    // The key is copied because the array is built again after the edit, and the item may then
    // stand in another row or be gone.
    const std::string cm_id = key.text();
    rt::DoFormOptions o;
    o.args = {Value::numeric(position, 0), Value::logical(true)};
    core::programRuntime().forms.doForm(kCalendarItemForm, std::move(o));
    schalloff();
    if (!allOff_)
        schmakearray();
    const int found = scheduleRowOfKey(cm_id);
    // From array row to zero-based list row: array row 5 is list position 4, index 3. An item that
    // has left the period or the ticked kinds gives 0, the first row.
    selectRow_ = found ? found - 2 : 0;
    refresh_form();
}

void frmSchedule::onRefresh()
{
    frm_640x480::onRefresh();
    showKinds();
    for (size_t i = 0; i < periods_.size(); ++i)
        periods_[i]->assignEnabled(!allOff_ && periodRights_[i]);
    titleBox_->setText(rt::toQString(title_));
    placeHeadings();
    showRows();
}

void frmSchedule::showKinds()
{
    const std::array<bool, 4> listed = listedKinds();
    for (size_t i = 0; i < kinds_.size(); ++i) {
        // Without the blocker setChecked would emit toggled, and kindChanged would store the
        // preference and refresh again from within the refresh.
        const QSignalBlocker hold(kinds_[i]);
        kinds_[i]->setChecked(listed[i]);
    }
}

void frmSchedule::showRows()
{
    list_->clear();
    if (scheduleRows() < 1)
        return;
    const rt::ArrayValue& a = core::programRuntime().globals.array(kScheduleArray);
    const Value& first = a.at(1, 1);
    // A text starting with "nothing " in row 1 is a message and no item, so it is shown alone.
    if (first.isCharacter() && QString::fromLatin1(first.text().c_str()).startsWith("nothing ", Qt::CaseInsensitive)) {
        list_->addItem(rt::toQString(first.text()));
    } else {
        for (int r = 1; r <= a.rows(); ++r) {
            const Value& text = a.at(r, 1);
            // Leaving out the blank first row makes list index 0 show array row 2, the offset
            // editRow counts on.
            if (!text.isCharacter() || (r == 1 && QString::fromLatin1(text.text().c_str()).trimmed().isEmpty()))
                continue;
            list_->addItem(rt::toQString(text.text()));
        }
    }
    // Index 7 in a list of 3 becomes 2. The count is tested first because std::clamp is undefined
    // when its upper bound is below its lower one.
    if (list_->count() > 0)
        list_->setCurrentRow(std::clamp(selectRow_, 0, list_->count() - 1));
}

bool frmSchedule::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == list_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentRow() >= 0) {
            rt::reportingUiErrors([&] { editRow(list_->currentRow() + 1); });
            // The key is consumed, so Enter does not also reach the list or a default button.
            return true;
        }
    }
    return frm_640x480::eventFilter(watched, e);
}

void frmSchedule::resizeEvent(QResizeEvent* e)
{
    frm_640x480::resizeEvent(e);
    placeHeadings();
}

void frmSchedule::placeHeadings()
{
    // A resize can arrive before the controls are created.
    if (!headings_ || !list_)
        return;
    const QFontMetrics fm(list_->font());
    // The row text starts inside the list's frame and item margin, so the headings are moved in by
    // the same amount. With characters 8 pixels wide, Date at column 7 stands 56 pixels to the
    // right of that inset.
    const int inset =
        list_->frameWidth() + list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    for (const Heading& h : kHeadings)
        if (auto* label = headings_->findChild<QLabel*>(h.name)) {
            label->adjustSize();
            label->move(inset + fm.horizontalAdvance(QString(h.column, QLatin1Char('0'))), 1);
        }
}

} // namespace kw::management
