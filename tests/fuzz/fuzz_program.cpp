// Program texts from anywhere must compile or fail with a run-time error,
// never crash. Only compiled, not run: a fuzzed text may loop for ever.
#include "runtime/lang/interpreter.h"
#include "runtime/expr/registry.h"

#include "tests/fuzz/fuzz_runtime.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureFuzzRuntime();
    static kw::rt::Globals globals;
    static kw::rt::ProcedureRegistry registry;
    static kw::rt::LangSettings settings;
    static kw::rt::Interpreter interpreter(globals, registry, nullptr, &settings);
    try {
        interpreter.compile(std::string_view(reinterpret_cast<const char*>(data), size), "FUZZ");
    } catch (const kw::rt::RuntimeError&) {
    }
    return 0;
}
