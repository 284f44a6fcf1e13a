#pragma once
// kwanta-data run: a program text run against an installation on the
// program's own runtime, without the desktop. Exit status 0 when the text
// ran to its end, 1 when an error reached the top, 2 for a bad command line.
#include <string>
#include <vector>

namespace kw::tools {

// `args` are the arguments after "run"; argc and argv are the process's.
int runStoredCode(int& argc, char** argv, const std::vector<std::string>& args);

} // namespace kw::tools
