#pragma once
// What a fuzz program checks beyond the sanitizers: a property of the parser that must hold for
// any input. A broken one stops the run like a crash, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

inline void FuzzExpect(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
