#pragma once
// One weapon entry of a loadout list (an operator's allowed weapons, the loadout screen's lists): a weapon id
// into the weapon table and whether the player lacks it. Header-only: the operator catalogue carries these too.
#include <cstdint>

#include "game/weapons/WeaponData.h"
#include "game/weapons/vx_GunInfo.h"

namespace game {

struct ClassInfo {
    std::int32_t ID = 0;
    bool isLocked = false;

    // The weapon table's record of ID, read afresh on each call; a fresh record while the table is missing.
    const vx_GunInfo& Info() const {
        if (const WeaponData* table = WeaponData::Instance()) {
            return table->GetWeapon(ID);
        }
        static const vx_GunInfo none;
        return none;
    }

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("isLocked", isLocked);
    }
};

}  // namespace game
