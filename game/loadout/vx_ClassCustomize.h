#pragma once
// The loadout screen's operator side as the spawn menu shows it in a match: the operator buttons the player's side
// may take, in the defender and attacker panels, the shown operator with its information panel, and the operator
// the interface hub takes when the player confirms. The lobby's operator window, the models and the purchases
// belong to the menu scene's screen and are not built here.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/files/TemplateRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct AgentInfo;
class OperatorInfoUI;

// The shown operator's information panel.
struct OperatorHUDContent {
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ClassText;
    std::vector<engine::Ref<engine::Image>> m_Sprites;  // the portrait
    engine::Ref<engine::Text> AbilityText;
    std::vector<engine::Ref<engine::GameObject>> ArmorBar;
    std::vector<engine::Ref<engine::GameObject>> SpeedBar;

    template <class V>
    void Fields(V& v) {
        v("NameText", NameText);
        v("ClassText", ClassText);
        v("m_Sprites", m_Sprites);
        v("AbilityText", AbilityText);
        v("ArmorBar", ArmorBar);
        v("SpeedBar", SpeedBar);
    }
};

class vx_ClassCustomize : public engine::Component {
public:
    std::int32_t CurrentOperatorID = 0;  // the shown operator
    OperatorHUDContent OperatorUI;
    engine::Ref<engine::Transform> OperatorPanel;  // the lobby's single list; absent in a match
    engine::Ref<engine::Transform> DefenderPanel;
    engine::Ref<engine::Transform> AttackerPanel;
    engine::TemplateRef OperatorButton;
    std::vector<engine::Ref<OperatorInfoUI>> AllOperatorButton;
    engine::Ref<engine::Text> ButtonText;  // caption of the operator action button
    engine::Ref<engine::GameObject> AgentLocked;

    template <class V>
    void Fields(V& v) {
        v("CurrentOperatorID", CurrentOperatorID);
        v("OperatorUI", OperatorUI);
        v("OperatorPanel", OperatorPanel);
        v("DefenderPanel", DefenderPanel);
        v("AttackerPanel", AttackerPanel);
        v("OperatorButton", OperatorButton);
        v("ButtonText", ButtonText);
        v("AgentLocked", AgentLocked);
    }

    // Ownership checked, the store's default shown (operator 0 when it is locked).
    void Init();
    // Rebuilds the buttons for a Team value (3: both sides).
    void InstanceOperatorButtons(std::int32_t m_TargetTeam);
    // In a match: the shown operator's buttons marked selected.
    void UpdateOperatorButtons();
    void ChangeCharacter(std::int32_t ID);
    void UpdateOperatorUI();
    // A screen without the lobby's single list is the match's.
    bool InMatch() const { return !OperatorPanel; }
    const AgentInfo* m_CurrentOperator() const;

private:
    void OnEnable() override;
    OperatorInfoUI* MakeButton(const AgentInfo& info, std::int32_t id, bool locked, engine::Transform* panel);
};

}  // namespace game
