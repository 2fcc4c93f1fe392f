#pragma once
// The in-match menu's black-screen fades and the way out of the match (leaving the room fades to black and loads
// the menu scene, once, however often the leave is reported), the map's layer masks, the local player's last
// gadget, night vision, and the UAV kill-streak reward that every client sees.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/AssetRef.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class AudioSource;
}
namespace engine::net {
struct MessageInfo;
}

namespace game {

class MatchReferences;

class vx_RoomMenu : public vx_NetworkHelper {
public:
    static constexpr float kUAVSeconds = 25;

    engine::LayerMask m_HitMask;          // what shots and the objectives' sighting rays hit
    engine::LayerMask m_AISpotMask;       // what the bots' sight rays test
    engine::LayerMask EnvironmentMask;    // the map's solid geometry: the bomb's drop ray, the culling rays
    engine::LayerMask m_PlayerCheckMask;  // what a near miss's ray toward the local player tests
    engine::AssetRef<engine::AudioClip> NVGActiveSound;
    engine::Ref<engine::AudioSource> m_ActiveSource;
    engine::Ref<engine::GameObject> AmbientSound;
    engine::Ref<engine::GameObject> HeliSound;  // on while a UAV runs
    engine::Ref<MatchReferences> m_MatchRef;
    bool IsNVGOn = false;
    bool IsLoading = false;    // a fade-in that ends in the menu scene runs
    bool LeavingRoom = false;  // the client is leaving the room; nothing more is spawned
    // The gadget the local player switched last, and whether it is on.
    std::int32_t m_CurrentGadget = -1;
    bool m_GadgetActive = false;

    template <class V>
    void Fields(V& v) {
        v("m_HitMask", m_HitMask);
        v("m_AISpotMask", m_AISpotMask);
        v("EnvironmentMask", EnvironmentMask);
        v("m_PlayerCheckMask", m_PlayerCheckMask);
        v("NVGActiveSound", NVGActiveSound);
        v("m_ActiveSource", m_ActiveSource);
        v("AmbientSound", AmbientSound);
        v("HeliSound", HeliSound);
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("FadeOut", &vx_RoomMenu::FadeOut);
        m("FadeIn", &vx_RoomMenu::FadeIn);
        m("OnActiveUAV", &vx_RoomMenu::OnActiveUAV);
        m("DisableUAV", &vx_RoomMenu::DisableUAV);
    }

    // Night vision flipped; the room camera's effect follows, with its sound when it came on.
    void OnUseNightVision();
    // A UAV for `team`'s side on every client (the remote call "OnActiveUAV" on the match's view).
    void OnUAVActive(Team team);
    // "OnActiveUAV": counts only from the master client.
    void OnActiveUAV(std::int32_t team, const engine::net::MessageInfo& info);
    void DisableUAV();

    // The black screen from `startAlpha` down to clear, one per second (a start above 1 holds black longer).
    void PlayFadeOut(float startAlpha);
    // The black screen from clear to black, one per second, then the menu scene when `load`; ignored while a
    // loading fade runs.
    void PlayFadeIn(bool load);
    void PlayAmbientSound(bool on);
    void OnLeftRoom();
    // A UAV of the local side runs.
    bool IsUAVActive() const { return m_UAVActive; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The spawn menu's operator buttons for the side the local player joined.
    void OnJoinTeam();
    void OnGadgetActive(std::int32_t id, bool active);

    engine::Routine FadeOut(float startAlpha);
    engine::Routine FadeIn(bool load);
    void SetBlack(float alpha) const;

    bool m_UAVActive = false;
};

}  // namespace game
