#pragma once
// The in-match menu's black-screen fades and the way out of the match: leaving the room fades to black and
// loads the menu scene, once, however often the leave is reported.
#include <cstdint>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/vx_NetworkHelper.h"

namespace game {

class MatchReferences;

class vx_RoomMenu : public vx_NetworkHelper {
public:
    engine::Ref<engine::GameObject> AmbientSound;
    engine::Ref<MatchReferences> m_MatchRef;
    bool IsLoading = false;          // a fade-in that ends in the menu scene runs
    bool LeavingRoom = false;        // the client is leaving the room; nothing more is spawned
    engine::LayerMask m_AISpotMask;  // what the bots' sight rays see
    // The gadget the local player switched last, and whether it is on.
    std::int32_t m_CurrentGadget = -1;
    bool m_GadgetActive = false;

    template <class V>
    void Fields(V& v) {
        v("AmbientSound", AmbientSound);
        v("m_MatchRef", m_MatchRef);
        v("m_AISpotMask", m_AISpotMask);
    }
    template <class M>
    static void Methods(M& m) {
        m("FadeOut", &vx_RoomMenu::FadeOut);
        m("FadeIn", &vx_RoomMenu::FadeIn);
    }

    // The black screen from `startAlpha` down to clear, one per second (a start above 1 holds black longer).
    void PlayFadeOut(float startAlpha);
    // The black screen from clear to black, one per second, then the menu scene when `load`; ignored while a
    // loading fade runs.
    void PlayFadeIn(bool load);
    void PlayAmbientSound(bool on);
    void OnLeftRoom();
    // The local side's UAV reward runs; there is no UAV reward yet.
    bool IsUAVActive() const { return false; }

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
};

}  // namespace game
