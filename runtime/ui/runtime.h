#pragma once
// The runtime object: the one owner of the process-wide services - the
// switches in force, the work areas, the interface services, the menus, the
// keyboard buffer and the key bindings, the doors from the interface into
// the interpreter, the runner of REPORT FORM and LABEL FORM - and of the
// services the layers above keep for the process (service<T>()). The
// program makes one at its start and installs it; tests make their own (the
// test entry gives every test a fresh one).
//
// The accessors the code calls - settings(), workAreas(), ui(), menus(),
// keyboard(), keyBindings() and the command-runner hooks - answer from the
// runtime installed; while none is, they are "not available". Installs
// nest: remove() puts back the runtime that was installed before, so the
// newest is removed first.
#include "runtime/expr/settings.h"
#include "runtime/lang/report_command.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/ui.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace kw::rt {

class InterfaceCommands;

class Runtime {
public:
    Runtime();
    // Drops the services of the layers above (newest first) while this
    // runtime is installed, then removes it.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void install();
    void remove();
    bool installed() const noexcept { return installed_; }

    // The runtime installed; "not available" while there is none.
    static Runtime& current();
    static Runtime* currentOrNull() noexcept;

    LangSettings& settings() noexcept { return settings_; }
    WorkAreas& workAreas() noexcept { return workAreas_; }
    std::unique_ptr<Ui>& uiSlot() noexcept { return ui_; }
    MenuSystem& menus() noexcept { return menus_; }
    Keyboard& keyboard() noexcept { return keyboard_; }
    KeyBindings& keyBindings() noexcept { return keyBindings_; }

    // The doors from the interface services into the interpreter.
    struct Hooks {
        CommandRunner runner;
        ExpressionEvaluator evaluator;
        UiErrorHandler errorHandler;
    };
    Hooks& hooks() noexcept { return hooks_; }

    // The service of type T that a layer above the runtime keeps for the
    // process: made on first use, dropped with the runtime.
    template <typename T>
    T& service()
    {
        const std::type_index type(typeid(T));
        for (const auto& s : services_)
            if (s->type == type)
                return static_cast<Held<T>&>(*s).value;
        services_.push_back(std::make_unique<Held<T>>());
        return static_cast<Held<T>&>(*services_.back()).value;
    }

private:
    struct Service {
        explicit Service(std::type_index t) : type(t) {}
        virtual ~Service() = default;
        std::type_index type;
    };
    template <typename T>
    struct Held final : Service {
        Held() : Service(typeid(T)) {}
        T value{};
    };

    LangSettings settings_;
    WorkAreas workAreas_;
    std::unique_ptr<Ui> ui_;
    MenuSystem menus_;
    Keyboard keyboard_;
    KeyBindings keyBindings_;
    Hooks hooks_;
    ReportCommandRunner reportRunner_; // REPORT FORM and LABEL FORM
    std::vector<std::unique_ptr<Service>> services_;

    bool installed_ = false;
    Runtime* before_ = nullptr;
    LangSettings* settingsBefore_ = nullptr;
    WorkAreas* workAreasBefore_ = nullptr;
    const InterfaceCommands* commandsBefore_ = nullptr;
    ReportCommandRunner* reportRunnerBefore_ = nullptr;
};

} // namespace kw::rt
