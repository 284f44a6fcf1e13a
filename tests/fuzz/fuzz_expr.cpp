// Compiling and evaluating arbitrary expression text must end in a value or
// a run-time error, never a crash, a hang or undefined behaviour.
#include "runtime/expr/evaluator.h"
#include "runtime/store/globals.h"
#include "runtime/value/error.h"

#include "tests/fuzz/fuzz_runtime.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureFuzzRuntime();
    if (size > 4096)
        return 0;
    kw::rt::Globals globals;
    globals.assign("lcText", kw::rt::Value::character("abc"));
    globals.assign("lnNum", kw::rt::Value::numeric(12.5, 1));
    kw::rt::Evaluator ev(globals);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto compiled = ev.compile(text);
        (void)ev.evaluate(compiled);
    } catch (const kw::rt::RuntimeError&) {
    }
    return 0;
}
