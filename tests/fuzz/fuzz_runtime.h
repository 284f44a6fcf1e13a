#pragma once
// The runtime a fuzz target's code reaches (the switches in force), made on
// the first input and kept until the process ends.
#include "runtime/ui/runtime.h"

inline void ensureFuzzRuntime()
{
    static kw::rt::Runtime* const runtime = [] {
        auto* r = new kw::rt::Runtime; // never destroyed: the fuzzer ends the process
        r->install();
        return r;
    }();
    (void)runtime;
}
