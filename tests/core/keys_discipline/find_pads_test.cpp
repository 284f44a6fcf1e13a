// The Find and Find Again pads of the list screens: their prompts, keys and
// disabling conditions, and the arguments they open the find dialog with.
#include "core/keys_discipline/find_pads.h"
#include "runtime/ui/form.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_case.h"
#include "support/program_test.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Stands in for the find dialog: notes what it was opened with and does not
// open.
class FindDouble : public kw::rt::Form {
public:
    // Holds a reference to the fixture's list, so the notes outlast the form; the list must
    // outlive every form made here.
    explicit FindDouble(std::vector<std::vector<Value>>& opened) : opened_(opened) { setModal(false); }

protected:
    bool onInit(std::vector<Value>& args) override
    {
        opened_.push_back(args);
        // Answering false refuses the opening, after the arguments were copied.
        return false;
    }

private:
    std::vector<std::vector<Value>>& opened_;
};

// Each test puts a list screen in a global, defines the pads with one of the menu routines,
// chooses a pad and looks in `opened` at what the find dialog was called with. The fixture owns
// the screens; the globals only refer to them.
class FindPads : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The pads open their dialog by this name, so registering the double under it is enough to
        // catch every opening.
        program().forms.registerForm("xxfind", [this] { return new FindDouble(opened); });
    }
    void TearDown() override
    {
        // The widgets go first, while the program they were registered with is still set up.
        screens.clear();
        ProgramTest::TearDown();
    }

    // A list screen held in the global `holder` with a list `control` whose
    // current row is the second.
    QListWidget* screen(const std::string& holder, const char* control)
    {
        auto form = std::make_unique<QWidget>();
        // The form owns the list, so the returned pointer is good for as long as `screens` keeps
        // the form. The object name is what the pads find the control by.
        auto* list = new QListWidget(form.get());
        list->setObjectName(control);
        list->addItems({"Alpha", "Beta", "Gamma"});
        // Qt counts rows from 0, so this second row is the 2 that Find Again passes on.
        list->setCurrentRow(1);
        set(holder, kw::rt::objectValue(form.get()));
        // Moving the pointer doesn't move the widget, so the global and the returned list stay
        // valid.
        screens.push_back(std::move(form));
        return list;
    }

    static const kw::rt::MenuItem& pad(const char* name)
    {
        // Compares names without regard to case. The answer refers into the menu itself, so read
        // it at once and don't keep it over a new definition of the pads. A missing pad throws and
        // fails the test.
        for (const kw::rt::MenuItem& p : kw::rt::menus().menu(kw::rt::kSystemMenu).pads)
            if (kw::rt::upperAscii(p.name) == kw::rt::upperAscii(name))
                return p;
        throw std::runtime_error(std::string("no pad ") + name);
    }
    static bool enabled(const char* name) { return kw::rt::menus().isPadEnabled(kw::rt::kSystemMenu, name); }
    static bool choose(const char* name) { return kw::rt::menus().choosePad(kw::rt::kSystemMenu, name); }

    // The arguments of the last opening, as texts ("<list>" for the list).
    std::vector<std::string> lastOpened(const QObject* list) const
    {
        // Turns the arguments into texts so that a whole call compares with one literal. Something
        // must have been opened before, as back() on an empty list is undefined; the tests assert
        // choose() first.
        std::vector<std::string> out;
        for (const Value& v : opened.back()) {
            // Compares the object itself, so a list of the same name on another screen shows as
            // "<other>".
            if (v.isObject())
                out.push_back(kw::rt::toQObject(v) == list ? "<list>" : "<other>");
            else if (v.isLogical())
                out.push_back(v.logical() ? ".T." : ".F.");
            else if (v.isNumber())
                out.push_back(std::to_string(static_cast<int>(v.number())));
            else
                out.push_back(v.text());
        }
        return out;
    }

    std::vector<std::vector<Value>> opened;
    std::vector<std::unique_ptr<QWidget>> screens;
};

TEST_F(FindPads, FixedPromptsAndKeysOverEachScreensList)
{
    struct Case {
        void (*define)();
        const char* holder;
        const char* control;
    };
    for (const Case& c :
         {Case{kw::core::tag_mnu, "xxtagxxx", "lst_list"}, Case{kw::core::out_mnu, "xxoutnew", "xxlistview1"}}) {
        SCOPED_TRACE(c.holder);
        opened.clear();
        QListWidget* list = screen(c.holder, c.control);
        c.define();
        EXPECT_EQ(pad(kw::core::kFindPad).prompt, "\\<Find  ^F");
        EXPECT_EQ(pad(kw::core::kFindAgainPad).prompt, "Find \\<Again  ^G");
        EXPECT_EQ(pad(kw::core::kFindPad).options.key, "CTRL+F");
        EXPECT_EQ(pad(kw::core::kFindAgainPad).options.keyText, "CTRL+G");

        ASSERT_TRUE(choose(kw::core::kFindPad));
        // Find passes 1 although the second row is current; Find Again passes the current row, 2,
        // and a further true.
        EXPECT_EQ(lastOpened(list), (std::vector<std::string>{"<list>", "L", "1"}));
        set("gcSearchString", Value::character("BETA"));
        ASSERT_TRUE(choose(kw::core::kFindAgainPad));
        EXPECT_EQ(lastOpened(list), (std::vector<std::string>{"<list>", "L", "2", ".T."}));
        // Find Again depends on this text, so it is released before the next screen's turn.
        globals().release("gcSearchString");
    }
}

TEST_F(FindPads, PickPromptsAndKeysComeFromTheMessageTable)
{
    // Two rows give the prompts and two the keys, each as id, title and text. The text is
    // preferred; where it is empty the title stands in, and a text that names no key leaves the
    // usual CTRL+G.
    messages({{"_02C0RRYXD", "Find", "\\<Search..."},
              {"_02C0RWO63", "Search Again", ""},
              {"_02C0SB2A7", "", "CTRL+S"},
              {"_02C0SEV0G", "", "no such key"}});
    QListWidget* list = screen("xxpckxxx", "lst_list");
    kw::core::pick_mnu();
    EXPECT_EQ(pad(kw::core::kFindPad).prompt, "\\<Search...");
    EXPECT_EQ(pad(kw::core::kFindAgainPad).prompt, "Search Again"); // the title when the text is empty
    EXPECT_EQ(pad(kw::core::kFindPad).options.key, "CTRL+S");
    EXPECT_EQ(pad(kw::core::kFindPad).options.keyText, "CTRL+S");
    EXPECT_EQ(pad(kw::core::kFindAgainPad).options.key, "CTRL+G"); // a text that names no key
    // The key from the table must also work when pressed, not just be shown beside the prompt.
    ASSERT_TRUE(kw::rt::menus().dispatchShortcut("CTRL+S"));
    EXPECT_EQ(lastOpened(list), (std::vector<std::string>{"<list>", "L", "1"}));
}

TEST_F(FindPads, DisabledWhileTheDialogIsOpenAndFindAgainUntilAFirstSearch)
{
    screen("xxtagxxx", "lst_list");
    kw::core::tag_mnu();
    EXPECT_TRUE(enabled(kw::core::kFindPad));
    // Nothing has been searched for yet, so there is nothing to repeat. Choosing the disabled pad
    // answers false and opens no dialog.
    EXPECT_FALSE(enabled(kw::core::kFindAgainPad));
    EXPECT_FALSE(choose(kw::core::kFindAgainPad));
    EXPECT_TRUE(opened.empty());

    set("gcSearchString", Value::character("x"));
    // The pads weren't defined again: the condition is worked out each time it is asked.
    EXPECT_TRUE(enabled(kw::core::kFindAgainPad));

    auto dialog = std::make_unique<QWidget>();
    set(kw::core::kFindDialog, kw::rt::objectValue(dialog.get()));
    EXPECT_FALSE(enabled(kw::core::kFindPad));
    EXPECT_FALSE(enabled(kw::core::kFindAgainPad));
    dialog.reset(); // the dialog closed: its global holds nothing live
    EXPECT_TRUE(enabled(kw::core::kFindPad));
    EXPECT_TRUE(enabled(kw::core::kFindAgainPad));
}

TEST_F(FindPads, ReplaceListSearchesEveryColumnOfTheCurrentDefinition)
{
    set("arr_prompt", Value::character("Code,Name,City"));
    // The three names in arr_prompt become "111", one digit per column. rpl_mnu reads them when it
    // defines the pads, so arr_prompt must be set before it and a later change has no effect.
    QListWidget* list = screen("xxrplxxx", "xxlistview1");
    kw::core::rpl_mnu();
    set("arr_prompt", Value::character("Other")); // the pads keep the columns they were made for
    set("gcSearchString", Value::character("x"));
    ASSERT_TRUE(choose(kw::core::kFindPad));
    EXPECT_EQ(lastOpened(list), (std::vector<std::string>{"<list>", "L", "1", ".F.", ".F.", "111"}));
    ASSERT_TRUE(choose(kw::core::kFindAgainPad));
    EXPECT_EQ(lastOpened(list), (std::vector<std::string>{"<list>", "L", "2", ".T.", ".F.", "111"}));
    // Even an empty list of names counts as one column.
    EXPECT_EQ(kw::core::everyColumn(""), "1");
}

TEST_F(FindPads, TheLineTagFormGetsPadsOverItsOwnList)
{
    // Both screens are open and their lists have the same name, so only the right holder leads to
    // the right list.
    screen("xxtagxxx", "lst_list");
    QListWidget* own = screen("xxltgxxx", "lst_list");
    // tag_mnu is called from inside a program named xxltgxxx, because the caller decides whose
    // list the pads get; called directly, as in the tests above, it takes xxtagxxx.
    program().registry.addProgram("xxltgxxx", [](kw::rt::ProcedureCall&) {
        kw::core::callProcedure("tag_mnu");
        return Value::logical(true);
    });
    kw::core::callProcedure("xxltgxxx");
    ASSERT_TRUE(choose(kw::core::kFindPad));
    EXPECT_EQ(lastOpened(own), (std::vector<std::string>{"<list>", "L", "1"}));
}

TEST_F(FindPads, AListWithAListIndexGivesThatRowToFindAgain)
{
    auto form = std::make_unique<QWidget>();
    auto* list = new QWidget(form.get());
    list->setObjectName("lst_list");
    // A plain widget with a ListIndex property instead of a Qt list. The 7 is passed on unchanged,
    // whereas a QListWidget row has 1 added.
    kw::rt::addObjectProperty(list, "ListIndex", Value::numeric(7, 0));
    set("xxpckxxx", kw::rt::objectValue(form.get()));
    set("gcSearchString", Value::character("x"));
    kw::core::pick_mnu();
    ASSERT_TRUE(choose(kw::core::kFindAgainPad));
    EXPECT_EQ(lastOpened(list), (std::vector<std::string>{"<list>", "L", "7", ".T."}));
}

TEST_F(FindPads, AScreenThatIsGoneIsAClearError)
{
    // Defining the pads works without the screen; it is looked up only when the arguments are put
    // together, and that is where the error must come from.
    kw::core::out_mnu();
    try {
        kw::core::findArguments({"xxoutnew", "xxlistview1", {}}, false);
        FAIL() << "no error";
    } catch (const kw::rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), kw::rt::err::VariableNotFound);
    }
}

} // namespace
} // namespace kw::test
