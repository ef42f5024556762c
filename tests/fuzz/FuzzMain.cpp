// A libFuzzer program for one of the fuzz targets, chosen when it is built (QUILLORY_FUZZ_TARGET).

#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace {

Fuzz::Target const* TheTarget() {
    static Fuzz::Target const* const target = Fuzz::FindTarget(QUILLORY_FUZZ_TARGET);
    return target;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    if (!TheTarget()) {
        std::fprintf(stderr, "no fuzz target named %s\n", QUILLORY_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    TheTarget()->run(data, size);
    return 0;
}
