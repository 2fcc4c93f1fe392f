#pragma once
// A pooled score line of the local player: the kind of the score event in upper case (the amount goes to the
// total counter); it plays "Kill", and after three seconds "Hide", then goes back to the interface pools.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace game {

class vx_UIReferences;

class vx_LocalKillUI : public engine::Component {
public:
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Animation> Anim;  // clips "Kill" and "Hide"
    engine::Ref<vx_UIReferences> UI;

    template <class V>
    void Fields(V& v) {
        v("NameText", NameText);
        v("Anim", Anim);
        v("UI", UI);
    }
    template <class M>
    static void Methods(M& m) {
        m("Hide", &vx_LocalKillUI::Hide);
    }

    void Init(const std::string& kind, std::int32_t value);

private:
    void OnDisable() override;
    engine::Routine Hide();
};

}  // namespace game
