#pragma once
// The form runner's test hook: a test says, in order, which modal forms are
// to open and what to do in each (set values, click buttons by name). A
// modal form that opens while the hook is set hands itself to the hook
// instead of running its own loop. A form nobody expected, a form its step
// left open (neither released nor hidden), and an expected form that never opened are failures, reported
// to the sink (the test turns them into test failures); the runner itself
// never waits on a form a test forgot.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QObject;

namespace kw::rt {

class Form;

class FormTestHook {
public:
    using Step = std::function<void(Form&)>;
    using FailureSink = std::function<void(const std::string&)>;

    explicit FormTestHook(FailureSink sink = {});

    // The next modal form is `name` (its objectName, without regard to case;
    // a name ending in "*" stands for every name it begins, for a form that
    // names itself uniquely).
    FormTestHook& expect(std::string name, Step step);

    // Called by a modal form in place of its event loop.
    void formBecameModal(Form& form);

    // Reports every expected form that never opened; true when nothing
    // failed so far.
    bool verify();
    const std::vector<std::string>& failures() const noexcept { return failures_; }
    size_t pending() const noexcept { return expected_.size(); }

private:
    void fail(std::string message);

    struct Expected {
        std::string name;
        Step step;
    };
    std::vector<Expected> expected_; // in order; front first
    std::vector<std::string> failures_;
    FailureSink sink_;
};

// Clicks the button at a dotted path below root, as a user would (a
// disabled button does nothing). Throws unknown member (1925) when the path
// names nothing, data-type mismatch (9) when it names no button.
void clickButton(QObject* root, std::string_view path);

} // namespace kw::rt
