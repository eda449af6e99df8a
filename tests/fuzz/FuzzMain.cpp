// The libFuzzer entry of one target, chosen when it is built (WARDEN_FUZZ_TARGET).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WARDEN_FUZZ_TARGET(data, size);
    return 0;
}
