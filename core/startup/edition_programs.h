#pragma once
// The programs an edition brings under names made from the vendor code:
// the start program xxven<v_id> (run when present), the initial-values
// program xxini<v_id> (always run) and the error hook xxerr<v_id>.
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::core {

std::string startProgramName(std::string_view v_id);  // "xxven" + trimmed v_id
std::string initialValuesName(std::string_view v_id); // "xxini" + trimmed v_id
std::string errorHookName(std::string_view v_id);     // "xxerr" + trimmed v_id

// Runs xxven<v_id> when the edition has one; answers whether it ran.
bool runStartProgram(std::string_view v_id);
// Runs xxini<v_id>; a missing one is "not available".
void runInitialValues(std::string_view v_id);
// Asks xxerr<v_id> (1 retry, 2 go on, anything else: the handler's own
// treatment). `mustExist` false: an edition without the hook answers 0.
int askErrorHook(std::string_view v_id, bool mustExist);

} // namespace kw::core
