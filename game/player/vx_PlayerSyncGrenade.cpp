// The launches of the player network object: the owner's gun tells the others, and each of them flies a copy of
// the projectile that shows its blast but deals no damage (a mine's copy hurts the local player who steps in).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/modes/InteractibleItem.h"
#include "game/modes/vx_ItemManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/vx_BulletSettings.h"
#include "game/weapons/vx_Grenade.h"

namespace game {

void vx_PlayerSync::IsFireGrenade(std::int32_t weaponId, float spread, engine::Vector3 position,
                                  engine::Quaternion rotation) {
    if (engine::net::NetworkViewComponent* view = View()) {
        view->RPC("FireGrenadeRpc", relay::RpcTarget::Others, weaponId, spread, position, rotation);
    }
}

void vx_PlayerSync::FireGrenadeRpc(std::int32_t weaponId, float spread, engine::Vector3 position,
                                   engine::Quaternion rotation, const engine::net::MessageInfo& info) {
    engine::net::NetworkViewComponent* view = View();
    const relay::Player* sender = info.Sender();
    const WeaponData* table = WeaponData::Instance();
    if (!view || !sender || sender->actorNumber != view->OwnerActor() || !table || weaponId < 0 ||
        weaponId >= static_cast<std::int32_t>(table->AllWeapons.size())) {
        return;
    }
    MatchReferences* hub = m_MatchRef ? m_MatchRef.Get() : MatchReferences::Instance();
    CustomPoolManager* pools = hub ? hub->m_PoolManager.Get() : nullptr;
    const vx_GunInfo& record = table->GetWeapon(weaponId);
    vx_Grenade* copy = pools ? pools->SpawnGrenadePool(record.Projectile, position, rotation) : nullptr;
    if (!copy) {
        return;
    }
    vx_BulletSettings settings;
    settings.Damage = static_cast<float>(record.Damage);
    settings.WeaponName = record.Name;
    settings.Spread = spread;
    settings.MaxSpread = record.MaxSpread;
    settings.Speed = record.BulletSpeed;
    settings.Position = GetTransform().Root().Position();
    settings.isNetwork = true;
    // The owner's nickname, not its display label: the local player's friend test reads nicknames.
    copy->SetUp(settings, weaponId, sender->nickname, sender->actorNumber);
    if (vx_ItemManager* items = hub->ItemManager.Get(); items && copy->m_InteractItem) {
        items->AddInteractibleItem(*copy->m_InteractItem, false);
    }
}

}  // namespace game
