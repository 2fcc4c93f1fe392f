#pragma once
// The customization catalogue, one authored asset ("CustomizeData"): the attachments and the weapon cosmetics
// players choose in the lobby, each with its stat changes, and the reticle tints. An attachment id indexes
// AllAttachments, a cosmetic id AllCosmatics. Held like the other catalogues: blocking on first use, or in the
// background.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tools/Color.h"
#include "game/core/HeldAsset.h"
#include "game/core/Rarity.h"
#include "game/loadout/CosmeticType.h"

namespace game {

// Where an item of the catalogue comes from.
enum class PurchaseType : std::int32_t { Normal = 0, Bundle = 1, CantPurchase = 2 };

constexpr std::array<std::pair<PurchaseType, std::string_view>, 3> EnumNames(PurchaseType) {
    return {{{PurchaseType::Normal, "Normal"},
             {PurchaseType::Bundle, "Bundle"},
             {PurchaseType::CantPurchase, "CantPurchase"}}};
}

// The stat changes of one attachment, or the summed changes of a weapon's attachments.
struct AttachWeaponStats {
    std::int32_t DamageValue = 0;
    float FireRateValue = 0;
    std::int32_t DamageRangeValue = 0;
    float AimFog = 0;
    float RecoilVerValue = 0;
    float RecoilHoriValue = 0;
    float KickUpValue = 0;
    float KickValue = 0;
    float HipFireValue = 0;
    float MovementValue = 0;
    float SprintToFireValue = 0;
    float ADSValue = 0;
    std::int32_t MagValue = 0;
    bool SetBurst = false;

    template <class V>
    void Fields(V& v) {
        v("DamageValue", DamageValue);
        v("FireRateValue", FireRateValue);
        v("DamageRangeValue", DamageRangeValue);
        v("AimFog", AimFog);
        v("RecoilVerValue", RecoilVerValue);
        v("RecoilHoriValue", RecoilHoriValue);
        v("KickUpValue", KickUpValue);
        v("KickValue", KickValue);
        v("HipFireValue", HipFireValue);
        v("MovementValue", MovementValue);
        v("SprintToFireValue", SprintToFireValue);
        v("ADSValue", ADSValue);
        v("MagValue", MagValue);
        v("SetBurst", SetBurst);
    }
};

// One item of the catalogue, attachment or cosmetic.
struct vx_AttachInfo {
    std::string Name;
    std::string ProductKey;
    std::string Icon;  // image name
    bool IsLocked = false;
    PurchaseType m_PurchaseType = PurchaseType::Normal;
    std::vector<std::string> Pros;
    std::vector<std::string> Cons;
    AttachWeaponStats m_Stats;
    CosmeticType m_ItemType = CosmeticType::Camo;
    Rarity m_Rarity = Rarity::Uncommon;
    bool IsSpecific = false;
    std::string SpecificWeapon;
    std::string CamoMat;  // material name of a camouflage, sticker or reticle
    bool isTexture = false;
    bool NoMaskMap = false;
    std::int32_t BundleID = 0;
    std::int32_t ReticleColorID = 0;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("ProductKey", ProductKey);
        v("Icon", Icon);
        v("IsLocked", IsLocked);
        v("m_PurchaseType", m_PurchaseType);
        v("Pros", Pros);
        v("Cons", Cons);
        v("m_Stats", m_Stats);
        v("m_ItemType", m_ItemType);
        v("m_Rarity", m_Rarity);
        v("IsSpecific", IsSpecific);
        v("SpecificWeapon", SpecificWeapon);
        v("CamoMat", CamoMat);
        v("isTexture", isTexture);
        v("NoMaskMap", NoMaskMap);
        v("BundleID", BundleID);
        v("ReticleColorID", ReticleColorID);
    }
};

class CustomizeData : public HeldAssetStatics<CustomizeData> {
public:
    static constexpr const char* kAssetName = "CustomizeData";

    std::vector<vx_AttachInfo> AllAttachments;
    std::vector<vx_AttachInfo> AllCosmatics;
    std::vector<engine::Color> m_ReticleColor;

    // The catalogue entry of an id; null outside the list.
    const vx_AttachInfo* GetAttachment(std::int32_t ID) const;
    const vx_AttachInfo* GetCosmetic(std::int32_t ID) const;
    std::vector<std::string> AllAttachmentStringList() const;
    std::vector<std::string> AllCosmeticStringList() const;

    template <class V>
    void Fields(V& v) {
        v("AllAttachments", AllAttachments);
        v("AllCosmatics", AllCosmatics);
        v("m_ReticleColor", m_ReticleColor);
    }
};

}  // namespace game
