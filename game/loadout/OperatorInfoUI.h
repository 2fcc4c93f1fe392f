#pragma once
// One operator button of the loadout screen's operator list: portrait, name and lock; a press shows the operator,
// except a locked one inside a match.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct AgentInfo;
class vx_ClassCustomize;

class OperatorInfoUI : public engine::Component {
public:
    engine::Ref<engine::Image> m_Preview;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::GameObject> Locked;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<vx_ClassCustomize> m_Manager;
    std::int32_t ID = 0;

    template <class V>
    void Fields(V& v) {
        v("m_Preview", m_Preview);
        v("m_Text", m_Text);
        v("Locked", Locked);
        v("m_Button", m_Button);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnSelect", &OperatorInfoUI::OnSelect);
    }

    void SetUp(const AgentInfo& info, std::int32_t id, bool IsLocked, vx_ClassCustomize& Manager);
    void OnSelected(bool IsSelected);
    void OnSelect();

private:
    bool IsLockShown() const;
};

}  // namespace game
