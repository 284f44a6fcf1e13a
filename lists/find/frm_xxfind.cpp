/*
 * Searches the control it is given with the search that fits its kind, and closes after the search
 * whether or not there was a hit. onInit reads the positional arguments; for a Find Again it also
 * moves the form off screen and sets autoclick_, so that the first onActivate runs find() by
 * itself, while a plain Find is centred and waits for the button. The typed text goes into the
 * global gcSearchString, and find() takes its search text from there in both cases. The global xx
 * is saved in onInit and put back in onDestroy, so changes made to it in between do not outlast
 * the dialog.
 */
#include "lists/find/frm_xxfind.h"

#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/list_box.h"
#include "classes/base_controls/plain_controls.h"
#include "classes/base_form/outcome_buttons.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/title.h"
#include "core/utilities/utilities_text.h"
#include "lists/find/find_search.h"
#include "lists/tagging/current_list.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kSearchString = "gcSearchString";
constexpr const char* kSearchPad = "TheSearchString";
constexpr const char* kNotFound = "_02C0TQP76";
constexpr const char* kNotFoundAgain = "_02C0TNXN8";

// A value that is not character counts as no text, and find() then returns without searching.
std::string searchString()
{
    const Value v = core::globalValue(kSearchString);
    return v.isCharacter() ? v.text() : std::string();
}

// A ListBox answers for itself. Another control is a cursor list only when its RowSourceType is
// the number 2; without that property it is taken for an array list.
bool listIsCursor(QObject* list)
{
    if (auto* box = qobject_cast<classes::ListBox*>(list))
        return box->isCursorList();
    if (rt::objectHasProperty(list, "RowSourceType")) {
        const Value t = rt::objectProperty(list, "RowSourceType");
        return t.isNumber() && t.number() == 2;
    }
    return false;
}

// The control's own RowSource goes before the current list's name. The result serves as the array
// name for findAgainElement() or as the alias for findInListCursor().
std::string listSource(QObject* list)
{
    if (rt::objectHasProperty(list, "RowSource")) {
        const Value s = rt::objectProperty(list, "RowSource");
        if (s.isCharacter() && !rt::trimmed(s.text()).empty())
            return rt::trimmed(s.text());
    }
    return currentListName();
}

// The id of the list's definition: array_id of the form holding the list,
// else the current definition's.
std::string definitionOf(QObject* list)
{
    // The walk starts at the parent and takes the nearest character array_id; one of another type
    // is passed over.
    for (QObject* o = list ? list->parent() : nullptr; o; o = o->parent())
        if (rt::objectHasProperty(o, "array_id")) {
            const Value id = rt::objectProperty(o, "array_id");
            if (id.isCharacter())
                return id.text();
        }
    return core::globalText("a_id");
}

} // namespace

frm_xxfind::frm_xxfind(QWidget* parent) : classes::frm_base(parent)
{
    setObjectName(QStringLiteral("frm_xxfind"));
    setCaption(QStringLiteral("Find"));
    setCaption_id(QStringLiteral("_02C0TAE3E"));
    setMovable(true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    setFixedSize(380, 104);
}

void frm_xxfind::createControls()
{
    label_ = new classes::lbl_base(this);
    label_->setObjectName(QStringLiteral("lblSearchString"));
    label_->setCaption(QStringLiteral("Text to \\<search for:"));
    label_->setLabel_id(QStringLiteral("_02C0TD3UJ"));
    label_->setGeometry(12, 14, 240, 18);

    text_ = new classes::cbo_base(this, "cboSearchString");
    text_->setEditable(true);
    // Enter must not add the typed text to the drop-down items, as it stands for the Find button
    // here.
    text_->setInsertPolicy(QComboBox::NoInsert);
    text_->setGeometry(12, 34, 260, 24);
    label_->setBuddy(text_);

    findButton_ = new classes::cmd_base(this, "cmdFind");
    findButton_->setCaption(QStringLiteral("\\<Find"));
    findButton_->setCaption_id(QStringLiteral("_02C0THS1N"));
    findButton_->setGeometry(284, 14, 84, 30);
    findButton_->setInstanceClick([this] { find(); });

    auto* cancel = new classes::cmd_oc_cancel(this);
    cancel->setGeometry(284, 54, 84, 30);
    cancel->setInstanceClick([this] { Release(); });

    connect(text_, &QComboBox::editTextChanged, this,
            [this](const QString& t) { findButton_->assignEnabled(!t.trimmed().isEmpty()); });
    // Return goes through the button's click, so it does nothing while the button is disabled.
    connect(text_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (findButton_->isEnabled())
            findButton_->click();
    });
}

bool frm_xxfind::onInit(std::vector<Value>& args)
{
    if (!classes::frm_base::onInit(args))
        return false;
    // Made only when absent, so that the text of the last search is still there for Find Again.
    if (!core::programRuntime().globals.exists(kSearchString))
        core::setPublic(kSearchString, Value::character(""));
    savedPointer_ = rt::toQString(core::globalText("xx"));
    // A missing argument reads as logical false, which leaves the defaults in place: kind L, start
    // row 1, both flags off, mask 1.
    auto arg = [&args](size_t i) { return i < args.size() ? args[i] : Value::logical(false); };
    searched_ = rt::toQObject(arg(0));
    if (!searched_)
        throw rt::RuntimeError(rt::err::NotAnObject, "The Find dialog needs the list to search.");
    if (arg(1).isCharacter())
        controlType_ = rt::toQString(arg(1).text()).trimmed().toUpper();
    if (arg(2).isNumber())
        startRow_ = static_cast<int>(arg(2).number());
    again_ = arg(3).isLogical() && arg(3).logical();
    noMenu_ = arg(4).isLogical() && arg(4).logical();
    mask_ = arg(5).isCharacter() ? rt::toQString(rt::trimmed(arg(5).text())) : QString();
    if (mask_.isEmpty())
        mask_ = QStringLiteral("1");
    if (again_) {
        placeAt(QPoint(-400, y()));
        autoclick_ = true;
    }
    // Find is there only for a text (its field rights have had their say).
    findButton_->setEnabled(findButton_->isEnabled() && !text_->currentText().trimmed().isEmpty());
    return true;
}

void frm_xxfind::onActivate()
{
    classes::frm_base::onActivate();
    // The base activation may already have released the form.
    if (isReleased())
        return;
    if (startRow_ > 1 && !autoclick_) {
        Release(); // a Find Again activated again after its search
        return;
    }
    // The flag is cleared before the search, because a message box shown by find() can activate
    // the form again and the search must not run twice.
    if (again_ && autoclick_) {
        autoclick_ = false;
        find();
        return;
    }
    // The visible main frame is the area to centre in, else the primary screen. For a frame of
    // 1000 by 700 at 0, 0 the centre is 499, 349, and half of 380 by 104 taken off puts the form
    // at 309, 297.
    QRect area;
    if (QMainWindow* frame = core::desktopFrame(); frame && frame->isVisible())
        area = frame->geometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        placeAt(area.center() - QPoint(width() / 2, height() / 2));
    text_->setFocus(Qt::OtherFocusReason);
}

// The control's class decides first, and the kind passed in counts only for a control of none of
// these classes. onInit has put that argument in upper case, to match the letters find() switches
// on.
char frm_xxfind::controlKind() const
{
    if (qobject_cast<classes::grd_base*>(searched_))
        return 'G';
    if (qobject_cast<rt::ListView*>(searched_))
        return 'V';
    if (qobject_cast<classes::ListBox*>(searched_))
        return 'L';
    return controlType_.isEmpty() ? 'L' : controlType_.at(0).toLatin1();
}

int frm_xxfind::startElement(char kind) const
{
    // Both members are tested because a Find Again can also start at row 1, and must then go on
    // from that row instead of the top.
    if (kind != 'L' || (startRow_ == 1 && !again_))
        return 0; // Find searches from the top, the first row included
    // A cursor list goes on from its current record, so an array element has no meaning for it.
    if (listIsCursor(searched_) && core::globalFlag("intocursor"))
        return 0;
    return findAgainElement(listSource(searched_), startRow_);
}

// After a Find Again from row 1, a list box therefore shows kNotFound, while a grid shows
// kNotFoundAgain.
void frm_xxfind::notFound(bool byKind)
{
    // List boxes tell by the start row, grids and list views by the kind of search.
    const bool first = byKind ? !again_ : startRow_ == 1;
    core::messbox(first ? kNotFound : kNotFoundAgain);
}

void frm_xxfind::find()
{
    if (isReleased())
        return;
    // searched_ is a QPointer, so it turns null when the control is destroyed while the dialog is
    // open.
    if (!searched_)
        throw rt::RuntimeError(rt::err::NotAnObject, "The list to search is gone.");
    const char kind = controlKind();
    // Only a fresh Find stores the typed text; Find Again leaves the global as the last Find set
    // it.
    if (startRow_ == 1 && !again_) {
        const std::string typed = rt::fromQString(text_->currentText());
        setGlobalValue(kSearchString, Value::character(typed));
        if (!rt::trimmed(typed).empty() && !noMenu_)
            rt::menus().definePad(rt::kSystemMenu, kSearchPad, typed);
    }
    // The global keeps the text as typed. This copy is trimmed and put in upper case, as the
    // searches expect.
    const std::string search = upperText(rt::trimmed(searchString()));
    if (search.empty())
        return; // Find stays open for a text
    const int start = startElement(kind);
    bool found = false;
    switch (kind) {
    case 'G': found = findInGrid(static_cast<classes::grd_base*>(searched_.data()), search); break;
    case 'V': found = findInListView(static_cast<rt::ListView*>(searched_.data()), search, startRow_, again_); break;
    default:
        // The control and the intocursor flag must both say cursor; otherwise the array search
        // runs. startElement() makes the same test, and the two have to agree.
        if (listIsCursor(searched_) && core::globalFlag("intocursor"))
            found = findInListCursor(searched_, listSource(searched_), search, again_ || startRow_ != 1);
        else
            found = findInListArray(searched_, definitionOf(searched_), search, rt::fromQString(mask_), start);
        break;
    }
    if (!found)
        notFound(kind != 'L');
    Release();
}

void frm_xxfind::onDestroy()
{
    classes::frm_base::onDestroy();
    // The main frame paints again from here on, even if its updates were switched off while the
    // dialog was open.
    if (QMainWindow* frame = core::desktopFrame())
        frame->setUpdatesEnabled(true);
    // At shutdown the program runtime may be gone before the form, and there is then no global to
    // restore.
    if (core::hasProgramRuntime())
        setGlobalValue("xx", Value::character(rt::fromQString(savedPointer_)));
}

} // namespace kw::lists
