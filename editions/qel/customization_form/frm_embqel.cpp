/*
 * Lays out the customization screen, binds its inputs to fields of the working row and leaves the
 * decisions to two programs, one for actions and one for enabling. Each control that can be
 * switched is entered in enableKeys_ with a key while it is created, and every refresh asks the
 * enabling program about each key in turn. The tape number also travels through a public global,
 * which is set before the placement list needs it and released when the form unloads. An action
 * therefore goes from a button to the program with the form as an argument, and the screen catches
 * up at the next refresh.
 */
#include "editions/qel/customization_form/frm_embqel.h"

#include "classes/base_controls/lbl_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/cmd_base.h"
#include "classes/base_form/outcome_buttons.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "core/startup/startup_runtime.h"
#include "editions/qel/hook_library/blank_zero_box.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/expr/registry.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kSaveProgram = "xxEsvQel";
constexpr const char* kEnableFunction = "xxEsrQel";
constexpr const char* kTapeGlobal = "gcMyTapeTxnumber";

// A personalization line: stored without leading or trailing blanks, in
// the case typed.
class TextLine : public classes::txt_gen_edit {
public:
    TextLine(QWidget* parent, const char* name) : txt_gen_edit(parent, name) {}
    // Trims before the base check, so the base validates the text that will be kept. Only the ends
    // are cut: "  Go  Team " becomes "Go  Team", with the inner blanks intact. The text is set
    // only if it changed.
    bool onValid() override
    {
        const QString kept = text().trimmed();
        if (kept != text())
            setText(kept);
        return txt_gen_edit::onValid();
    }
};

} // namespace

frm_embqel::frm_embqel(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("frm_embqel"));
    setCaption(QStringLiteral("Customization Specifications"));
    setMovable(true);
    resize(640, 420);
}

bool frm_embqel::onLoad()
{
    // Starts blank on every opening, so that a tape number from an earlier use can't reach the
    // placement list.
    core::setPublic(kTapeGlobal, Value::character(""));
    return frm_inside_screen::onLoad();
}

// Gives an empty text while the tape box hasn't been created yet, so callers needn't check for it.
QString frm_embqel::tapeNumberShown() const { return tape_ ? tape_->text().trimmed() : QString(); }

// Rows are handed out by one running counter, so the order of the blocks below is the order on
// screen. Moving a block moves its rows, and the picture and the bottom buttons follow.
void frm_embqel::createControls()
{
    auto* grid = new QGridLayout(this);
    int row = 0;
    const auto heading = [&](const char* text) {
        auto* l = new classes::lbl_base(this);
        l->setCaption(QString::fromLatin1(text));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        grid->addWidget(l, row++, 0, 1, 4);
    };
    const auto label = [&](const char* text, int r, int c) {
        auto* l = new classes::lbl_base(this);
        l->setCaption(QString::fromLatin1(text));
        grid->addWidget(l, r, c);
    };
    // Creates the button and registers its enable key in one step. A button made without this
    // helper must be added to enableKeys_ by hand, or refreshes will leave its enabled state
    // alone.
    const auto button = [&](const char* name, const char* caption, const char* key) {
        auto* b = new classes::cmd_base(this, name);
        b->setCaption(QString::fromLatin1(caption));
        enableKeys_.emplace_back(b, key);
        return b;
    };

    heading("CHOOSE TAPE");
    label("Tape:", row, 0);
    tape_ = new BlankZeroBox(this, "TxtTapeNumber");
    tape_->setControlSource(QStringLiteral("itt.emb_tp1"));
    grid->addWidget(tape_, row++, 1);
    // The three arrays are read with the same index and must keep the same order. Index 1, for
    // instance, joins CmdNew, the caption Generic, the word GENERIC for ChooseTape and the key
    // GENERICBUTTON for the enabling program. The word and the key may differ, as they do here.
    const std::pair<const char*, const char*> tapes[] = {{"CmdAll", "ALL"}, {"CmdNew", "GENERIC"},
                                                         {"cmdCustomer", "CUSTOMER"}, {"cmdPrevTapes", "PREVIOUS"}};
    const char* captions[] = {"\\<All", "\\<Generic", "Custo\\<mer", "Select \\<Tapes used Previously for this Customer"};
    const char* keys[] = {"ALL", "GENERICBUTTON", "CUSTOMER", "PREVIOUS"};
    for (int i = 0; i < 4; ++i) {
        auto* b = button(tapes[i].first, captions[i], keys[i]);
        const QString word = QString::fromLatin1(tapes[i].second);
        // The word is captured by value because the click comes long after the loop has ended.
        b->setInstanceClick([this, word] { choosetape(word); });
        grid->addWidget(b, row, i);
    }
    ++row;

    heading("PERSONALIZATION");
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "txtKeyboard" + std::to_string(i);
        label(("Line " + std::to_string(i) + ":").c_str(), row, 0);
        auto* line = new TextLine(this, name.c_str());
        line->setControlSource(QString::fromStdString("itt.emb1_kb" + std::to_string(i)));
        // enableKeys_ stores bare pointers, so the keys must be literals that outlive the form. A
        // key assembled in a local string, like the name above, would dangle once the loop pass
        // ends.
        enableKeys_.emplace_back(line, i == 1 ? "KB1" : i == 2 ? "KB2" : "KB3");
        grid->addWidget(line, row++, 1, 1, 3);
    }

    heading("PLACEMENT & COLOR");
    // The placement list is built for the tape shown.
    core::setPublic(kTapeGlobal, Value::character(rt::fromQString(tapeNumberShown())));
    // Both pickers share this setup and differ in list, captions, bound field and enable key. Each
    // takes a full row of its own.
    const auto picker = [&](const char* name, const char* listId, const char* title, const char* caption,
                            const char* source, const char* key) {
        auto* p = new classes::cnt_pick_code_desc_ord(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setProperty("array_id", listId);
        p->setProperty("picklist_title", title);
        p->setProperty("mustfillin", true);
        p->setProperty("make_array_init", true);
        p->setProperty("make_array_gotfocus", true);
        p->setCodeSource(QString::fromLatin1(source));
        p->lookupButton()->setCaption(QString::fromLatin1(caption));
        p->lookupButton()->setMinimumWidth(140);
        enableKeys_.emplace_back(p, key);
        grid->addWidget(p, row++, 0, 1, 4);
        return p;
    };
    placement_ = picker("cnt_Placement", "_3DY0MNSQ3", "Placement Codes", "\\<Placement", "itt.emb_pc1", "PLACEMENT");
    // Set before the colour direction picker is created, so that the global exists by the time its
    // list may be built.
    core::setPublic("gnMyTapeColorCard", Value::numeric(0, 0));
    colorDir_ = picker("cnt_ColorDir", "_3DY0MNSSA", "Color Direction", "Color \\<Direction", "itt.emb_cd1", "COLORDIR");
    // Before the placement list is built again on entry, the tape shown.
    placement_->codeBox()->installEventFilter(this);

    heading("TAPE INFORMATION");
    label("Measured in Inches:", row++, 0);
    label("Width:", row, 0);
    grid->addWidget(new BlankZeroBox(this, "txtWidth"), row, 1);
    label("Height:", row, 2);
    grid->addWidget(new BlankZeroBox(this, "txtHeight"), row++, 3);
    label("Measured in mm:", row++, 0);
    label("Width:", row, 0);
    grid->addWidget(new BlankZeroBox(this, "txtWidthMM"), row, 1);
    label("Height:", row, 2);
    grid->addWidget(new BlankZeroBox(this, "txtHeightMM"), row++, 3);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("img_ShowBmp"));
    picture->setScaledContents(false);
    picture->setAlignment(Qt::AlignCenter);
    // The counter now stands at 15, the row of the bottom buttons. Starting at row 1 and spanning
    // 14 rows, the picture fills rows 1 to 14 beside the inputs and ends just above those buttons.
    grid->addWidget(picture, 1, 4, row - 1, 1);

    auto* save = new classes::cmd_src_save(this);
    save->setObjectName(QStringLiteral("Cmd_Save"));
    save->setInstanceClick([this] { formSave("SAVE"); });
    enableKeys_.emplace_back(save, "SAVE");
    auto* refresh = new classes::cmd_src_refresh(this);
    refresh->setObjectName(QStringLiteral("Cmd_Refresh"));
    refresh->setInstanceClick([this] { formSave("REFRESH"); });
    enableKeys_.emplace_back(refresh, "REFRESH");
    // Cancel: the program's step first, then the outcome and the close.
    auto* cancel = new classes::cmd_base(this, "Cmd_Cancel");
    cancel->setCaption(QStringLiteral("\\<Cancel"));
    cancel->setCaption_id(QStringLiteral("_SAP15HBZ2"));
    cancel->setInstanceClick([this] {
        formSave("CANCEL");
        classes::setOutcome("src", 3);
        Release();
    });
    enableKeys_.emplace_back(cancel, "CANCEL");
    // Kept apart from the list because onActivate has to tell this button from the others.
    cancel_ = cancel;
    grid->addWidget(save, row, 1);
    grid->addWidget(refresh, row, 2);
    grid->addWidget(cancel, row, 3);
}

bool frm_embqel::onInit(std::vector<Value>& args)
{
    if (!frm_inside_screen::onInit(args))
        return false;
    // The caller's first argument is handed on unchanged, or 0 if there is none. The program runs
    // before the refresh, so that the boxes and enabled states already reflect what it set up.
    const Value cell = args.empty() ? Value::numeric(0, 0) : args[0];
    runEntry(kSaveProgram, "FormInit", {rt::objectValue(this), cell});
    // Painting is held back during the refresh, so the controls don't visibly change one after
    // another.
    setUpdatesEnabled(false);
    Refresh();
    setUpdatesEnabled(true);
    return true;
}

void frm_embqel::onActivate()
{
    frm_inside_screen::onActivate();
    if (!core::globalFlag("o_notsent")) {
        // The comparison is true for Cancel alone, so one pass enables it and disables every other
        // registered control.
        for (const auto& [control, key] : enableKeys_)
            control->setEnabled(control == cancel_);
    }
    Refresh();
}

void frm_embqel::onRefresh()
{
    frm_inside_screen::onRefresh();
    for (const auto& [control, key] : enableKeys_) {
        // Anything but a logical true disables the control, including an answer of another type
        // such as the number 1.
        const Value on = core::callProcedure(kEnableFunction, {rt::objectValue(this), Value::character(key)});
        control->setEnabled(on.isLogical() && on.logical());
    }
}

Value frm_embqel::onUnload()
{
    // The base result is taken first and returned unchanged. The global is released only while the
    // program runtime exists, since there is nothing to release it from otherwise.
    const Value result = frm_inside_screen::onUnload();
    if (core::hasProgramRuntime())
        core::programRuntime().globals.release(kTapeGlobal);
    rt::keyboard().type("{UPARROW}{DNARROW}");
    return result;
}

bool frm_embqel::eventFilter(QObject* watched, QEvent* e)
{
    if (placement_ && watched == placement_->codeBox() && e->type() == QEvent::FocusIn)
        core::setPublic(kTapeGlobal, Value::character(rt::fromQString(tapeNumberShown())));
    return frm_inside_screen::eventFilter(watched, e);
}

// An "oc" of 2 after the call leaves the focus where it is. Any other value, or one that isn't a
// number, moves it to the placement code, and gaining focus there publishes the newly shown tape
// number through eventFilter.
void frm_embqel::choosetape(const QString& word)
{
    runEntry(kSaveProgram, "ChooseTape", {rt::objectValue(this), Value::character(rt::fromQString(word))});
    const Value oc = core::globalValue("oc");
    if (!(oc.isNumber() && oc.number() == 2))
        placement_->codeBox()->setFocus();
}

// FormSave expects the word first and the form second, the reverse of ChooseTape and FormInit,
// which take the form first.
void frm_embqel::formSave(const char* word)
{
    runEntry(kSaveProgram, "FormSave", {Value::character(word), rt::objectValue(this)});
}

void frm_embqel::upperlower()
{
    rt::WaitWindowRequest notice;
    notice.text = "UpPeR & lOwEr CaSe LeTtErS\rmay be used in Keyboard Text.\rNumbers may be used too!";
    notice.noWait = true;
    rt::ui().waitWindow(notice);
}

} // namespace kw::editions::qel
