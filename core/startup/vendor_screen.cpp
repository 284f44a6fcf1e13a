/*
 * Asks the routine registered as venscreen for a screen's name and runs what it answers.
 * runVenscreen takes the raw answer: a form keeps its name, while for a program programName cuts
 * the extension before the call by name.
 */
#include "core/startup/vendor_screen.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"

namespace kw::core {

std::string venscreen(std::string_view kind, std::string_view type, std::string_view letter)
{
    const rt::Value answer =
        callProcedure("venscreen", {rt::Value::character(std::string(kind)), rt::Value::character(std::string(type)),
                                    rt::Value::character(std::string(letter))});
    return answer.isCharacter() ? answer.text() : std::string{};
}

std::string programName(const std::string& answer)
{
    const size_t dot = answer.rfind('.');
    return dot == std::string::npos ? answer : answer.substr(0, dot);
}

bool runVenscreen(const std::string& answer, rt::DoFormOptions options)
{
    const std::string name = trimmed(answer);
    if (name.empty())
        return false;
    // "form xxabc" has its blank at position 4 and the form's name from position 5, so xxabc is
    // run.
    if (name.size() > 5 && name[4] == ' ' && upperTrimmed(name.substr(0, 4)) == "FORM") {
        programRuntime().forms.doForm(trimmed(name.substr(5)), std::move(options));
        return true;
    }
    callProcedure(programName(name));
    return true;
}

} // namespace kw::core
