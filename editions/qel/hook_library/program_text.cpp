#include "editions/qel/hook_library/program_text.h"

#include "core/startup/startup_runtime.h"

#include <vector>

namespace kw::editions::qel {

rt::Value runProgramText(const std::string& program, const char* routine)
{
    std::vector<rt::Value> none;
    return core::programRuntime().interpreter.runProgram(program, none, routine);
}

FilterCleared::~FilterCleared()
{
    try {
        runProgramText("SELECT " + std::to_string(area_) + "\r\nSET FILTER TO\r\n", routine_);
    } catch (...) {
        // The print's own error is the one to report.
    }
}

} // namespace kw::editions::qel
