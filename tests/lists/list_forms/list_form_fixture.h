#pragma once
// The list forms over small built lists: the program's runtime with the
// lists registered, the field rights of the demo installation, the captions
// the forms look up, and a form test hook that drives each modal form.
#include "lists/tagging/tagging_fixture.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "support/base_form_demo.h"

#include <QTest>
#include <QTreeWidget>

namespace kw::test {

class ListFormTest : public TaggingTest {
protected:
    void SetUp() override
    {
        TaggingTest::SetUp();
        writeDemoTables(home_);
        messages({{"_SAP15PBBL", "OK", "\\<OK"},
                  {"_SAP15HBZ2", "Cancel", "\\<Cancel"},
                  {"_02C0RRYXD", "Find", "\\<Find  ^F"},
                  {"_02C0RWO63", "Find Again", "Find \\<Again  ^G"},
                  {"_02C0SB2A7", "Ctrl+F", "CTRL+F"},
                  {"_02C0SEV0G", "Ctrl+G", "CTRL+G"}});
        set("formcap", kw::rt::Value::character(""));
        set("arr_prompt", kw::rt::Value::character("Format"));
        set("intocursor", kw::rt::Value::logical(false));
        set("oc", kw::rt::Value::numeric(7, 0)); // no form has answered yet
        // findxxline looks the code up in the definition's list: here it
        // notes the call and puts the pointer on the row the test names.
        program().registry.add("findxxline", [this](kw::rt::ProcedureCall& c) {
            findCalls.push_back(c.arg(0).text() + " " + c.arg(1).text() + " " +
                                std::to_string(static_cast<int>(c.arg(2).number())) + " " +
                                std::to_string(static_cast<int>(c.arg(3).number())));
            std::string pointer = text("xx");
            pointer.erase(pointer.find_last_not_of(' ') + 1);
            set(pointer, kw::rt::Value::numeric(foundRow, 0));
            return kw::rt::Value::logical(true);
        });
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        TaggingTest::TearDown();
    }

    // Runs the form by name; the step drives it.
    kw::rt::Value run(const std::string& form, std::vector<kw::rt::Value> args, kw::rt::FormTestHook::Step step)
    {
        hook.expect(form, std::move(step));
        kw::rt::DoFormOptions o;
        o.args = std::move(args);
        o.toVar = "formanswer";
        program().forms.doForm(form, std::move(o));
        return globals().exists("formanswer") ? get("formanswer") : kw::rt::Value::logical(false);
    }

    // The user moves the highlight to a row (1-based).
    static void highlight(QTreeWidget* list, int row) { list->setCurrentItem(list->topLevelItem(row - 1)); }
    // The user double-clicks a row, or the empty space below the rows.
    static void doubleClick(QTreeWidget* list, int row)
    {
        const QPoint at = row >= 1 ? list->visualItemRect(list->topLevelItem(row - 1)).center()
                                   : QPoint(10, list->viewport()->height() - 3);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    std::vector<std::string> findCalls;
    int foundRow = 0;
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

} // namespace kw::test
