/*
 * Lays out the order's contact screen and hands its work to the program xxHsvQel. Contact lines
 * pair an m.ox value for display with an m.or value for editing, apart from the ID line, which is
 * display alone. After the base class has initialised, and again at each button click, the program
 * gets a command word and the form itself. The two pickers go through pickerValues instead, which
 * calls the entry GETADDVALS and lets its answer decide the result.
 */
#include "editions/qel/contact_form/frm_conqel.h"

#include "classes/base_controls/chk_base.h"
#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/cmd_base.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "classes/pickers/picker_screen.h"
#include "core/startup/startup_runtime.h"
#include "editions/qel/hook_library/blank_zero_box.h"
#include "runtime/expr/registry.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"
#include "runtime/value/codepage.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kProgram = "xxHsvQel";

classes::lbl_base* label(QWidget* parent, const char* caption, bool title = false)
{
    auto* l = new classes::lbl_base(parent);
    l->setCaption(QString::fromLatin1(caption));
    if (title) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

frm_conqel::frm_conqel(QWidget* parent) : classes::frm_base(parent)
{
    setObjectName(QStringLiteral("xxconqel"));
    setCaption(QStringLiteral("Order Confirmation Contact"));
    resize(640, 440);
}

void frm_conqel::createControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    int row = 0;
    grid->addWidget(label(this, "CHOOSE A CONTACT", true), row++, 0, 1, 3);

    // Both pickers share this set-up and differ in names, array, captions and command word. The
    // word is kept as a bare pointer in the callback, which outlives this method, so callers must
    // pass string literals.
    const auto picker = [this](const char* name, const char* id, const char* array, const char* caption,
                               const char* title, const char* word) {
        auto* p = new classes::cnt_pick_code_desc_ord(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setProperty("array_id", QString::fromLatin1(id));
        p->setProperty("array_name", QString::fromLatin1(array));
        p->setProperty("codecolumn", 1);
        p->setProperty("descriptioncolumn", 3);
        p->setProperty("make_array_init", true);
        p->setProperty("picklist_title", QString::fromLatin1(title));
        p->lookupButton()->setCaption(QString::fromLatin1(caption));
        p->lookupButton()->setFixedWidth(260);
        p->setAdditionalValues([this, p, word] { return pickerValues(p, word); });
        return p;
    };
    headOffice_ = picker("cntHqContacts", "_3HD0TKEMK", "xxhqconts", "\\<HQ  Contacts", "HQ Contacts", "HQCONTACTS");
    previous_ = picker("cntPrevContacts", "_3HD0YPHJX", "xxpreconts", "\\<Previously Used New or Overridden Contacts",
                       "Previously Used Contacts", "PRECONTACTS");
    grid->addWidget(headOffice_, row++, 0, 1, 3);
    grid->addWidget(previous_, row++, 0, 1, 3);

    // The row is not advanced here, so both headings stand side by side in row 3, over columns 1
    // and 2.
    grid->addWidget(label(this, "HQ CONTACT INFO", true), row, 1);
    grid->addWidget(label(this, "NEW CONTACT OR USER OVERRIDE", true), row++, 2);
    struct Line {
        const char* caption;
        const char* display;
        const char* displaySource;
        const char* edit;
        const char* editSource;
        int width;
    };
    // A line with a null edit name gets no override box, and its width of 0 is then never read.
    // For the others the width is the most characters the user can type, such as 40 for the
    // contact name.
    const Line lines[] = {
        {"Contact ID:", "txtOxCont_ID", "m.oxcont_id", nullptr, nullptr, 0},
        {"Contact:", "txtOxContact", "m.oxcontact", "txtOrContact", "m.orcontact", 40},
        {"Title:", "txtOxConTitle", "m.oxcontitle", "txtOrConTitle", "m.orcontitle", 30},
        {"Phone:", "txtOxConPhone", "m.oxconphone", "txtOrConPhone", "m.orconphone", 20},
        {"Fax:", "txtOxConFax", "m.oxconfax", "txtOrConFax", "m.orconfax", 20},
        {"Email:", "txtOxConEmail", "m.oxconemail", "txtOrConEMail", "m.orconemail", 50},
    };
    for (const Line& l : lines) {
        grid->addWidget(label(this, l.caption), row, 0);
        classes::txt_base* shown = l.edit
                                       ? static_cast<classes::txt_base*>(new classes::txt_gen_display(this, l.display))
                                       : new BlankZeroBox(this, l.display);
        shown->setControlSource(QString::fromLatin1(l.displaySource));
        grid->addWidget(shown, row, 1);
        if (l.edit) {
            auto* edit = new classes::txt_gen_edit(this, l.edit);
            edit->setControlSource(QString::fromLatin1(l.editSource));
            edit->setMaxLength(l.width);
            grid->addWidget(edit, row, 2);
            if (QString::fromLatin1(l.edit) == QStringLiteral("txtOrContact"))
                // The override name is typed in upper case.
                connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                    // Qt sends textEdited for the user's edits but not for setText, so writing the
                    // text back does not start this again. setText moves the cursor to the end,
                    // hence the saved position: typing b after the A of "AC" gives "AbC" with the
                    // cursor at 2, and it is still at 2 in "ABC".
                    const QString upper = text.toUpper();
                    if (upper == text)
                        return;
                    const int at = edit->cursorPosition();
                    edit->setText(upper);
                    edit->setCursorPosition(at);
                });
        }
        ++row;
    }
    const auto check = [this](const char* name, const char* caption, const char* source) {
        auto* c = new classes::chk_base(this, name);
        c->setCaption(QString::fromLatin1(caption));
        c->setMemvarname(QString::fromLatin1(source));
        c->setTruevalue(Value::logical(true));
        c->setFalsevalue(Value::logical(false));
        return c;
    };
    grid->addWidget(check("chkOrNotPrev", "Do Not Use as a 'Previously Entered Contact'", "orNotPrev"), row++, 1, 1, 2);
    grid->addWidget(check("chkOrAddUp", "Customer Service Add or Update Contact", "orAddUp"), row++, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption, const char* word) {
        auto* b = new classes::cmd_base(this, name);
        b->setCaption(QString::fromLatin1(caption));
        b->setMinimumSize(96, 30);
        // The word is captured by value because the click comes long after this lambda's
        // parameters are gone.
        b->setInstanceClick([this, word] { program(word); });
        buttons->addWidget(b);
    };
    buttons->addStretch(1);
    button("cmdSave", "\\<Save", "CONT_SAVE");
    button("cmdClear", "C\\<lear", "CONT_CLEAR");
    button("cmdCancel", "\\<Cancel", "CONT_CANCEL");
    buttons->addStretch(1);
    grid->addLayout(buttons, row, 0, 1, 3);
    // With the buttons in row 12, row 11, the second tick box, takes the spare height, which keeps
    // the buttons at the bottom.
    grid->setRowStretch(row - 1, 1);
}

bool frm_conqel::onInit(std::vector<Value>& args)
{
    if (!classes::frm_base::onInit(args))
        return false;
    // Runs after the base set-up has succeeded; if that fails, the program is never called for
    // this form.
    program("CONT_INIT");
    return true;
}

void frm_conqel::program(const char* word)
{
    core::ProgramRuntime& r = core::programRuntime();
    std::vector<Value> args{Value::character(word), rt::objectValue(this)};
    // The program's answer is dropped, so whatever it decides must reach the screen through the
    // form object passed as the second argument.
    r.registry.call(r.interpreter.evaluator(), kProgram, args);
}

bool frm_conqel::pickerValues(classes::cnt_pick_code_desc_base* picker, const char* word)
{
    if (!classes::screenAdditionalValues(picker))
        return false;
    // A list pointer of 0 means there is no row to take values from: the picker is refreshed and
    // the result is true, without asking the program.
    if (picker->listPointer() == 0) {
        picker->onRefresh();
        return true;
    }
    core::ProgramRuntime& r = core::programRuntime();
    // The entry is looked up by name and called directly, since its answer is needed here, unlike
    // in program(). A missing entry throws instead of passing as a yes.
    const rt::ProcedureFn* entry = r.registry.findIn(kProgram, "GETADDVALS");
    if (!entry)
        rt::throwNotAvailable("The entry GETADDVALS of xxHsvQel");
    std::vector<Value> args{Value::character(word), rt::objectValue(this)};
    rt::ProcedureCall call(r.interpreter.evaluator(), args, {});
    const Value answer = (*entry)(call);
    // Just a logical false refuses. An answer of another type, such as a number 0, counts as true.
    return !answer.isLogical() || answer.logical();
}

} // namespace kw::editions::qel
