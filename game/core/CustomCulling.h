#pragma once
// Visibility on a character model or an objective prop: whether a character is on screen, whether the room camera
// has a clear line to it (spotting), and, on objective props (RayCastCheck), the first sightings by the local
// camera: while the prop is on screen a ray from the match camera toward it is cast every ScanRate seconds, and a
// clear line to the objective raises OnVisibleEvent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/ActionList.h"

namespace engine {
class Renderer;
}

namespace game {

class MatchReferences;

class CustomCulling : public engine::Component {
public:
    std::vector<engine::Ref<engine::Renderer>> PlayerMesh;
    bool RayCastCheck = false;  // an objective prop: sightings raise OnVisibleEvent
    engine::ActionList OnVisibleEvent;
    engine::Ref<engine::Transform> CenterPos;
    float ScanRate = 0.2f;
    bool IsCurrentlyVisible = false;
    float LastScan = 0;  // time of the next check

    template <class V>
    void Fields(V& v) {
        v("PlayerMesh", PlayerMesh);
        v("RayCastCheck", RayCastCheck);
        v("OnVisibleEvent", OnVisibleEvent);
        v("CenterPos", CenterPos);
        v("ScanRate", ScanRate);
    }
    template <class M>
    static void Methods(M& m) {
        m("RaycastCheck", &CustomCulling::RaycastCheck);
    }

    // At least two of the character's renderers, and one of them on screen.
    bool IsVisible() const;
    // On screen, and the nearest environment hit of a ray from the room camera toward the character's centre is
    // the character itself.
    bool IsVisibleRayCast() const;

private:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    engine::Routine RaycastCheck();
    // One sighting ray; true when it reached the objective.
    bool SightsObjective() const;

    engine::Ref<MatchReferences> m_MatchRef;
};

}  // namespace game
