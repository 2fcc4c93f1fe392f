// libFuzzer entry for the relay's decoders.
#include "tests/fuzz/RelayDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRelayDecoders(data, size);
    return 0;
}
