#pragma once
// The demo screen over its little installation, opened by name through the
// form runner with its test hook.
#include "support/base_form_demo.h"
#include "support/program_test.h"

#include "runtime/ui/form_test_hook.h"

#include <gtest/gtest.h>

namespace kw::test {

class BaseFormTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeDemoTables(home_);
        useDemoMessages();
        useDemoList();
        record("show_gets");
        record("wait_omp");
        program().forms.registerForm("xxdemo", [this] { return last = new DemoForm; });
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        ProgramTest::TearDown();
    }

    // Runs the demo modally; the step drives it.
    void run(kw::rt::FormTestHook::Step step)
    {
        hook.expect("frm_xxdemo", std::move(step));
        program().forms.doForm("xxdemo");
    }

    template <typename T = QWidget>
    static T* control(QWidget& form, const char* name)
    {
        T* w = form.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    DemoForm* last = nullptr;
};

} // namespace kw::test
