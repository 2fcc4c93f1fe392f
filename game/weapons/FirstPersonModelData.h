#pragma once
// The first-person model table, an authored asset ("FirstPersonModelData"): per weapon id one row of model
// templates, one per blueprint. Loaded blocking on first use, or in the background before a spawn
// (AsyncLoadData); kept until Unload.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/files/TemplateRef.h"

namespace game {

// One weapon's first-person models; the index in FPSTemplate is the blueprint index.
struct FPVModelLibrary {
    std::string WeaponName;
    std::vector<engine::TemplateRef> FPSTemplate;

    template <class V>
    void Fields(V& v) {
        v("WeaponName", WeaponName);
        v("FPSTemplate", FPSTemplate);
    }
};

class FirstPersonModelData {
public:
    std::vector<FPVModelLibrary> AllWeapons;  // indexed by weapon id
    engine::TemplateRef CommonHandAnim;       // the hands rig for every non-weapon action

    // The world's table. Loads it blocking when none is cached and no background load runs; null while a
    // background load runs or the asset cannot be loaded.
    static const FirstPersonModelData* Instance();
    // A routine, started on the caller's component: when nothing is cached it loads the table in the background,
    // checking once per frame (first in the same step); a second caller waits for the same load. Ends with
    // isDataCached() set.
    static engine::Routine AsyncLoadData();
    // Forgets the table and both flags; the next use loads it again.
    static void Unload();
    static bool isCaching();     // a background load runs
    static bool isDataCached();  // a background load has ended, or found the table loaded

    // The model template of a weapon id and blueprint: null for an id outside the table or a row without models;
    // a blueprint index outside the row (a stored choice of a weapon with fewer skins) takes the row's first.
    const engine::TemplateRef* GetWeapon(std::int32_t ID, std::int32_t BluePrintID) const;

    template <class V>
    void Fields(V& v) {
        v("AllWeapons", AllWeapons);
        v("CommonHandAnim", CommonHandAnim);
    }
};

}  // namespace game
