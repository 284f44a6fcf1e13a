// SELECT ... FROM: the query subset, run over the work areas. The statement
// is parsed when the line is, so a syntax error shows before anything runs.
#include "runtime/lang/command_support.h"
#include "runtime/lang/interpreter.h"
#include "runtime/lang/sql_parser.h"
#include "runtime/lang/sql_work_areas.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

namespace kw::rt::cmd {

CommandPtr parseQuery(Interpreter&, std::string_view rest)
{
    std::string statement = "SELECT " + std::string(rest);
    (void)parseSelect(statement);
    return simple([statement](Interpreter& in) {
        if (!in.workAreas())
            throwNotAvailable("the work areas");
        runSelect(statement, in.evaluator(), *in.workAreas(), Containment::Required);
    });
}

} // namespace kw::rt::cmd
