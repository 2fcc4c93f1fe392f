#pragma once
// The local death body: an inactive child of the third-person body, woken only on the dead player's own device.
// It runs the kill camera with its panel for the death wait, then hands the player back: the map camera and the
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
class vx_KillCam;

class vx_Ragdoll : public vx_NetworkHelper {
public:
    static constexpr float kDeathWait = 5;  // the camera stays on the body
    static constexpr float kFadeTime = 1;   // the fade to black before the spawn menu

    engine::Ref<vx_KillCam> KillCam;             // the main camera's mount while the player waits
    engine::Ref<engine::Transform> KillCamRoot;  // holds KillCam between uses
    engine::Ref<MatchReferences> m_MatchRef;     // found on first use

    template <class V>
    void Fields(V& v) {
        v("KillCam", KillCam);
        v("KillCamRoot", KillCamRoot);
        v("m_MatchRef", m_MatchRef);
    }

    // Starts the kill camera on `killer` and the death wait; the body's object must be active. The head-shot
    // flag is not read.
    void RespawnAfter(const std::string& killer, bool HeadShot);
    // Ends the kill camera and closes its panel.
    void ResetKillCam();

private:
    engine::Routine RespawnWait();
    // The current round, or the match, is over.
    bool Finished() const;
};

}  // namespace game
