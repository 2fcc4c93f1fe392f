#pragma once
// The first-person model table, an authored asset ("FirstPersonModelData"): per weapon id one row of model
// templates, one per blueprint. Held by the world (see HeldAsset.h): loaded blocking on first use, or in the
// background before a spawn (AsyncLoadData); kept until Unload.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/TemplateRef.h"
#include "game/core/HeldAsset.h"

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

class FirstPersonModelData : public HeldAssetStatics<FirstPersonModelData> {
public:
    static constexpr const char* kAssetName = "FirstPersonModelData";

    std::vector<FPVModelLibrary> AllWeapons;  // indexed by weapon id
    engine::TemplateRef CommonHandAnim;       // the hands rig for every non-weapon action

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
