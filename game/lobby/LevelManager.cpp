/*
 * Turns a total score into a level number or a level record, using an asset kept per world. The
 * number and record lookups divide by ScorePerLevel and share one helper that fills in icon and
 * starting score. Overloads without an argument take the score from the local database.
 * ReportFaults rejects negative settings as the asset is read, and the divisions rely on that.
 */
#include "game/lobby/LevelManager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/World.h"
#include "engine/files/AssetStore.h"
#include "engine/files/ReadContext.h"
#include "game/core/PropertiesKeys.h"
#include "game/lobby/DBManager.h"
#include "relay/client/Records.h"

namespace game {

namespace {
struct LevelRuleCache {
    std::shared_ptr<LevelManager> asset;
};
}  // namespace

const LevelManager* LevelManager::Instance() {
    auto& cache = engine::World::Current().Static<LevelRuleCache>();
    // A failed load leaves the pointer null, so the next call tries again.
    if (!cache.asset) {
        cache.asset = engine::Resources::Load<LevelManager>("LevelManager");
    }
    return cache.asset.get();
}

std::int32_t LevelManager::GetLevelID(std::int32_t score) const {
    if (ScorePerLevel == 0) {
        return 0;
    }
    // With 1000 per level, 2500 gives 2 and 999999 is capped at MaxRank; a negative score ends at
    // 0.
    return std::clamp(score / ScorePerLevel, 0, MaxRank);
}

std::int32_t LevelManager::GetLevelID() const {
    return GetLevelID(DBManager::Score());
}

LevelInfo LevelManager::GetLevel(std::int32_t score) const {
    return Record(ScorePerLevel == 0 ? 0 : std::min(MaxRank, score / ScorePerLevel));
}

LevelInfo LevelManager::GetLevel() const {
    return GetLevel(DBManager::Score());
}

LevelInfo LevelManager::GetRandomLevel() const {
    const std::int32_t local = GetLevelID();
    constexpr std::int32_t kAbove = 4;
    // The range's end is exclusive: a local level of 10 gives 15, so 0 to 14 is drawn. The test
    // keeps the addition from overflowing.
    const std::int32_t end = local > std::numeric_limits<std::int32_t>::max() - kAbove - 1
                                 ? std::numeric_limits<std::int32_t>::max()
                                 : local + kAbove + 1;
    return Record(std::min(MaxRank, engine::World::Current().Rng().Range(0, end)));
}

LevelInfo LevelManager::GetPlayerLevelInfo(const relay::Player& player) const {
    const auto it = player.props.find(PropertiesKeys::TotalScoreKey);
    return GetLevel(it == player.props.end() ? 0 : it->second.Or<std::int32_t>(0));
}

LevelInfo LevelManager::Record(std::int32_t id) const {
    LevelInfo info;
    info.ID = id;
    if (!AllLevelIcons.empty()) {
        const auto last = static_cast<std::int32_t>(AllLevelIcons.size()) - 1;
        // With three icons, level 7 takes index 2 and level -2 takes index 0.
        info.Icon = AllLevelIcons[static_cast<std::size_t>(std::clamp(id, 0, last))];
    }
    // Multiplied in 64 bits, because the product can exceed 32 before the clamp.
    info.ScoreNeeded = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{id} * ScorePerLevel,
                                                                          std::numeric_limits<std::int32_t>::min(),
                                                                          std::numeric_limits<std::int32_t>::max()));
    return info;
}

void LevelManager::ReportFaults(engine::ReadContext& ctx) const {
    const auto negative = [&ctx](const char* field, std::int32_t value) {
        if (value < 0) {
            ctx.PushField(field);
            ctx.Error(std::to_string(value) + " is below 0");
            ctx.PopField();
        }
    };
    negative("ScorePerLevel", ScorePerLevel);
    negative("MaxRank", MaxRank);
}

}  // namespace game
