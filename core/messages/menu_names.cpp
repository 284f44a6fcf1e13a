#include "core/messages/menu_names.h"

#include "core/messages/language.h"
#include "core/utilities/utilities_text.h"
#include "runtime/lang/interpreter.h"
#include "runtime/value/error.h"

namespace kw::core {

using namespace kw::rt;

std::string menuProgramName(std::string_view name, bool generic, std::string_view languageCode,
                            std::string_view vendorCode)
{
    // Only a real language code goes into a name that is run.
    const std::string code = trimBlanks(languageCode);
    const std::string prefix = code.empty() || code == "XE" || !isLanguageCode(code) ? "XE" : code;
    const std::string base = trimBlanks(name);
    std::string suffix;
    if (base.size() <= 3)
        suffix = generic ? "XXX" : trimBlanks(vendorCode);
    return prefix + base + suffix;
}

void get_menu(std::string_view name, bool generic)
{
    const std::string program = menuProgramName(name, generic, languageCode(), activeVendorCode());
    const auto& run = languageServices().runMenuProgram;
    if (!run)
        throwNotAvailable("The menu program " + program);
    run(program);
}

void runMenusThrough(Interpreter& interpreter)
{
    Interpreter* in = &interpreter;
    languageServices().runMenuProgram = [in](const std::string& program) {
        std::vector<Value> none;
        in->registry().call(in->evaluator(), program, none);
    };
}

void addMenuProgram(Interpreter& interpreter, std::string_view name, std::string_view programText)
{
    const std::string routine(name);
    interpreter.registry().addMenu(routine, interpreter.programRoutine(interpreter.compile(programText, routine)));
}

std::string get_repo(std::string_view name, bool generic)
{
    const std::string layout = menuProgramName(name, generic, languageCode(), activeVendorCode());
    setGlobal("gcreponame", Value::character(layout));
    return layout;
}

} // namespace kw::core
