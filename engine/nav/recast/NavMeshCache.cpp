/*
 * Keeps a baked tile in a file behind a fixed header with two digests: one of the payload, which
 * shows damage, and one of the bake's input, which shows a changed map. The writer fills the
 * header and hands header and payload to one atomic write. The reader checks length, magic,
 * format, payload size and payload digest before it compares the input digest, and it fills `data`
 * only when all of them match.
 */
#include "engine/nav/recast/NavMeshCache.h"

#include <cstring>

#include "engine/nav/recast/NavMeshBuilder.h"
#include "engine/prefs/AtomicFile.h"

namespace engine::recast {

namespace {

constexpr char kMagic[8] = {'F', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
// The reader reports a file with another number as Damaged, so raising this turns away caches in
// an older layout.
constexpr std::uint32_t kFormat = 1;

// magic, format, input digest, data size, data digest, then the data.
struct Header {
    char magic[8];
    std::uint32_t format;
    // Fills the four bytes before the 64-bit fields, which start at offset 16; zero in written
    // files, as the writer value-initialises the header.
    std::uint32_t reserved;
    std::uint64_t inputHash;
    std::uint64_t dataSize;
    std::uint64_t dataHash;
};

}  // namespace

CacheState ReadCachedBake(const std::filesystem::path& file, std::uint64_t inputHash, std::vector<unsigned char>& data,
                          std::string& error) {
    std::error_code ec;
    // The error_code overload doesn't throw: a directory or a failed status query also counts as
    // Missing, with `error` left alone.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return CacheState::Missing;
    }
    std::string bytes;
    if (!ReadWholeFile(file, bytes, error, kMaxCachedBytes + sizeof(Header))) {
        return CacheState::Damaged;
    }
    Header h{};
    if (bytes.size() < sizeof h) {
        error = file.string() + ": too short for a navigation cache";
        return CacheState::Damaged;
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat) {
        error = file.string() + ": not a navigation cache of this version";
        return CacheState::Damaged;
    }
    // The length check above keeps this subtraction from wrapping. With the 40-byte header, a
    // 140-byte file must declare a dataSize of 100.
    if (h.dataSize != bytes.size() - sizeof h) {
        error = file.string() + ": the cached data is cut short or too long";
        return CacheState::Damaged;
    }
    const char* payload = bytes.data() + sizeof h;
    if (HashBytes(payload, h.dataSize) != h.dataHash) {
        error = file.string() + ": the cached data is damaged";
        return CacheState::Damaged;
    }
    // Compared last, so Stale means an intact file made from other input; neither `data` nor
    // `error` is touched.
    if (h.inputHash != inputHash) {
        return CacheState::Stale;
    }
    data.assign(payload, payload + h.dataSize);
    return CacheState::Fresh;
}

bool WriteCachedBake(const std::filesystem::path& file, std::uint64_t inputHash, const std::vector<unsigned char>& data,
                     std::string& error) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.inputHash = inputHash;
    h.dataSize = data.size();
    h.dataHash = HashBytes(data.data(), data.size());
    std::string bytes(sizeof h + data.size(), '\0');
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, data.data(), data.size());
    return WriteFileAtomically(file, bytes, error);
}

}  // namespace engine::recast
