#pragma once
// A pooled kill-feed line: the two names in their colours and the weapon's feed icon; it shows itself, hides after
// three seconds and goes back to the interface pools.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

namespace game {

struct KillFeed;
class vx_UIReferences;

class vx_KillFeedUI : public engine::Component {
public:
    engine::Ref<engine::Text> KillerText;
    engine::Ref<engine::Text> KilledText;
    engine::Ref<engine::GameObject> WeaponRoot;
    std::vector<engine::Ref<engine::Image>> WeaponIcon;  // one per feed-icon kind
    engine::Ref<engine::Animation> Alpha;                // clips "Show" and "Hide"
    engine::Ref<vx_UIReferences> UI;
    std::int32_t DeathType = 0;
    std::string m_Sprite;

    template <class V>
    void Fields(V& v) {
        v("KillerText", KillerText);
        v("KilledText", KilledText);
        v("WeaponRoot", WeaponRoot);
        v("WeaponIcon", WeaponIcon);
        v("Alpha", Alpha);
        v("UI", UI);
    }
    template <class M>
    static void Methods(M& m) {
        m("Hide", &vx_KillFeedUI::Hide);
    }

    // Copies the entry's texts and colours: the caller reuses its record.
    void Init(const KillFeed& feed);

private:
    engine::Routine Hide();
};

}  // namespace game
