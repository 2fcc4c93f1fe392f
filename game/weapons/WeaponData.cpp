/*
 * Loads the weapon table once per world and answers lookups by id or name from it. The cache holds
 * the table's shared pointer, and callers get plain pointers and references into it, valid only
 * while the table lives.
 */
#include "game/weapons/WeaponData.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/files/AssetStore.h"
#include "engine/files/ReadContext.h"

namespace game {

namespace {
constexpr std::string_view kAssetName = "WeaponData";

struct WeaponDataCache {
    std::shared_ptr<WeaponData> table;
};

WeaponDataCache& Cache() {
    return engine::World::Current().Static<WeaponDataCache>();
}
}  // namespace

// A failed load leaves the cache empty, so callers must check for null.
const WeaponData* WeaponData::Instance() {
    WeaponDataCache& cache = Cache();
    if (!cache.table) {
        cache.table = engine::Resources::Load<WeaponData>(kAssetName);
    }
    return cache.table.get();
}

// Pointers and references taken from the table earlier must not be used after this call, because
// the cache gives up its share of it.
void WeaponData::Unload() {
    engine::Resources::Unload(kAssetName);
    Cache().table.reset();
}

const vx_GunInfo& WeaponData::GetWeapon(std::int32_t ID) const {
    if (AllWeapons.empty()) {
        // Only a table made in code can be empty; a loaded one has a record 0.
        static const vx_GunInfo fresh;
        return fresh;
    }
    // In a table of three records, ids -1 and 3 both read record 0.
    if (ID < 0 || static_cast<std::size_t>(ID) >= AllWeapons.size()) {
        ID = 0;
    }
    return AllWeapons[static_cast<std::size_t>(ID)];
}

const std::string& WeaponData::GetFeedIcon(std::string_view m_WeaponName, std::int32_t& m_Type) const {
    for (const vx_GunInfo& weapon : AllWeapons) {
        if (weapon.Name == m_WeaponName) {
            const bool small =
                weapon.Type == GunType::Pistol || weapon.Type == GunType::C4 || weapon.Type == GunType::DeployGadget;
            m_Type = small ? 1 : 0;
            return weapon.GunIcon;
        }
    }
    m_Type = 2;
    return m_DeathIcon;
}

std::vector<std::string> WeaponData::AllWeaponStringList() const {
    std::vector<std::string> names;
    names.reserve(AllWeapons.size());
    for (const vx_GunInfo& weapon : AllWeapons) {
        names.push_back(weapon.Name);
    }
    return names;
}

void WeaponData::ReportEmpty(engine::ReadContext& ctx) const {
    if (AllWeapons.empty()) {
        // The field is pushed so the error is reported against AllWeapons, and popped to leave the
        // context's path as it was.
        ctx.PushField("AllWeapons");
        ctx.Error("the weapon table needs at least one record: record 0 is what an unknown weapon id reads");
        ctx.PopField();
    }
}

}  // namespace game
