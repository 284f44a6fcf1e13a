/*
 * Asks for a name to save a list under and shows the lists already saved. onInit opens the array
 * definition and fills the widget, onActivate puts the caller's name in the box, and save() lets
 * saveListStep choose between asking again, confirming an overwrite and closing. save() and
 * cancel() set src and listname_ before Release(), and onUnload answers listname_. The widget and
 * savedNames() must keep the same row order, since one index serves both.
 */
#include "orders/list_dialogs/frm_lsv.h"

#include "classes/base_form/cmd_base.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "lists/tagging/current_list.h"
#include "orders/list_dialogs/save_list_check.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kw::orders {

using rt::Value;

namespace {

std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string{}; }

// Exclamation; Yes/No with question icon and No as default.
constexpr int kExclamation = 48;
constexpr int kYesNoQuestionNoDefault = 4 + 32 + 256;

} // namespace

frm_lsv::frm_lsv(QWidget* parent) : frm_base(parent)
{
    setObjectName("Frm_lsv");
    setCaption("Save");
    setKeyDiscipline(true);
    resize(360, 320);
}

void frm_lsv::createControls()
{
    auto* layout = new QVBoxLayout(this);
    prompt_ = new QLabel(this);
    prompt_->setObjectName("lblPrompt");
    layout->addWidget(prompt_);
    lists_ = new QListWidget(this);
    lists_->setObjectName("lstLists");
    layout->addWidget(lists_, 1);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Save &As:", this);
    label->setObjectName("lblSaveAs");
    saveAs_ = new QLineEdit(this);
    saveAs_->setObjectName("txtSaveAs");
    label->setBuddy(saveAs_);
    row->addWidget(label);
    row->addWidget(saveAs_, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* saveButton = new classes::cmd_base(this);
    saveButton->setObjectName("cmdSave");
    saveButton->setCaption("\\<Save");
    saveButton->setInstanceClick([this] { save(); });
    auto* cancelButton = new classes::cmd_base(this);
    cancelButton->setObjectName("cmdCancel");
    cancelButton->setCaption("\\<Cancel");
    cancelButton->setInstanceClick([this] { cancel(); });
    for (auto* b : {saveButton, cancelButton}) {
        b->setFixedSize(96, 30);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // The name is kept in upper case and trimmed as it is typed.
    connect(saveAs_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText puts the cursor at the end, so its place is kept and restored; otherwise it
        // would jump while typing in the middle of a name. setText does not emit textEdited, so
        // this handler does not call itself.
        const int at = saveAs_->cursorPosition();
        saveAs_->setText(t.toUpper());
        saveAs_->setCursorPosition(at);
    });
    connect(saveAs_, &QLineEdit::returnPressed, this, [this] { save(); });
    // The list shows column 1, but the box takes column 2 of the same row. Row -1, meaning no
    // current row, leaves the box as it is.
    connect(lists_, &QListWidget::currentRowChanged, this, [this](int r) {
        const std::vector<std::string> names = savedNames();
        if (r >= 0 && r < static_cast<int>(names.size()))
            saveAs_->setText(rt::toQString(rt::trimmed(names[static_cast<size_t>(r)])));
    });
}

bool frm_lsv::onInit(std::vector<rt::Value>& args)
{
    if (!frm_base::onInit(args))
        return false;
    cname_ = args.size() > 0 ? rt::trimmed(textOf(args[0])) : std::string{};
    // A missing, blank or non-character argument keeps the default given in the header.
    if (args.size() > 1 && !rt::trimmed(textOf(args[1])).empty())
        arrayId_ = rt::trimmed(textOf(args[1]));
    if (args.size() > 2 && !rt::trimmed(textOf(args[2])).empty())
        ccaption_ = rt::trimmed(textOf(args[2]));
    // openarray comes first because the array name, prompt and count read below belong to the list
    // it makes current.
    lists::callRoutine("openarray", {Value::character(arrayId_)});
    arrayName_ = lists::currentListName();
    setCaption(rt::toQString("Save " + ccaption_));
    prompt_->setText(rt::toQString(rt::trimmed(lists::globalName("arr_prompt"))));
    const int count = lists::globalWhole(lists::currentCountName());
    if (count > 0 && !arrayName_.empty()) {
        rt::ArrayValue& a = lists::listArray(arrayName_);
        // Array rows count from 1 and widget rows from 0. Both limits apply, so a count larger
        // than the array does not read past its last row.
        for (int r = 1; r <= count && r <= a.rows(); ++r)
            lists_->addItem(rt::toQString(rt::trimmed(textOf(lists::arrayCell(a, r, 1)))));
    }
    return true;
}

void frm_lsv::onActivate()
{
    frm_base::onActivate();
    // Signals are blocked so that setCurrentRow does not run the handler that would replace the
    // text in the box.
    const QSignalBlocker quiet(lists_);
    saveAs_->setText(rt::toQString(cname_));
    lists_->setCurrentRow(-1);
    if (!cname_.empty()) {
        const std::vector<std::string> names = savedNames();
        for (size_t r = 0; r < names.size(); ++r)
            if (rt::trimmed(names[r]) == cname_) {
                lists_->setCurrentRow(static_cast<int>(r));
                break;
            }
    }
    saveAs_->selectAll();
}

std::vector<std::string> frm_lsv::savedNames() const
{
    std::vector<std::string> names;
    const int count = lists::globalWhole(lists::currentCountName());
    if (count <= 0 || arrayName_.empty())
        return names;
    rt::ArrayValue& a = lists::listArray(arrayName_);
    // An array without a second column gives empty names instead of fewer entries, which keeps the
    // row numbers in step with the widget.
    for (int r = 1; r <= count && r <= a.rows(); ++r)
        names.push_back(a.cols() >= 2 ? textOf(lists::arrayCell(a, r, 2)) : std::string{});
    return names;
}

void frm_lsv::save()
{
    // A name put in the box by setText has not passed through the textEdited handler, so case and
    // outer blanks are settled here.
    const std::string typed = rt::trimmed(rt::fromQString(saveAs_->text().toUpper()));
    const std::string title = "Save " + ccaption_;
    switch (saveListStep(typed, cname_, savedNames())) {
    case SaveListStep::AskForName:
        rt::ui().messageBox("Please Enter a List Name.", kExclamation, title);
        saveAs_->setFocus();
        return;
    case SaveListStep::AskOverwrite:
        // Any answer but Yes leaves the dialog open with the typed name still in the box.
        if (rt::ui().messageBox(typed + " already exists. Overwrite?", kYesNoQuestionNoDefault, title) !=
            rt::answer::Yes)
            return;
        break;
    case SaveListStep::Save:
        break;
    }
    core::setGlobal("src", Value::numeric(1, 0));
    listname_ = typed;
    Release();
}

void frm_lsv::cancel()
{
    core::setGlobal("src", Value::numeric(3, 0));
    listname_.clear();
    Release();
}

rt::Value frm_lsv::onUnload()
{
    frm_base::onUnload();
    return Value::character(listname_);
}

} // namespace kw::orders
