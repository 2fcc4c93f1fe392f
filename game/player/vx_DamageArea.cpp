/*
 * Tracks who stands in a timed zone and starts or ends their repeating damage. Entering adds a
 * victim to a list and leaving removes it; the lists prevent double starts and tell OnDisable whom
 * to release. SetInfo fills the record that both kinds of victim receive. Life returns the zone to
 * its pool, and OnDisable clears the state so that the next use starts empty.
 */
#include "game/player/vx_DamageArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/modes/InteractibleItem.h"
#include "game/modes/vx_ItemManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

namespace game {

// A zone without its own reference falls back to the shared instance, which can also be null;
// callers check for that.
MatchReferences* vx_DamageArea::Hub() const {
    return m_MatchRef ? m_MatchRef.Get() : MatchReferences::Instance();
}

// Walks from the match to the local player's damage manager. Null at any link means there is
// nobody to hurt.
vx_PlayerDamageManager* vx_DamageArea::LocalDamage() const {
    MatchReferences* hub = Hub();
    vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
    engine::GameObject* player = manager ? manager->OurPlayer.Get() : nullptr;
    vx_PlayerSync* sync = player ? player->GetComponent<vx_PlayerSync>() : nullptr;
    return sync ? sync->PDM.Get() : nullptr;
}

void vx_DamageArea::SetInfo(const std::string& from, bool Network, const std::string& mName) {
    // This flag opens the bot branch of OnTriggerEnter, but only together with a false Network.
    isPlayerCaused = true;
    isNetwork = Network;
    cacheInformation = {};
    cacheInformation.mFrom = from;
    cacheInformation.mWeapon = mName;
    cacheInformation.mDamage = static_cast<float>(Damage);
}

void vx_DamageArea::OnEnable() {
    // Every enable starts a fresh lifetime, since a pooled zone is switched on many times.
    StartCoroutine(Life());
    MatchReferences* hub = Hub();
    if (vx_ItemManager* items = hub ? hub->ItemManager.Get() : nullptr; items && m_InteractItem) {
        items->AddInteractibleItem(*m_InteractItem, false);
    }
}

engine::Routine vx_DamageArea::Life() {
    co_await engine::WaitForSeconds(LifeTime);
    ReturnToPool();
}

void vx_DamageArea::ReturnToPool() {
    MatchReferences* hub = Hub();
    // The hub's pool manager is preferred; the shared one serves when the hub or its reference is
    // missing.
    if (CustomPoolManager* pools =
            hub && hub->m_PoolManager ? hub->m_PoolManager.Get() : CustomPoolManager::Instance()) {
        // The zone is handed back under its object name, so renaming a spawned zone changes what
        // the pool manager is asked for.
        pools->DespawnObject(GetGameObject().Name(), *this);
    }
}

void vx_DamageArea::OnDisable() {
    cacheInformation = {};
    for (const engine::Ref<vx_PlayerDamageManager>& hit : AllHitted) {
        if (hit) {
            // Passing the zone itself ends only the damage it started; other zones keep ticking on
            // this player.
            hit->CancelRepeatingDamage(*this);
        }
    }
    AllHitted.clear();
    // A bot inside when the zone ends is spared the rest, as a player is.
    for (const engine::Ref<vx_AIShooterAgent>& bot : AIHitted) {
        if (bot) {
            bot->CancelRepeatingDamage();
        }
    }
    AIHitted.clear();
    // Cleared so that a reused zone does not hurt bots on the strength of its previous owner.
    isPlayerCaused = false;
    isNetwork = false;
    MatchReferences* hub = Hub();
    if (vx_ItemManager* items = hub ? hub->ItemManager.Get() : nullptr; items && m_InteractItem) {
        items->RemoveInteractibleItem(*m_InteractItem);
    }
}

void vx_DamageArea::Reset() {
    AIHitted.clear();
    ReturnToPool();
}

void vx_DamageArea::OnTriggerEnter(engine::Collider& other) {
    MatchReferences* hub = Hub();
    vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
    if (!manager) {
        return;
    }
    if (other.CompareTag("Player")) {
        vx_PlayerDamageManager* local = LocalDamage();
        const bool immune = std::find(std::begin(kImmuneOperators), std::end(kImmuneOperators),
                                      manager->CurrentAgent) != std::end(kImmuneOperators);
        // The last test matters when a second collider enters or the trigger repeats: a player
        // already listed must not get a second repeating damage.
        if (!local || immune || manager->IsFriendly(cacheInformation.mFrom) ||
            std::find(AllHitted.begin(), AllHitted.end(), local) != AllHitted.end()) {
            return;
        }
        // Despite its name, the field carries the zone's position here, not a unit vector.
        cacheInformation.mDirection = GetTransform().Position();
        local->DoRepeatingDamage(kTickSeconds, cacheInformation, *this);
        AllHitted.emplace_back(local);
        return;
    }
    // Bots are hurt only where the zone is player-caused and not a network copy, so several
    // clients do not each damage the same bot.
    if (other.CompareTag("AI") && isPlayerCaused && !isNetwork) {
        // The collider may sit deep in the bot's hierarchy, so the agent is looked up on the root
        // object.
        vx_AIShooterAgent* bot = other.GetTransform().Root().GetGameObject().GetComponent<vx_AIShooterAgent>();
        if (!bot || bot->AITeam == manager->LocalPlayerTeam ||
            std::find(AIHitted.begin(), AIHitted.end(), bot) != AIHitted.end()) {
            return;
        }
        cacheInformation.mDirection = GetTransform().Position();
        bot->DoRepeatingDamage(cacheInformation);
        AIHitted.emplace_back(bot);
    }
}

void vx_DamageArea::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) {
        if (vx_PlayerDamageManager* local = LocalDamage()) {
            local->CancelRepeatingDamage(*this);
            // Taking the player off the list lets a later entry start the damage again.
            std::erase_if(AllHitted, [&](const auto& hit) { return hit.Get() == local; });
        }
        return;
    }
    if (other.CompareTag("AI") && !isNetwork) {
        vx_AIShooterAgent* bot = other.GetTransform().Root().GetGameObject().GetComponent<vx_AIShooterAgent>();
        // The bot's cancel call takes no source, so it is made only for a bot that this zone had
        // listed.
        if (bot && std::find(AIHitted.begin(), AIHitted.end(), bot) != AIHitted.end()) {
            std::erase_if(AIHitted, [&](const auto& hit) { return hit.Get() == bot; });
            bot->CancelRepeatingDamage();
        }
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_DamageArea, "vx_DamageArea", 0);
