#pragma once
// The first-person hands rig, shown instead of a weapon for the actions that need hands (heal, revive, night
// vision, tablet, drone, armour kit, building). Its clips are played by name on a clip player; their animation
// events make the heal take effect, throw the drone and place the armour kit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine

namespace game {

class vx_GunManager;

class HandAnim : public engine::Component {
public:
    std::string Heal;
    std::string GenericGadgetActivate;
    std::string GoggleActivate;
    std::string TabletActivate;
    std::string Revive;
    std::string Vault;
    std::string BarricadeBuild;
    std::string ReinforceBuild;
    std::string DroneThrow;
    std::string KitDraw;
    std::string KitThrow;
    engine::Ref<engine::Transform> KitPosition;
    engine::Ref<engine::Animation> m_Anim;
    engine::Ref<vx_GunManager> GManager;

    template <class V>
    void Fields(V& v) {
        v("Heal", Heal);
        v("GenericGadgetActivate", GenericGadgetActivate);
        v("GoggleActivate", GoggleActivate);
        v("TabletActivate", TabletActivate);
        v("Revive", Revive);
        v("Vault", Vault);
        v("BarricadeBuild", BarricadeBuild);
        v("ReinforceBuild", ReinforceBuild);
        v("DroneThrow", DroneThrow);
        v("KitDraw", KitDraw);
        v("KitThrow", KitThrow);
        v("KitPosition", KitPosition);
        v("m_Anim", m_Anim);
    }
    template <class M>
    static void Methods(M& m) {
        m("CallHeal", &HandAnim::CallHeal);
    }

    void Init(vx_GunManager& manager);
    void PlayAnim(const std::string& clip, float speed);
    // The clip's length in seconds at speed 1 (its speed is set to 1); 0 for an unknown clip.
    float GetAnimLenght(const std::string& clip);
    // Animation event of the heal clip: a player below full health starts regenerating.
    void CallHeal();
};

}  // namespace game
