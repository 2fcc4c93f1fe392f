#pragma once
// The level rule, one authored asset ("LevelManager"): a player's level is the total score divided by the score
// per level, capped at the top level. Levels are never stored; they are worked out from the score each time.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class FieldReader;
class ReadContext;
}  // namespace engine
namespace relay {
struct Player;
}

namespace game {

// One level as a request made it: its number, its icon and the total score at which it starts.
struct LevelInfo {
    std::string Icon;  // image name
    std::int32_t ID = 0;
    std::int32_t ScoreNeeded = 0;
};

class LevelManager {
public:
    std::vector<std::string> AllLevelIcons;  // icon of level i at index i; higher levels use the last one
    std::int32_t ScorePerLevel = 0;          // 0 makes every level 0
    std::string LevelUpIcon;                 // picture of the "LEVEL UP" announcement
    std::int32_t MaxRank = 200;              // the top level

    // The world's rule, loaded on first use and kept; null while "LevelManager" cannot be loaded.
    static const LevelManager* Instance();

    // The level of a score, 0 to MaxRank; the local database's total score without an argument.
    std::int32_t GetLevelID(std::int32_t score) const;
    std::int32_t GetLevelID() const;
    // The level record of a score (a negative score gives a negative level, as the rule's division does).
    LevelInfo GetLevel(std::int32_t score) const;
    LevelInfo GetLevel() const;
    // A level for a bot: 0 to the local level + 4, at most the top level; drawn from the world's generator.
    LevelInfo GetRandomLevel() const;
    // The level of a room player's "TotalScore" (0 without one).
    LevelInfo GetPlayerLevelInfo(const relay::Player& player) const;

    template <class V>
    void Fields(V& v) {
        v("AllLevelIcons", AllLevelIcons);
        v("ScorePerLevel", ScorePerLevel);
        v("LevelUpIcon", LevelUpIcon);
        v("MaxRank", MaxRank);
        if constexpr (std::is_same_v<V, engine::FieldReader>) {
            ReportFaults(v.Context());
        }
    }

private:
    LevelInfo Record(std::int32_t id) const;
    // A negative score per level or top level would turn the rule upside down, so such a file does not load.
    void ReportFaults(engine::ReadContext& ctx) const;
};

}  // namespace game
