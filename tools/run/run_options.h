#pragma once
// The command line of `kwanta-data run`.
#include <stdexcept>
#include <string>
#include <vector>

namespace kw::tools {

struct RunOptions {
    std::string home;         // --home; empty: KWANTA_HOME
    std::string vendor;       // --vendor; empty: the active vendor
    std::vector<int> answers; // --answers: button numbers, 1 = a box's first button
    std::string file;         // the program text; "-" for standard input
};

// A command line that cannot be run (exit status 2).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after "run". Throws UsageError.
RunOptions parseRunOptions(const std::vector<std::string>& args);

extern const char* const kRunUsage;

} // namespace kw::tools
