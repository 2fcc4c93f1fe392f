/*
 * Turns gadget, death and spawn events into the on and off actions of one scene object, listening
 * only while the object is enabled.
 */
#include "game/modes/GadgetItem.h"

#include "engine/core/Registration.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_RoomMenu.h"

namespace game {

void GadgetItem::Awake() {
    if (!m_MatchRef) {
        m_MatchRef = MatchReferences::Instance();
    }
}

void GadgetItem::OnEnable() {
    const vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr;
    // A gadget switched on before this object was enabled raised its event too early to be heard
    // here, so the menu's state is read instead.
    if (menu && menu->m_CurrentGadget == ActiveID && menu->m_GadgetActive) {
        ActiveEvent.Raise();
    }
    vx_EventHandler::OnGadgetActive() += Slot(&GadgetItem::OnActiveEvent);
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&GadgetItem::LocalPlayerDeath);
    vx_EventHandler::OnLocalPlayerSpawn() += Slot(&GadgetItem::LocalPlayerDeath);
}

void GadgetItem::OnDisable() {
    // Takes off the same three slots that OnEnable added, so enabling again does not leave a
    // handler registered twice.
    vx_EventHandler::OnGadgetActive() -= Slot(&GadgetItem::OnActiveEvent);
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&GadgetItem::LocalPlayerDeath);
    vx_EventHandler::OnLocalPlayerSpawn() -= Slot(&GadgetItem::LocalPlayerDeath);
}

void GadgetItem::OnActiveEvent(std::int32_t ID, bool active) {
    if (ID != ActiveID) {
        return;
    }
    if (active) {
        ActiveEvent.Raise();
    } else {
        DisactiveEvent.Raise();
    }
}

void GadgetItem::LocalPlayerDeath() {
    // There is no ID test, so the off actions run even if this gadget was not on.
    DisactiveEvent.Raise();
    if (vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr) {
        menu->m_GadgetActive = false;
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::GadgetItem, "GadgetItem", 0);
