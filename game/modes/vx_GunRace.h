#pragma once
// The gun game on its ladder: each second kill of an enemy climbs the local player a rung (a level-up effect, the
// new weapon in hand, a "LEVEL UP" announcement), the hub's leader line follows the room's "Kills", and the first
// player whose kills, halved, reach the ladder's length ends the match for everyone.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/files/AssetRef.h"
#include "engine/files/TemplateRef.h"
#include "game/modes/GunRaceLadder.h"

namespace game {

class vx_UIReferences;

class vx_GunRace : public GunRaceLadder {
public:
    engine::TemplateRef ParticleEffects;  // the level-up effect; its name is its pool's
    engine::AssetRef<engine::AudioClip> LevelUpClip;
    engine::Ref<vx_UIReferences> UI;
    std::vector<std::int32_t> PlayerList;  // the room's players by actor number, as last sorted for the leader

    template <class V>
    void Fields(V& v) {
        v("GunOrderList", GunOrderList);
        v("ParticleEffects", ParticleEffects);
        v("LevelUpClip", LevelUpClip);
        v("UI", UI);
    }

    std::int32_t GetNextGun() override;
    const relay::Player* GetWinnerPlayer() override;
    void OnNetworkPlayerPropertiesChanged(const relay::Player& player, const relay::Table& changed) override;
    void UpdateTopPlayerList() override;
    // The leader line: "{leader} | {rung}/{rungs + 1}".
    void UpdateUI();

private:
    void Start() override;
    // The weapon of the local rung, with the melee weapon of the chosen operator's loadout on the last rung.
    std::int32_t CurrentWeapon() const;
};

}  // namespace game
