/*
 * Runs the operator part of the loadout screen around one piece of state, CurrentOperatorID. Init
 * refreshes the locks, picks the starting operator and, in the lobby, builds the buttons; a press
 * then reaches ChangeCharacter, which stores the new id and redraws through UpdateOperatorUI. In a
 * match each redraw also updates which buttons can be pressed.
 */
#include "game/loadout/vx_ClassCustomize.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/files/EnumNames.h"
#include "engine/files/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/loadout/OperatorChoice.h"
#include "game/loadout/OperatorInfoUI.h"
#include "game/lobby/BackendManager.h"
#include "game/modes/OperatorData.h"

namespace game {

namespace {

// The pointer refers into the shared catalogue, so lock changes made by CheckUnlock are seen
// through it.
const AgentInfo* Agent(std::int32_t id) {
    const OperatorData* data = OperatorData::Instance();
    if (!data || id < 0 || static_cast<std::size_t>(id) >= data->Agents.size()) {
        return nullptr;
    }
    return &data->Agents[static_cast<std::size_t>(id)];
}

std::string Upper(std::string text) {
    // The parameter is unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// With five bars and lit = 3, bars 0 to 2 are on and 3 and 4 off; zero or less turns all off, and
// a value above the count lights all.
void ShowFirst(const std::vector<engine::Ref<engine::GameObject>>& bars, std::int32_t lit) {
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i]) {
            bars[i]->SetActive(static_cast<std::int32_t>(i) < lit);
        }
    }
}

}  // namespace

void vx_ClassCustomize::OnEnable() {
    Init();
}

const AgentInfo* vx_ClassCustomize::m_CurrentOperator() const {
    return Agent(CurrentOperatorID);
}

void vx_ClassCustomize::Init() {
    // The lobby waits for the player's data and its background load of the catalogue; in a map the first reader
    // loads the catalogue at once.
    const bool ready = InMatch() ? OperatorData::Instance() != nullptr
                                 : BackendManager::GetInstance()->IsReady && OperatorData::isDataCached();
    // Nothing is built or changed until Init is run again with the data ready.
    if (!ready) {
        return;
    }
    // Ownership must be settled first: the starting operator depends on the lock flags, and each
    // button takes a copy of its operator's flag when made.
    OperatorChoice::CheckUnlock();
    CurrentOperatorID = OperatorChoice::FirstShownOperator();
    if (!InMatch()) {
        InstanceOperatorButtons(static_cast<std::int32_t>(Team::All));
    }
    UpdateOperatorUI();
}

OperatorInfoUI* vx_ClassCustomize::MakeButton(const AgentInfo& info, std::int32_t id, bool locked,
                                              engine::Transform* panel) {
    engine::GameObject* object = engine::Instantiate(OperatorButton, panel);
    OperatorInfoUI* button = object ? object->GetComponent<OperatorInfoUI>() : nullptr;
    if (!button) {
        // A template without the OperatorInfoUI component leaves a useless copy in the panel, so
        // that copy is destroyed again.
        if (object) {
            engine::Destroy(object);
        }
        return nullptr;
    }
    object->SetName("Operator" + std::to_string(id));
    button->SetUp(info, id, locked, *this);
    // Activated only after SetUp, so the button already has its content, id and manager when it
    // appears.
    object->SetActive(true);
    AllOperatorButton.emplace_back(button);
    return button;
}

void vx_ClassCustomize::InstanceOperatorButtons(std::int32_t m_TargetTeam) {
    // The old buttons go first, so a repeated call replaces the list instead of adding duplicates.
    for (const auto& button : AllOperatorButton) {
        if (button) {
            engine::Destroy(&button->GetGameObject());
        }
    }
    AllOperatorButton.clear();
    // Whether the single-list panel is assigned decides the layout, not whether a match is
    // running.
    const bool singleList = static_cast<bool>(OperatorPanel);
    // The struct is written with game:: because the member OperatorButton, the template object,
    // hides its name inside this class.
    for (const game::OperatorButton& entry : OperatorChoice::OperatorButtons(static_cast<Team>(m_TargetTeam), singleList)) {
        const AgentInfo* info = Agent(entry.ID);
        // OperatorPanel is both an enum and a member here: before :: only the enum is considered,
        // while OperatorPanel.Get() uses the member.
        engine::Transform* panel = entry.Panel == OperatorPanel::List       ? OperatorPanel.Get()
                                   : entry.Panel == OperatorPanel::Attacker ? AttackerPanel.Get()
                                                                            : DefenderPanel.Get();
        if (info) {
            MakeButton(*info, entry.ID, entry.Locked, panel);
        }
    }
}

void vx_ClassCustomize::UpdateOperatorButtons() {
    // In the lobby the buttons are left alone, so the shown operator's button stays pressable
    // there.
    if (!InMatch()) {
        return;
    }
    for (const auto& button : AllOperatorButton) {
        if (button) {
            button->OnSelected(button->ID == CurrentOperatorID);
        }
    }
}

void vx_ClassCustomize::ChangeCharacter(std::int32_t ID) {
    // An unknown id is refused before it is stored, so the shown operator remains. The lock is not
    // tested here; OperatorInfoUI::OnSelect does that before calling.
    if (ID == CurrentOperatorID || !Agent(ID)) {
        return;
    }
    CurrentOperatorID = ID;
    UpdateOperatorUI();
}

void vx_ClassCustomize::UpdateOperatorUI() {
    const AgentInfo* agent = m_CurrentOperator();
    if (!agent) {
        return;
    }
    for (const auto& sprite : OperatorUI.m_Sprites) {
        if (sprite) {
            sprite->SetSprite(agent->m_Preview);
        }
    }
    if (OperatorUI.NameText) {
        OperatorUI.NameText->SetText(agent->AgentName);
    }
    if (OperatorUI.ClassText) {
        OperatorUI.ClassText->SetText(Upper(engine::EnumToName(agent->AgentClass)));
    }
    if (OperatorUI.AbilityText) {
        OperatorUI.AbilityText->SetText(agent->SpecialAbility);
    }
    ShowFirst(OperatorUI.SpeedBar, agent->Speed);
    ShowFirst(OperatorUI.ArmorBar, agent->ArmorValue);
    // Relies on CurrentOperatorID being stored already, as the button with that id is the one
    // marked selected.
    UpdateOperatorButtons();
    if (ButtonText) {
        ButtonText->SetText(agent->Locked ? "PURCHASE" : "SET AS DEFAULT");
    }
    if (AgentLocked) {
        AgentLocked->SetActive(agent->Locked);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_ClassCustomize, "vx_ClassCustomize", 0);
