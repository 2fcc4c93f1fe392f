#pragma once
// One conquest point in the scene: its trigger, its tinted renderer and marker, and the capture progress that
// every client runs for it from the messages.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tools/Color.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Renderer;
}

namespace game {

class ConquestManager;
class vx_Hud;

class ConquestPointBase : public vx_NetworkHelper {
public:
    std::int32_t PointID = 0;
    engine::Ref<vx_Hud> m_Icon;
    engine::Ref<engine::Renderer> BaseRenderer;  // tinted ("_TintColor")
    engine::Ref<ConquestManager> Manager;
    std::int32_t cacheDomineIn = 7;  // the capture time, taken from the manager
    bool isLocalIn = false;
    float takingProgress = 0;  // 0..1
    float LastScoreGiven = 0;  // the 5-point schedule while the local player is inside

    template <class V>
    void Fields(V& v) {
        v("PointID", PointID);
        v("m_Icon", m_Icon);
        v("BaseRenderer", BaseRenderer);
        v("Manager", Manager);
    }

    // A capture for `team`, continuing from the point's progress; a start while one runs changes nothing.
    void StartCapture(Team team);
    bool IsCapturing() const { return m_Capture.IsRunning(); }
    // The capture stops where it is.
    void StopTaking();
    // The capture stops and its progress goes.
    void CancelTaking();
    // Bar full, bar, text, marker and tint in the owner's colour.
    void RefreshInfo();
    void Secured(Team team);

private:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    engine::Routine FillIcon(Team team);
    Team Owner() const;
    void ShowOwner(Team team, float barFill);
    void SetTint(engine::Color color);

    engine::RoutineHandle m_Capture;
};

}  // namespace game
