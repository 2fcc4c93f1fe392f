/*
 * Fills one player's card from the properties the player carries over the network. SetUp resolves
 * operator and spawn point, keeps their ids in ID and SpawnID, and ends in UpdateLoadOutUI, which
 * relies on that ID and on the operator name already written to m_AgentText. Reset puts the ids
 * back to their defaults and hides the loadout.
 */
#include "game/hud/OperatorScreenUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_SpawnPoint.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/OperatorData.h"
#include "game/weapons/WeaponData.h"
#include "relay/client/RelayClient.h"

namespace game {

namespace {

// Null when the player does not carry the key, which callers treat as "not set yet" rather than as
// an error.
template <class T>
const T* Property(const relay::Player& player, std::string_view key) {
    auto it = player.props.find(key);
    return it == player.props.end() ? nullptr : it->second.As<T>();
}

void SetIcon(const engine::Ref<engine::Image>& image, std::int32_t weaponId) {
    const WeaponData* weapons = WeaponData::Instance();
    if (image && weapons) {
        image->SetSprite(weapons->GetWeapon(weaponId).GunIcon);
    }
}

// The first weapon in an operator's list is its default; -1 marks an empty list, which the loadout
// shows as an empty icon.
std::int32_t DefaultWeapon(const std::vector<ClassInfo>& list) {
    return list.empty() ? -1 : list.front().ID;
}

}  // namespace

void OperatorScreenUI::SetUp(const relay::Player& m_player) {
    // A missing property leaves ID as it was, so the card keeps the last known operator; SpawnID
    // below works the same way.
    if (const std::int32_t* op = Property<std::int32_t>(m_player, PropertiesKeys::Operator)) {
        ID = *op;
    }
    const OperatorData* data = OperatorData::Instance();
    const AgentInfo* agent =
        data && ID >= 0 && static_cast<std::size_t>(ID) < data->Agents.size() ? &data->Agents[static_cast<std::size_t>(ID)]
                                                                              : nullptr;
    if (m_AgentText) {
        m_AgentText->SetText(agent ? agent->AgentName : std::string());
    }
    if (m_Preview) {
        // The image object is switched off when there is no portrait, instead of showing an image
        // without a sprite.
        const bool portrait = agent && !agent->m_Preview.empty();
        m_Preview->GetGameObject().SetActive(portrait);
        if (portrait) {
            m_Preview->SetSprite(agent->m_Preview);
        }
    }
    if (m_PlayerText) {
        m_PlayerText->SetText(PlayerProperties::NickNameAndRole(m_player));
    }
    if (const std::int32_t* point = Property<std::int32_t>(m_player, PropertiesKeys::SpawnPoint)) {
        SpawnID = *point;
    }
    vx_GameManager* manager = UI ? UI->m_Manager() : nullptr;
    if (SpawnPointText && manager) {
        const auto& locations = manager->GetSpawnLocation();
        // -1 selects the random spawn point, 0 and up index the location list, and anything else
        // gives an empty name.
        const vx_SpawnLocation* location =
            SpawnID == -1 ? manager->RandomSpawnPoint.Get()
            : SpawnID >= 0 && static_cast<std::size_t>(SpawnID) < locations.size()
                ? locations[static_cast<std::size_t>(SpawnID)].Get()
                : nullptr;
        SpawnPointText->SetText(location ? location->m_LocationName : std::string());
    }
    UpdateLoadOutUI(m_player);
}

// Can refresh the loadout without a full SetUp, but then shows the operator found by the last one.
void OperatorScreenUI::UpdateLoadOutUI(const relay::Player& m_Player) {
    if (m_LoadOutHUD.Root) {
        m_LoadOutHUD.Root->SetActive(true);
    }
    if (m_LoadOutHUD.PlayerNameText) {
        m_LoadOutHUD.PlayerNameText->SetText(PlayerProperties::NickNameAndRole(m_Player));
    }
    if (m_LoadOutHUD.OperatorText) {
        m_LoadOutHUD.OperatorText->SetText(m_AgentText ? m_AgentText->GetText() : std::string());
    }
    const bool* ready = Property<bool>(m_Player, PropertiesKeys::Ready);
    // Tests whether the property exists, not its value: a player with Ready set to false still
    // gets the icons of the weapons in the properties. Only a player who has never set it gets the
    // operator's defaults.
    if (ready) {
        auto weapon = [&](std::string_view key) {
            const std::int32_t* id = Property<std::int32_t>(m_Player, key);
            return id ? *id : 0;
        };
        SetIcon(m_LoadOutHUD.PrimaryIcon, weapon(PropertiesKeys::PrimaryWeapon));
        SetIcon(m_LoadOutHUD.SecondaryIcon, weapon(PropertiesKeys::SecondaryWeapon));
        SetIcon(m_LoadOutHUD.GadgetIcon, weapon(PropertiesKeys::GadgetWeapon));
    } else if (const OperatorData* data = OperatorData::Instance();
               data && ID >= 0 && static_cast<std::size_t>(ID) < data->Agents.size()) {
        // Operator 7 carries no secondary weapon: its icon stays empty.
        const AgentInfo& agent = data->Agents[static_cast<std::size_t>(ID)];
        // The pairs hold pointers, so neither the image references nor the weapon lists are
        // copied.
        for (auto [image, list] : {std::pair{&m_LoadOutHUD.PrimaryIcon, &agent.PrimaryWeapon},
                                   std::pair{&m_LoadOutHUD.SecondaryIcon, &agent.SecondaryWeapon},
                                   std::pair{&m_LoadOutHUD.GadgetIcon, &agent.GadgetWeapon}}) {
            const std::int32_t id = DefaultWeapon(*list);
            if (id >= 0) {
                // SetIcon looks the id up in the weapon data, so the -1 of an empty list must not
                // reach it; the sprite is cleared instead, which also removes the previous
                // operator's icon.
                SetIcon(*image, id);
            } else if (*image) {
                (*image)->SetSprite({});
            }
        }
    }
    if (m_LoadOutHUD.IsReady) {
        // A missing property and a false one both hide the mark.
        m_LoadOutHUD.IsReady->SetActive(ready && *ready);
    }
}

// The mark's own active flag is the stored state, so this answers as of the last UpdateLoadOutUI,
// and false when no mark is set.
bool OperatorScreenUI::IsReady() const {
    return m_LoadOutHUD.IsReady && m_LoadOutHUD.IsReady->ActiveSelf();
}

// -1 brings back the random spawn point. The ids need resetting because SetUp keeps old values for
// properties the next player lacks.
void OperatorScreenUI::Reset() {
    ID = 0;
    SpawnID = -1;
    if (m_Preview) {
        m_Preview->SetSprite({});
    }
    if (m_LoadOutHUD.Root) {
        m_LoadOutHUD.Root->SetActive(false);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::OperatorScreenUI, "OperatorScreenUI", 0);
