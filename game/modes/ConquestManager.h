#pragma once
// Conquest: kills give team points, and three capture points give more. A team captures a point by outnumbering
// the other team inside it for TimeToDominatePoint seconds; every TicketsEachSeconds the master adds TicketsPerBase
// to a team's score for each point it owns. Who stands in which point travels as message 14; each client runs the
// capture itself from those messages and decides it by its own clock. A newcomer gets message 13 from the master.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/Team.h"

namespace engine {
class AudioSource;
}

namespace game {

class ConquestPointBase;

struct ConquestPointInfo {
    std::string Name;
    CovertPointStatus pointStatus = CovertPointStatus::Untaked;
    Team TeamOwner = Team::None;
    engine::Ref<ConquestPointBase> pointBase;
    std::vector<std::int32_t> team1ActorsIn;  // Delta players inside
    std::vector<std::int32_t> team2ActorsIn;  // the others

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("pointBase", pointBase);
    }
};

class ConquestManager : public ConquestRules {
public:
    engine::Ref<engine::GameObject> Root;
    std::int32_t TimeToDominatePoint = 7;
    std::int32_t PlayerScorePerCapture = 100;
    std::int32_t TicketsPerBase = 5;
    std::int32_t TicketsEachSeconds = 3;
    std::vector<ConquestPointInfo> objetivePoints;  // the point id is the index
    engine::Ref<engine::AudioSource> Source;        // the capture sound
    std::int32_t Team1Points = 0;
    std::int32_t Team2Points = 0;

    template <class V>
    void Fields(V& v) {
        v("Root", Root);
        v("TimeToDominatePoint", TimeToDominatePoint);
        v("PlayerScorePerCapture", PlayerScorePerCapture);
        v("TicketsPerBase", TicketsPerBase);
        v("TicketsEachSeconds", TicketsEachSeconds);
        v("objetivePoints", objetivePoints);
        v("Source", Source);
    }
    template <class M>
    static void Methods(M& m) {
        m("ManageTickets", &ConquestManager::ManageTickets);
    }

    std::int32_t PointCount() const override { return static_cast<std::int32_t>(objetivePoints.size()); }
    void SyncCoverPointGame(const std::string& status) override;
    void RpcChangePointState(std::int32_t point, CovertPointStatus status, const relay::Player& sender) override;

    // The snapshot text: one "status|owner|delta actors|other actors\n" line per point.
    std::string SnapshotText() const;
    // The point's lines read from a snapshot text; none when any line does not parse.
    struct PointLine {
        CovertPointStatus status = CovertPointStatus::Untaked;
        Team owner = Team::None;
        std::vector<std::int32_t> delta, others;
    };
    static std::optional<std::vector<PointLine>> ParseSnapshot(const std::string& status);

    // Point `point` was secured for `team` by this client's capture.
    void OnDomine(std::int32_t point, Team team);
    void OnLocalEnter(std::int32_t point);
    void OnLocalExit(std::int32_t point);
    ConquestPointInfo* Point(std::int32_t point);

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnOtherPlayerEnter(const relay::Player& player);
    void OnOtherPlayerLeave(const relay::Player& player);
    void OnMasterClientSwitched(const relay::Player& newMaster);
    void OnLocalPlayerDeath();
    void StartTickets();
    void ManageTickets();
    // Someone of `team` is out of point `point`: the capture re-test that follows a leave.
    void Evict(std::int32_t point, std::int32_t actor, Team team);
    void StartTakingThisPoint(std::int32_t point, Team team);
};

}  // namespace game
