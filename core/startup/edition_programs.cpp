/*
 * Builds procedure names from a fixed prefix and the trimmed vendor code and runs them through the
 * registry; the code "QOB " gives the start program xxvenQOB.
 */
#include "core/startup/edition_programs.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"

namespace kw::core {

std::string startProgramName(std::string_view v_id) { return "xxven" + trimmed(v_id); }
std::string initialValuesName(std::string_view v_id) { return "xxini" + trimmed(v_id); }
std::string errorHookName(std::string_view v_id) { return "xxerr" + trimmed(v_id); }

bool runStartProgram(std::string_view v_id)
{
    const std::string name = startProgramName(v_id);
    if (!hasProgram(name))
        return false;
    callProcedure(name);
    return true;
}

void runInitialValues(std::string_view v_id) { callProcedure(initialValuesName(v_id)); }

int askErrorHook(std::string_view v_id, bool mustExist)
{
    const std::string name = errorHookName(v_id);
    // With mustExist the test is skipped, so a missing hook surfaces as the error of callProcedure
    // instead of a quiet 0.
    if (!mustExist && !hasProgram(name))
        return 0;
    const rt::Value answer = callProcedure(name);
    // An answer that is not a number counts as 0, which leaves the error to the handler's own
    // treatment.
    return answer.isNumber() ? static_cast<int>(answer.number()) : 0;
}

} // namespace kw::core
