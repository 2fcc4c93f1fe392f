#pragma once
// A pooled chat line: shown for ten seconds, then faded out over one and given back to the interface pools.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class vx_UIReferences;

class vx_ChatUI : public engine::Component {
public:
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::CanvasGroup> m_Alpha;
    engine::Ref<vx_UIReferences> UI;

    template <class V>
    void Fields(V& v) {
        v("m_Text", m_Text);
        v("m_Alpha", m_Alpha);
        v("UI", UI);
    }
    template <class M>
    static void Methods(M& m) {
        m("Hide", &vx_ChatUI::Hide);
    }

    void SetUp(const std::string& line);

protected:
    // How long the line stays fully shown before its one-second fade.
    virtual float HoldSeconds() const { return 10.f; }
    virtual void ReturnToPool();

private:
    void OnDisable() override;
    engine::Routine Hide();
};

}  // namespace game
