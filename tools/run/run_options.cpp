/*
 * Reads the arguments after "run" in one pass from left to right and throws UsageError at the
 * first one that does not fit. Options may stand before or after the program text, so a missing
 * text is noticed only when the pass is over. An empty home or vendor is left for the caller to
 * settle.
 */
#include "tools/run/run_options.h"

#include <charconv>

namespace kw::tools {

const char* const kRunUsage = "kwanta-data run [--home FOLDER] [--vendor V_ID] [--answers N,N,...] FILE|-";

namespace {

std::vector<int> answerList(const std::string& text)
{
    std::vector<int> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int n = 0;
        const auto r = std::from_chars(item.data(), item.data() + item.size(), n);
        // from_chars stops at the first character outside the number, so "2x" fails the end check;
        // "1,,2" and "1," fail on an empty item.
        if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size() || n < 1 || n > 3)
            throw UsageError("--answers takes button numbers 1 to 3, apart by commas: \"" + text + "\"");
        out.push_back(n);
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

} // namespace

RunOptions parseRunOptions(const std::vector<std::string>& args)
{
    RunOptions o;
    bool haveFile = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it again as an argument; an empty
        // value counts as missing.
        const auto value = [&](const char* name) -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw UsageError(std::string(name) + " needs a value");
            return args[++i];
        };
        if (a == "--home")
            o.home = value("--home");
        else if (a == "--vendor")
            o.vendor = value("--vendor");
        else if (a == "--answers")
            o.answers = answerList(value("--answers"));
        else if (a.size() > 1 && a[0] == '-' && a != "-")
            throw UsageError("unknown option " + a);
        else if (haveFile)
            throw UsageError("one program text only, not also " + a);
        else {
            o.file = a;
            haveFile = true;
        }
    }
    if (!haveFile)
        throw UsageError("the program text to run is missing (a file, or - for standard input)");
    return o;
}

} // namespace kw::tools
