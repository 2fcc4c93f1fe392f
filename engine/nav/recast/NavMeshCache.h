#pragma once
// A bake kept beside its map: the tile data and the digest of the input it was made from. A cache made from
// other input (the map changed) is stale; a damaged one is reported and baked again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::recast {

enum class CacheState { Missing, Stale, Damaged, Fresh };

inline constexpr std::size_t kMaxCachedBytes = 64u << 20;

CacheState ReadCachedBake(const std::filesystem::path& file, std::uint64_t inputHash, std::vector<unsigned char>& data,
                          std::string& error);
bool WriteCachedBake(const std::filesystem::path& file, std::uint64_t inputHash, const std::vector<unsigned char>& data,
                     std::string& error);

}  // namespace engine::recast
