/*
 * Fills one operator button and passes its press on to the loadout screen, which calls back
 * through OnSelected to set whether it can be pressed.
 */
#include "game/loadout/OperatorInfoUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/loadout/vx_ClassCustomize.h"
#include "game/modes/AgentInfo.h"

namespace game {

void OperatorInfoUI::SetUp(const AgentInfo& info, std::int32_t id, bool IsLocked, vx_ClassCustomize& Manager) {
    if (m_Preview) {
        m_Preview->SetSprite(info.m_Preview);
    }
    if (m_Text) {
        m_Text->SetText(info.AgentName);
    }
    // The lock object's active state doubles as the stored lock flag, which IsLockShown reads
    // back; with no such object the button counts as unlocked.
    if (Locked) {
        Locked->SetActive(IsLocked);
    }
    ID = id;
    m_Manager = &Manager;
}

bool OperatorInfoUI::IsLockShown() const {
    return Locked && Locked->ActiveSelf();
}

void OperatorInfoUI::OnSelected(bool IsSelected) {
    // Before SetUp has given a manager, the stricter match rule applies.
    const bool inMatch = !m_Manager || m_Manager->InMatch();
    if (m_Button) {
        m_Button->SetInteractable(!IsSelected && !(inMatch && IsLockShown()));
    }
}

void OperatorInfoUI::OnSelect() {
    if (!m_Manager || (m_Manager->InMatch() && IsLockShown())) {
        return;
    }
    m_Manager->ChangeCharacter(ID);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::OperatorInfoUI, "OperatorInfoUI", 0);
