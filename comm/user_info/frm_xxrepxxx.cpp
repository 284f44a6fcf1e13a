/*
 * Screen for editing the representative's contact data, which is stored as a single record. The
 * four boxes and the table's fields are tied together by one constant list, and the same index
 * serves for building, filling and saving them. Opening the form selects the table and sets the
 * caption, and building the controls ends with a first fill from the record. After that the table
 * is read again only on Refresh and written only on Save, so edits live in the boxes until then.
 */
#include "comm/user_info/frm_xxrepxxx.h"

#include "classes/base_form/outcome_buttons.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kw::comm {

using rt::Value;

namespace {

struct Box {
    const char* field;
    const char* label;
};
constexpr Box kBoxes[4] = {
    {"rin_phone", "Phone:"}, {"rin_fax", "Fax:"}, {"rin_mobile", "Mobile:"}, {"rin_email", "E-Mail:"}};
// Position of the e-mail entry in kBoxes; it must change if the entries are reordered, or the
// capitals rule moves to another box.
constexpr size_t kEmail = 3;

// Selects the whole content when the box is entered.
class SelectOnEntry : public QObject {
public:
    // The box is also the parent, so Qt deletes the filter together with it.
    explicit SelectOnEntry(QLineEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The selection is queued so that it runs after the current event is done. Selecting at
        // once would be undone on a mouse click, since the press that follows the focus change
        // places the cursor. Returning false lets the box handle the event as usual.
        if (e->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(box_, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }

private:
    QLineEdit* box_;
};

rt::WorkArea& userInfo()
{
    // The area is selected on every call, because other code may have changed the selection since
    // the last one.
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(kUserInfoArea))
        core::xxopen(kUserInfoArea);
    areas.select(kUserInfoArea);
    return areas.at(kUserInfoArea);
}

std::string textOf(const Value& v) { return v.isCharacter() ? rt::trimmed(v.text()) : std::string(); }

} // namespace

frm_xxrepxxx::frm_xxrepxxx(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QString::fromLatin1(kUserInfoForm));
    resize(420, 220);
}

bool frm_xxrepxxx::onLoad()
{
    // When the base form refuses to load, the table is not opened here and the caption is not set.
    if (!frm_inside_screen::onLoad())
        return false;
    userInfo();
    setCaption(rt::toQString("User Information - " + rt::trimmed(core::globalText("vrepname")) + " - " +
                             core::globalText("vrepcpu")));
    return true;
}

void frm_xxrepxxx::createControls()
{
    auto* grid = new QGridLayout(this);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        auto* label = new QLabel(QString::fromLatin1(kBoxes[i].label), this);
        label->setObjectName(QStringLiteral("lbl_%1").arg(QString::fromLatin1(kBoxes[i].field)));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt_%1").arg(QString::fromLatin1(kBoxes[i].field)));
        box->installEventFilter(new SelectOnEntry(box));
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addWidget(box, static_cast<int>(i), 1);
        boxes_[i] = box;
    }
    rt::WorkArea& rin = userInfo();
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const int index = rin.fieldIndex(kBoxes[i].field);
        // The limit comes from the field's own width, so a typed value cannot be longer than its
        // column.
        boxes_[i]->setMaxLength(rin.table().fieldDef(index).width);
    }
    // Letters go into the e-mail box as capitals.
    QLineEdit* email = boxes_[kEmail];
    // Setting the text moves the cursor to the end, so its place is put back: typing b between A
    // and C gives ABC with the cursor still after the B. The signal fires for the user's edits and
    // not for setText, so this handler does not call itself.
    connect(email, &QLineEdit::textEdited, email, [email](const QString& t) {
        const QString upper = t.toUpper();
        if (upper != t) {
            const int at = email->cursorPosition();
            email->setText(upper);
            email->setCursorPosition(at);
        }
    });

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new classes::cmd_src_save(this);
    auto* refresh = new classes::cmd_src_refresh(this);
    auto* cancel = new classes::cmd_oc_cancel(this);
    saveButton->setInstanceClick([this] {
        save();
        Release();
    });
    refresh->setInstanceClick([this] { fill(); });
    cancel->setInstanceClick([this] { Release(); });
    for (classes::cmd_base* b : {static_cast<classes::cmd_base*>(saveButton), static_cast<classes::cmd_base*>(refresh),
                                 static_cast<classes::cmd_base*>(cancel)}) {
        b->setMinimumSize(96, 32);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, static_cast<int>(boxes_.size()), 0, 1, 2);
    grid->setColumnStretch(1, 1);
    fill();
}

void frm_xxrepxxx::fill()
{
    rt::WorkArea& rin = userInfo();
    rin.goTop();
    // With no record yet the boxes are cleared instead of read from the table.
    const bool empty = rin.eof();
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(empty ? QString() : rt::toQString(textOf(rin.value(kBoxes[i].field))));
}

void frm_xxrepxxx::save()
{
    rt::WorkArea& rin = userInfo();
    // The one record is written over in place, so that no moment leaves the
    // table without it; a table holding more is emptied first.
    if (rin.reccount() > 1)
        rin.zap();
    // Emptying the table brings the count to 0, so a table that held several records takes the
    // append path just as a new one does.
    if (rin.reccount() == 0)
        rin.appendBlank();
    else
        rin.go(1);
    // The reused record may carry a deletion mark, which would otherwise stay on the newly saved
    // data.
    rin.setDeleted(false);
    rin.replace("rin_cpu", Value::character(core::globalText("vrepcpu")));
    rin.replace("rin_name", Value::character(core::globalText("vrepname")));
    for (size_t i = 0; i < boxes_.size(); ++i) {
        std::string value = rt::trimmed(rt::fromQString(boxes_[i]->text()));
        // Needed besides the handler on the box: a stored address put there by fill does not pass
        // through it, so small letters could still be in the text.
        if (i == kEmail)
            value = rt::upperAscii(value);
        rin.replace(kBoxes[i].field, Value::character(value));
    }
    // Set on each save, also when no value changed.
    rin.replace("export", Value::logical(true));
    rin.flush();
}

} // namespace kw::comm
