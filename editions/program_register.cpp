#include "editions/program_register.h"

#include "comm/comm_register.h"
#include "editions/qel/qel_register.h"

namespace kw::editions {

void registerProgram(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    comm::registerComm(registry, forms);
    qel::registerQel(registry, forms);
}

} // namespace kw::editions
