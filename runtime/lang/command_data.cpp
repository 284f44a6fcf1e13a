// The data commands: work areas, tables, index tags, scopes, cursors and the
// query subset. They run on the work areas; until those are part of the
// system each raises the "not available" error when it runs, so programs
// holding them still compile.
#include "runtime/lang/command_support.h"

namespace kw::rt::cmd {

CommandPtr parseDataCommand(Interpreter&, const std::string& verb, std::string_view)
{
    return notAvailable(verb + " (work areas)");
}

CommandPtr parseSetData(Interpreter&, const std::string& option, std::string_view)
{
    static const char* const kData[] = {"ORDER", "FILTER", "RELATION", "INDEX", "NEAR", "UNIQUE", "FIELDS",
                                        "KEY", "DEFAULT", "PATH", "DATABASE", "COLLATE"};
    for (const char* d : kData)
        if (keywordMatches(option, d))
            return notAvailable("SET " + std::string(d) + " (work areas)");
    return nullptr;
}

} // namespace kw::rt::cmd
