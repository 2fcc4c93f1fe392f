// Replays the kept fuzz corpus through the decoders in the ordinary test build (sanitizers on).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/RelayDecoders.h"

TEST(RelayDecoderCorpus, EveryInputIsHandledAndTheValidSeedsAreAccepted) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(RELAY_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator stop this line from being read as a
        // function declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const int accepted = FuzzRelayDecoders(bytes.data(), bytes.size());
        // Searching backwards from position 0 can match only at the start of the name. Other
        // inputs may be rejected, as long as nothing traps.
        if (entry.path().filename().string().rfind("valid-", 0) == 0) {
            EXPECT_GT(accepted, 0) << entry.path();
        }
        ++files;
    }
    EXPECT_GT(files, 0) << "no corpus in " << RELAY_FUZZ_CORPUS;
}
