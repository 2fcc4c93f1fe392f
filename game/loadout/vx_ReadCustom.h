#pragma once
// The in-match reader of a first-person weapon model's customization: it reads the model's customization string
// (eleven numbers, one chosen entry per attachment and cosmetic slot), shows the chosen attachment models and
// charm, and sums the chosen attachments' stat changes into one total that the weapon applies to its own stats.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/files/AssetRef.h"
#include "engine/math/Vector3.h"
#include "game/loadout/CustomizeData.h"

namespace game {

// Which rail carries a weapon's laser.
enum class CustomizeLaserType : std::int32_t { SideRail = 0, UnderRail = 1 };

constexpr std::array<std::pair<CustomizeLaserType, std::string_view>, 2> EnumNames(CustomizeLaserType) {
    return {{{CustomizeLaserType::SideRail, "SideRail"}, {CustomizeLaserType::UnderRail, "UnderRail"}}};
}

// One attachment entry of a weapon model (its catalogue id and its model on the weapon), and a weapon's total.
struct vx_AttachInfoMin {
    std::int32_t ID = 0;  // into CustomizeData::AllAttachments
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> ParticleToDisable;  // hidden while this barrel is chosen
    engine::AssetRef<engine::AudioClip> FireSound;
    bool HasCustomAimInfo = false;
    bool CanIgnoreNVGAim = false;
    AttachWeaponStats m_WeaponStats;
    engine::Vector3 AimPosition;
    engine::Vector3 AimRot;
    engine::Vector3 AimSize = engine::Vector3::one;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("model", model);
        v("ParticleToDisable", ParticleToDisable);
        v("FireSound", FireSound);
        v("HasCustomAimInfo", HasCustomAimInfo);
        v("CanIgnoreNVGAim", CanIgnoreNVGAim);
        v("m_WeaponStats", m_WeaponStats);
        v("AimPosition", AimPosition);
        v("AimRot", AimRot);
        v("AimSize", AimSize);
    }
};

class vx_ReadCustom : public engine::Component {
public:
    // The slot lists of a weapon model, entry for entry the lists of its lobby model.
    struct ListCustomizer {
        std::vector<vx_AttachInfoMin> Barrel;
        std::vector<vx_AttachInfoMin> Optics;
        std::vector<vx_AttachInfoMin> SideRail;
        std::vector<vx_AttachInfoMin> UnderRail;
        std::vector<vx_AttachInfoMin> Mag;
        std::vector<vx_AttachInfoMin> Stock;
        std::vector<vx_AttachInfoMin> Charm;
        std::vector<std::int32_t> CamoIDList;
        std::vector<std::int32_t> StickerID;
        CustomizeLaserType m_LaserType = CustomizeLaserType::SideRail;

        template <class V>
        void Fields(V& v) {
            v("Barrel", Barrel);
            v("Optics", Optics);
            v("SideRail", SideRail);
            v("UnderRail", UnderRail);
            v("Mag", Mag);
            v("Stock", Stock);
            v("Charm", Charm);
            v("CamoIDList", CamoIDList);
            v("StickerID", StickerID);
            v("m_LaserType", m_LaserType);
        }
    };

    static constexpr std::size_t kFields = 11;

    std::string UniqueName;  // the model's name; its string is stored under "{UniqueName}-{operator id}"
    ListCustomizer Customizer;
    std::string m_Read;  // the string last read
    std::array<std::int32_t, kFields> AllID{};

    template <class V>
    void Fields(V& v) {
        v("UniqueName", UniqueName);
        v("Customizer", Customizer);
    }

    // The stored string of this model for an operator, or the all-zero string when none is stored.
    void Read(std::int32_t operatorId);
    // A string another player's reader read (the spectator form): only its first eight fields are taken, and an
    // empty text reads as zeros.
    void ReadKey(std::string_view m_Key);
    // Hides the laser models of the rail that carries the weapon's laser.
    void DisableLaser();

    const vx_AttachInfoMin& m_TotalInfo() const { return m_Total; }

private:
    void Apply();

    vx_AttachInfoMin m_Total;
};

}  // namespace game
