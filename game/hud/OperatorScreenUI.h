#pragma once
// One team-mate's card on the team operator screen of the round modes: the operator, the player, the chosen spawn
// location and the loadout panel with the three weapon icons and the ready mark.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace relay {
struct Player;
}

namespace game {

class vx_UIReferences;

struct LoadOutHUDContent {
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::Text> OperatorText;
    engine::Ref<engine::Image> PrimaryIcon;
    engine::Ref<engine::Image> SecondaryIcon;
    engine::Ref<engine::Image> GadgetIcon;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::GameObject> IsReady;

    template <class V>
    void Fields(V& v) {
        v("Root", Root);
        v("OperatorText", OperatorText);
        v("PrimaryIcon", PrimaryIcon);
        v("SecondaryIcon", SecondaryIcon);
        v("GadgetIcon", GadgetIcon);
        v("PlayerNameText", PlayerNameText);
        v("IsReady", IsReady);
    }
};

class OperatorScreenUI : public engine::Component {
public:
    engine::Ref<engine::Image> m_Preview;
    engine::Ref<engine::Text> m_AgentText;
    engine::Ref<engine::Text> m_PlayerText;
    engine::Ref<engine::Text> SpawnPointText;
    LoadOutHUDContent m_LoadOutHUD;
    engine::Ref<vx_UIReferences> UI;
    std::int32_t ID = 0;        // operator id
    std::int32_t SpawnID = -1;  // spawn location; -1 random

    template <class V>
    void Fields(V& v) {
        v("m_Preview", m_Preview);
        v("m_AgentText", m_AgentText);
        v("m_PlayerText", m_PlayerText);
        v("SpawnPointText", SpawnPointText);
        v("m_LoadOutHUD", m_LoadOutHUD);
        v("UI", UI);
    }

    void SetUp(const relay::Player& m_player);
    void UpdateLoadOutUI(const relay::Player& m_Player);
    // The ready mark is shown.
    bool IsReady() const;
    void Reset();
    // Hooks of the confirm animation; the cards have no transition of their own.
    void OnStartTransition() {}
    void ResetScale() {}
};

}  // namespace game
