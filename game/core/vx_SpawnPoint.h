#pragma once
// Where players appear: a spawn point, the named team location that groups points (and, in the round modes,
// carries the objective anchors of the defended location), and the button that offers a location on the spawn
// screen.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class vx_GameManager;
class vx_SpawnLocation;
class vx_UIReferences;

class vx_SpawnPoint : public vx_NetworkHelper {
public:
    Team m_Team = Team::All;
    float SpawnSpace = 3;         // radius of the random horizontal offset, metres
    float SafeDetectionArea = 3;  // an enemy this close makes the point unsafe
    engine::Ref<vx_SpawnLocation> SpawnManager;
    std::vector<std::int32_t> PlayersInRange;  // view ids of the enemies found by the last safety test

    template <class V>
    void Fields(V& v) {
        v("m_Team", m_Team);
        v("SpawnSpace", SpawnSpace);
        v("SafeDetectionArea", SafeDetectionArea);
        v("SpawnManager", SpawnManager);
    }

    // No registered actor of another team than the local one stands within SafeDetectionArea.
    bool IsSafe();
};

class vx_SpawnLocation : public engine::Component {
public:
    std::string m_LocationName;
    Team m_Team = Team::None;
    bool IsObjectiveSpawn = false;  // offered in the round modes
    engine::Ref<engine::Transform> CameraPosition;  // the map camera's pose while this location is selected
    std::vector<engine::Ref<engine::Transform>> BombPosition;
    engine::Ref<engine::GameObject> SecureAreaPoint;
    engine::Ref<engine::Transform> HostagePoint;
    std::vector<engine::Ref<vx_SpawnPoint>> SpawnPoint;
    engine::Ref<vx_GameManager> GameManager;

    template <class V>
    void Fields(V& v) {
        v("m_LocationName", m_LocationName);
        v("m_Team", m_Team);
        v("IsObjectiveSpawn", IsObjectiveSpawn);
        v("CameraPosition", CameraPosition);
        v("BombPosition", BombPosition);
        v("SecureAreaPoint", SecureAreaPoint);
        v("HostagePoint", HostagePoint);
        v("SpawnPoint", SpawnPoint);
        v("GameManager", GameManager);
    }
};

class vx_SpawnLocationButton : public engine::Component {
public:
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::CanvasGroup> Alpha;
    engine::Ref<engine::Text> m_SelectedCount;
    engine::Ref<engine::GameObject> Selected;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::GameObject> LockedUI;
    engine::Ref<vx_UIReferences> UI;
    std::int32_t ID = 0;  // the location id; -1 for the random choice
    std::int32_t SpawnCount = 0;
    float d = 0;  // fade progress

    template <class V>
    void Fields(V& v) {
        v("m_Text", m_Text);
        v("Alpha", Alpha);
        v("m_SelectedCount", m_SelectedCount);
        v("Selected", Selected);
        v("m_Button", m_Button);
        v("LockedUI", LockedUI);
        v("UI", UI);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnSelect", &vx_SpawnLocationButton::OnSelect);
    }

    void SetUp(vx_SpawnLocation& location, std::int32_t id, vx_UIReferences& ui);
    // The button's click: the interface selects this location.
    void OnSelect();
    void OnSelected(bool selected);
    void OnLock(bool locked, bool selected);
    void UpdateSelectCount(bool reset);

private:
    void OnEnable() override;
    void OnDisable() override;
    // Fades in after (ID - 1) x 0.1 s, at twice the frame time per frame.
    engine::Routine FadeIn();
};

}  // namespace game
