#pragma once
// Functions of the language that read the keyboard: LASTKEY(), the code of
// the last key pressed or typed (0 before any). The interpreter's owner adds
// the table to the evaluator (Evaluator::addFunctions).
#include "runtime/expr/procedures.h"

namespace kw::rt {

const FunctionResolver& keyFunctions();

} // namespace kw::rt
