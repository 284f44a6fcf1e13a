#pragma once
// Each test starts from empty bindings, menus, keyboard buffer and hooks,
// and with the Ui it asks for; what it leaves behind is cleared again.
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/ui/ui.h"

#include <gtest/gtest.h>

namespace kw::rt::test {

inline void resetUiState()
{
    keyBindings() = KeyBindings{};
    menus() = MenuSystem{};
    keyboard().clearTypeahead();
    setCommandRunner({});
    setExpressionEvaluator({});
    setUiErrorHandler({});
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetUiState();
        auto s = std::make_unique<ScriptedUi>();
        scripted = s.get();
        saved_ = setUi(std::move(s));
    }
    void TearDown() override
    {
        setUi(std::move(saved_));
        resetUiState();
    }

    // Command texts land here instead of an interpreter.
    std::vector<std::string> commands;
    void recordCommands()
    {
        setCommandRunner([this](const std::string& c) { commands.push_back(c); });
    }

    ScriptedUi* scripted = nullptr;

private:
    std::unique_ptr<Ui> saved_;
};

} // namespace kw::rt::test
