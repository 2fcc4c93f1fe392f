#pragma once
// The local death body: an inactive child of the third-person body, woken only on the dead player's own device.
// It holds the main camera at the body for the death wait, then hands the player back: the map camera and the
// spawn menu, or, in a running round of an objective mode, nothing until the next round spawns everyone.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Transform;
}

namespace game {

class MatchReferences;

class vx_Ragdoll : public vx_NetworkHelper {
public:
    static constexpr float kDeathWait = 5;  // the camera stays on the body
    static constexpr float kFadeTime = 1;   // the fade to black before the spawn menu

    engine::Ref<engine::Transform> KillCam;      // the main camera's mount while the player waits
    engine::Ref<engine::Transform> KillCamRoot;  // holds KillCam between uses
    engine::Ref<MatchReferences> m_MatchRef;     // found on first use

    template <class V>
    void Fields(V& v) {
        v("KillCam", KillCam);
        v("KillCamRoot", KillCamRoot);
        v("m_MatchRef", m_MatchRef);
    }

    // Starts the death wait; the body's object must be active. The killer and the head-shot flag are not read
    // here: they are for whatever shows the killer to the dead player.
    void RespawnAfter(const std::string& killer, bool HeadShot);

private:
    engine::Routine RespawnWait();
    void ResetKillCam();
    // The current round, or the match, is over.
    bool Finished() const;
};

}  // namespace game
