#pragma once
// The weapon table, an authored asset ("WeaponData"): a weapon id is an index into it, and an id outside it reads
// record 0. The table is loaded on first use and kept for the world's life.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/weapons/vx_GunInfo.h"

namespace game {

class WeaponData {
public:
    std::vector<vx_GunInfo> AllWeapons;
    std::string m_DeathIcon;  // image name for a cause of death that names no weapon of the table

    // The world's table, shared and read-only; null while "WeaponData" cannot be loaded (every call tries again).
    static const WeaponData* Instance();
    // Forgets the table; the next Instance loads it again.
    static void Unload();

    // The record of a weapon id; record 0 for an id outside the table.
    const vx_GunInfo& GetWeapon(std::int32_t ID) const;
    // The icon of the first weapon named exactly `m_WeaponName`, with m_Type 1 for a Pistol, C4 or DeployGadget
    // and 0 otherwise; the death icon with m_Type 2 when no weapon has that name.
    const std::string& GetFeedIcon(std::string_view m_WeaponName, std::int32_t& m_Type) const;
    std::vector<std::string> AllWeaponStringList() const;

    template <class V>
    void Fields(V& v) {
        v("AllWeapons", AllWeapons);
        v("m_DeathIcon", m_DeathIcon);
        if constexpr (std::is_same_v<V, engine::FieldReader>) {
            ReportEmpty(v.Context());
        }
    }

private:
    // Record 0 is what every unknown id reads, so a table without records does not load.
    void ReportEmpty(engine::ReadContext& ctx) const;
};

}  // namespace game
